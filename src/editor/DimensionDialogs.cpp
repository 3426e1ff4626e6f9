#include "editor/DimensionDialogs.h"

#include "model/FieldCodec.h"
#include "model/Units.h"
#include "shell/AppPaths.h"
#include "editor/FieldSize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

constexpr std::uint32_t smallest = 5;
constexpr std::uint32_t largest = fieldFormat::maxDimension;
constexpr int sizeEdits[] = {dimensionControl::fieldWidth, dimensionControl::fieldLength,
                             dimensionControl::gridWidth, dimensionControl::gridLength};

// As the C library's atof reads it, truncated toward zero to 32 bits; a value
// that does not fit reads as the largest, which the clamp then brings to 1000.
std::uint32_t readDimension(const std::string& text) {
    const double value = std::atof(text.substr(0, 255).c_str());
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return UINT32_MAX;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
}

std::uint32_t clamped(std::uint32_t value) {
    return std::clamp(value, smallest, largest);
}

// The unit the box names; any other text means yards, the first.
const FieldUnit& unitNamed(const std::string& text) {
    for (const FieldUnit* unit = fieldUnitsBegin(); unit != fieldUnitsEnd(); ++unit)
        if (text == unit->name)
            return *unit;
    return *fieldUnitsBegin();
}

// The dialog's unit as it was last shown, so that a new choice converts from it.
// The sizes it shows as texts and as the lengths they round, so that stepping
// through the units converts the lengths, not the rounded texts, and comes back
// to where it began.
struct ShownUnit {
    const FieldUnit* unit = fieldUnitsBegin();
    std::string texts[std::size(sizeEdits)];
    double lengths[std::size(sizeEdits)] = {};
};

// Selected in the list too, so that the arrow keys move on from it.
void selectGridStep(DialogWindow& dialog, std::uint32_t step) {
    const auto* choice = std::find(std::begin(gridStepChoices), std::end(gridStepChoices), step);
    if (choice != std::end(gridStepChoices))
        dialog.selectComboItem(dimensionControl::gridStep,
                               static_cast<int>(choice - std::begin(gridStepChoices)));
    dialog.setControlText(dimensionControl::gridStep, std::to_string(step));
}

void fillDialog(const EditorParts& editor, DialogWindow& dialog, ShownUnit& shown) {
    int data = 0;
    for (const FieldUnit* unit = fieldUnitsBegin(); unit != fieldUnitsEnd(); ++unit)
        dialog.addComboItem(dimensionControl::unit, unit->name, data++);
    for (std::uint32_t step : gridStepChoices)
        dialog.addComboItem(dimensionControl::gridStep, std::to_string(step), data++);
    const FieldDimensions& d = editor.scene.sceneDimensions;
    const std::uint32_t values[] = {d.fieldWidth, d.fieldLength, d.gridWidth, d.gridLength};
    for (std::size_t i = 0; i < std::size(sizeEdits); ++i) {
        shown.texts[i] = std::to_string(static_cast<std::int32_t>(values[i]));
        shown.lengths[i] = values[i];
        dialog.setControlText(sizeEdits[i], shown.texts[i]);
    }
    const FieldUnit* unit = fieldUnitOf(d.unitScale);
    shown.unit = unit ? unit : fieldUnitsBegin();
    dialog.selectComboItem(dimensionControl::unit,
                           static_cast<int>(shown.unit - fieldUnitsBegin()));
    dialog.setControlText(dimensionControl::unit, shown.unit->name);
    selectGridStep(dialog, gridStepOf(d));
}

// The grid step chosen, or 0 when it is the unit's own default (it then follows the unit).
std::uint32_t chosenGridStep(DialogWindow& dialog, const FieldUnit& unit) {
    const std::uint32_t step = readDimension(dialog.controlText(dimensionControl::gridStep));
    for (std::uint32_t choice : gridStepChoices)
        if (step == choice)
            return step == unit.defaultGridStep ? 0 : step;
    return 0;
}

