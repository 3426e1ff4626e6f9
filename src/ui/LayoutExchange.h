#pragma once

struct EditorParts;
class FieldFiles;
class QWidget;

// Layouts from and to other tools, in the editor.

// File > Import Layout: a CSV table or a JSON list (its field and its kinds'
// models asked for) becomes a new untitled layout, after the unsaved-changes
// question. A file that is refused, or a question cancelled, changes nothing.
void importLayout(EditorParts& editor, FieldFiles& files, QWidget* owner);
// File > Export Layout: the layout on screen as a CSV table or a JSON list, its
// models written as the kinds last chosen.
void exportLayout(EditorParts& editor, FieldFiles& files);
