#pragma once

struct EditorParts;
class QWidget;

// File > Export Plan: asks for the file and the sheet's options, then writes
// the layout's sheet as the options say (SVG, PDF or PNG).
void exportPlan(EditorParts& editor, QWidget* owner);
