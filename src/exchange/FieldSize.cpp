/*
 * Turns field sizes written as text into `FieldDimensions` and back. `fieldSizeIn` cuts the text
 * at the colon and at " grid ", has `readSides` check each pair of sides and `unitNamed` find the
 * unit, and lets the grid equal the field unless one is given. `fieldSizeText` writes the same
 * form, leaving out a grid that matches the field.
 */
#include "exchange/FieldSize.h"

#include "exchange/ExchangeText.h"
#include "model/FieldCodec.h"
#include "model/Units.h"

#include <charconv>

namespace {

// What a layout file holds; the editor's dialogs ask for 5 or more.
constexpr std::uint32_t smallestSide = 1;

// "WxL" in whole units within the sizes a layout takes.
bool readSides(std::string_view text, std::uint32_t& width, std::uint32_t& length) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return false;
    // The whole trimmed part must be digits, so "120 x 150" passes, while "120.5x150" and
    // "120x150x3" fail. The outputs may already be changed when this returns false; callers must
    // discard them then.
    const auto side = [](std::string_view part, std::uint32_t& value) {
        part = trimmed(part);
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return !part.empty() && error == std::errc() && end == part.data() + part.size() &&
               value >= smallestSide && value <= fieldFormat::maxDimension;
    };
    return side(text.substr(0, x), width) && side(text.substr(x + 1), length);
}

} // namespace

FieldDimensions defaultExchangeField() {
    FieldDimensions field;
    field.fieldWidth = field.gridWidth = 120;
    field.fieldLength = field.gridLength = 150;
    field.unitScale = feet().scale;
    return field;
}

const FieldUnit* unitNamed(const std::string& text) {
    const std::string name = lowered(trimmed(text));
    // The typed text is lowered before both comparisons, but the abbreviation is compared as the
    // unit table spells it, so it matches only if the table has it in small letters.
    for (const FieldUnit* unit = fieldUnitsBegin(); unit != fieldUnitsEnd(); ++unit)
        if (name == unit->abbreviation || name == lowered(unit->name))
            return unit;
    return nullptr;
}

std::optional<FieldDimensions> fieldSizeIn(const std::string& text, std::string& error) {
    const std::string_view whole = trimmed(text);
    const std::size_t colon = whole.find(':');
    const std::size_t gridAt = whole.find(" grid ");
    const std::string_view unitText =
        colon == std::string_view::npos
            ? std::string_view()
            : whole.substr(colon + 1,
                           gridAt == std::string_view::npos ? whole.npos : gridAt - colon - 1);
    FieldDimensions field;
    const FieldUnit* unit = unitNamed(std::string(unitText));
    if (colon == std::string_view::npos ||
        !readSides(whole.substr(0, colon), field.fieldWidth, field.fieldLength) || !unit) {
        error = "the field size \"" + std::string(whole) +
                "\" is not WIDTHxLENGTH:UNIT (whole units from 1 to 1000; yd, m or ft), "
                "for example 120x150:ft";
        return std::nullopt;
    }
    field.unitScale = unit->scale;
    // The grid starts as the field's size and is overwritten only when the text has a grid part.
    field.gridWidth = field.fieldWidth;
    field.gridLength = field.fieldLength;
    if (gridAt != std::string_view::npos &&
        !readSides(whole.substr(gridAt + 6), field.gridWidth, field.gridLength)) {
        error = "the grid size in \"" + std::string(whole) + "\" is not WIDTHxLENGTH";
        return std::nullopt;
    }
    return field;
}

std::string fieldSizeText(const FieldDimensions& d) {
    const FieldUnit* unit = fieldUnitOf(d.unitScale);
    if (!unit)
        return {};
    std::string text = std::to_string(d.fieldWidth) + "x" + std::to_string(d.fieldLength) + ":" +
                       unit->abbreviation;
    if (d.gridWidth != d.fieldWidth || d.gridLength != d.fieldLength)
        text += " grid " + std::to_string(d.gridWidth) + "x" + std::to_string(d.gridLength);
    return text;
}
