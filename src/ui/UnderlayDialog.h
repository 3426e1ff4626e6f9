#pragma once

class QWidget;
struct EditorParts;

// Edit > Underlay > Calibrate Underlay: the pins typed, each an image point in
// pixels and where it stands on the field; or two points and their distance.
void calibrateUnderlay(EditorParts& editor, QWidget* parent);
