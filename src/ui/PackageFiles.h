#pragma once

#include <string>

struct EditorParts;
class FieldFiles;

// Layouts shared as one file (".tvp"): the layout, its companion file and a kit
// of exactly the models it uses.

// Whether a path names a package rather than a layout.
bool isPackagePath(const std::string& path);
// File > Export Package: the layout on screen as a package.
void exportPackage(EditorParts& editor, FieldFiles& files);
// Opens a package whole: its kit joins the palette under the package's name and
// its layout opens as an untitled layout (saving asks where to keep it). False,
// with the reason shown, for a package that is refused; nothing changes then.
bool openPackage(EditorParts& editor, FieldFiles& files, const std::string& path);
