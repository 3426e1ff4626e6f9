#pragma once

class QMenu;
class QWidget;
struct EditorParts;

// File > Import Underlay: a picture or a PDF's page laid on the field, fit to
// it, replacing the layout's underlay; a picture that cannot be read changes nothing.
void importUnderlay(EditorParts& editor, QWidget* parent);
// Edit > Underlay: its pins typed, its opacity, shown or hidden, locked, removed.
void fillUnderlayMenu(EditorParts& editor, QWidget* parent, QMenu* menu);
// Shows each problem of a layout's picture in a box.
void tellUnderlayProblems(EditorParts& editor);
