#include "editor/DimensionDialogs.h"

#include "model/Units.h"
#include "shell/AppPaths.h"
#include "view/EditorApp.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint32_t smallest = 5;
constexpr std::uint32_t largest = 150;

// As the C library's atof reads it, truncated toward zero to 32 bits; a value
// that does not fit reads as the largest, which the clamp then brings to 150.
std::uint32_t readDimension(const std::string& text) {
    const double value = std::atof(text.substr(0, 255).c_str());
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return UINT32_MAX;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
}

void fillDialog(const EditorApp& editor, DialogWindow& dialog) {
    int data = 0;
    for (const FieldUnit* unit = fieldUnitsBegin(); unit != fieldUnitsEnd(); ++unit)
        dialog.addComboItem(dimensionControl::unit, unit->name, data++);
    dialog.selectComboItem(dimensionControl::unit, 0);
    const FieldDimensions& d = editor.sceneDimensions;
    const std::pair<int, std::uint32_t> values[] = {{dimensionControl::fieldWidth, d.fieldWidth},
                                                    {dimensionControl::fieldLength, d.fieldLength},
                                                    {dimensionControl::gridWidth, d.gridWidth},
                                                    {dimensionControl::gridLength, d.gridLength}};
    for (const auto& [control, value] : values)
        dialog.setControlText(control, std::to_string(static_cast<std::int32_t>(value)));
    dialog.setControlText(dimensionControl::unit, unitLabelFor(d.unitScale));
}

FieldDimensions readDialog(DialogWindow& dialog) {
    FieldDimensions d;
    d.fieldWidth = readDimension(dialog.controlText(dimensionControl::fieldWidth));
    d.fieldLength = readDimension(dialog.controlText(dimensionControl::fieldLength));
    d.gridWidth = readDimension(dialog.controlText(dimensionControl::gridWidth));
    d.gridLength = readDimension(dialog.controlText(dimensionControl::gridLength));
    d.unitScale = unitScaleFor(dialog.controlText(dimensionControl::unit).substr(0, 255));
    for (std::uint32_t* value : {&d.fieldWidth, &d.gridWidth, &d.fieldLength, &d.gridLength})
        if (*value > largest)
            *value = largest;
    for (std::uint32_t* value : {&d.fieldWidth, &d.gridWidth, &d.fieldLength, &d.gridLength})
        if (*value < smallest)
            *value = smallest;
    return d;
}

void endDialog(DialogWindow& dialog) {
    dialog.end();
}

// OK makes the field the dialog describes; Cancel leaves the layout as it is.
void dimensionsCommand(EditorApp& editor, bool newField, DialogWindow& dialog, int control) {
    if (control == dialogCommand::Ok) {
        const FieldDimensions dimensions = readDialog(dialog);
        if (newField)
            editor.newField(dimensions);
        else
            editor.resizeField(dimensions);
        dialog.end();
    } else if (control == dialogCommand::Cancel) {
        dialog.end();
    }
}

} // namespace

float unitScaleFor(const std::string& unitText) {
    for (const FieldUnit* unit = fieldUnitsBegin(); unit != fieldUnitsEnd(); ++unit)
        if (unitText == unit->name)
            return unit->scale;
    return 20.0f;
}

const char* unitLabelFor(float unitScale) {
    const FieldUnit* unit = fieldUnitOf(unitScale);
    return unit ? unit->name : "Yards";
}

namespace {

DialogBehaviour dimensionsDialog(EditorApp& editor, bool newField) {
    return {[&editor](DialogWindow& dialog) { fillDialog(editor, dialog); },
            [&editor, newField](DialogWindow& dialog, int control) {
                dimensionsCommand(editor, newField, dialog, control);
            },
            endDialog};
}

} // namespace

DialogBehaviour newFieldDialog(EditorApp& editor) {
    return dimensionsDialog(editor, true);
}

DialogBehaviour resizeFieldDialog(EditorApp& editor) {
    return dimensionsDialog(editor, false);
}
