#pragma once

#include "platform/Dialog.h"

#include <string>

// The unit box's text to a unit scale, and a unit scale to the label shown.
float unitScaleFor(const std::string& unitText);
const char* unitLabelFor(float unitScale);

// Dialog 120 "Create New Field" and dialog 122 "Resize Field & Grid Dimensions And Options".
struct EditorParts;

DialogBehaviour newFieldDialog(EditorParts& editor);
DialogBehaviour resizeFieldDialog(EditorParts& editor);

namespace dimensionControl {
constexpr int fieldWidth = 1012;
constexpr int fieldLength = 1013;
constexpr int gridWidth = 1014;
constexpr int gridLength = 1015;
constexpr int unit = 1016;
constexpr int gridStep = 1017;
constexpr int note = 1018;
} // namespace dimensionControl