FieldDimensions readDialog(DialogWindow& dialog) {
    FieldDimensions d;
    std::uint32_t* values[] = {&d.fieldWidth, &d.fieldLength, &d.gridWidth, &d.gridLength};
    for (std::size_t i = 0; i < std::size(sizeEdits); ++i)
        *values[i] = clamped(readDimension(dialog.controlText(sizeEdits[i])));
    const FieldUnit& unit = unitNamed(dialog.controlText(dimensionControl::unit));
    d.unitScale = unit.scale;
    d.gridStep = chosenGridStep(dialog, unit);
    return d;
}

// Another unit chosen: the sizes shown keep the field's true size, in whole
// units of the new one, and a default grid step becomes the new unit's default.
void convertToChosenUnit(DialogWindow& dialog, ShownUnit& shown) {
    const FieldUnit& chosen = unitNamed(dialog.controlText(dimensionControl::unit));
    if (&chosen == shown.unit)
        return;
    bool clampedAny = false;
    for (std::size_t i = 0; i < std::size(sizeEdits); ++i) {
        const std::string text = dialog.controlText(sizeEdits[i]);
        const double length = text == shown.texts[i] ? shown.lengths[i] : readDimension(text);
        shown.lengths[i] = convertLength(length, *shown.unit, chosen);
        const double whole = std::round(std::clamp(shown.lengths[i], 0.0, 1e9));
        const std::uint32_t kept = clamped(static_cast<std::uint32_t>(whole));
        clampedAny = clampedAny || kept != whole;
        shown.texts[i] = std::to_string(kept);
        dialog.setControlText(sizeEdits[i], shown.texts[i]);
    }
    if (chosenGridStep(dialog, *shown.unit) == 0)
        selectGridStep(dialog, chosen.defaultGridStep);
    dialog.setControlText(dimensionControl::note,
                          clampedAny ? "Sizes Are Kept Between " + std::to_string(smallest) +
                                           " And " + std::to_string(largest) + " " + chosen.name
                                     : std::string());
    shown.unit = &chosen;
}

// OK makes the field the dialog describes; Cancel leaves the layout as it is. A
// chosen grid step larger than the field would draw no grid: the dialog says so
// and stays. The unit's own step is no choice: a small field then shows the 50
// and the centre line alone.
void dimensionsCommand(EditorParts& editor, bool newField, DialogWindow& dialog, int control,
                       ShownUnit& shown) {
    if (control == dimensionControl::unit) {
        convertToChosenUnit(dialog, shown);
    } else if (control == dialogCommand::Ok) {
        const FieldDimensions dimensions = readDialog(dialog);
        const std::uint32_t step = dimensions.gridStep;
        if (step > std::min(dimensions.fieldWidth, dimensions.fieldLength)) {
            dialog.setControlText(dimensionControl::note, "Grid Step " + std::to_string(step) +
                                                              " Is Larger Than The Field");
            return;
        }
        if (newField)
            ::newField(editor, dimensions);
        else
            resizeField(editor, dimensions);
        dialog.end();
    } else if (control == dialogCommand::Cancel) {
        dialog.end();
    }
}

void endDialog(DialogWindow& dialog) {
    dialog.end();
}

} // namespace

float unitScaleFor(const std::string& unitText) {
    return unitNamed(unitText).scale;
}

const char* unitLabelFor(float unitScale) {
    const FieldUnit* unit = fieldUnitOf(unitScale);
    return unit ? unit->name : "Yards";
}

namespace {

DialogBehaviour dimensionsDialog(EditorParts& editor, bool newField) {
    auto shown = std::make_shared<ShownUnit>();
    return {[&editor, shown](DialogWindow& dialog) { fillDialog(editor, dialog, *shown); },
            [&editor, newField, shown](DialogWindow& dialog, int control) {
                dimensionsCommand(editor, newField, dialog, control, *shown);
            },
            endDialog};
}

} // namespace

DialogBehaviour newFieldDialog(EditorParts& editor) {
    return dimensionsDialog(editor, true);
}

DialogBehaviour resizeFieldDialog(EditorParts& editor) {
    return dimensionsDialog(editor, false);
}
