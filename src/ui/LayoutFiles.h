#pragma once

#include <string>

struct EditorParts;
class FieldFiles;
class KitShelf;
class FootprintSource;
class QMenu;

// File commands on the layout, and the habits around them: the unsaved-changes
// question, recent files and the folders the dialogs start in.

// Asks "Save changes to <name>?" when the layout has unsaved changes; true when
// the caller may go on (saved, discarded, or nothing to save).
bool maySetLayoutAside(EditorParts& editor, FieldFiles& files);
void openLayout(EditorParts& editor, FieldFiles& files);
// Opens this file after the question; false when it was not opened.
bool openLayoutFile(EditorParts& editor, FieldFiles& files, const std::string& path);
// Opens a layout file in place of the current layout, with what the files say
// told as they say it. A file that cannot be read or is refused changes nothing:
// false. A file that ends inside a bunker opens what it holds as an untitled,
// modified copy.
bool openField(EditorParts& editor, FieldFiles& files, const std::string& path);
bool saveLayout(EditorParts& editor, FieldFiles& files);
bool saveLayoutAs(EditorParts& editor, FieldFiles& files);
void loadFieldKit(EditorParts& editor, KitShelf& kits);
// Fills File > Open Recent with the last layouts opened or saved.
void fillRecentMenu(EditorParts& editor, FieldFiles& files, QMenu* menu);
// The layout's file name with another extension (".csv"), "Untitled" before it has one.
std::string suggestedFileName(const std::string& layoutPath, const std::string& extension);
// True when no file is at the path, or the user would have it replaced (asked in
// a box of this caption).
bool mayReplaceFile(const std::string& path, const std::string& caption);
// The folder the layout dialogs start in: the last layout's.
std::string layoutFolder();
// The layout dialogs start in this file's folder from now on.
void rememberFolderOf(const std::string& path);
// Remembers a layout that was opened or saved (the recent list, its folder).
void rememberLayout(const std::string& path);
