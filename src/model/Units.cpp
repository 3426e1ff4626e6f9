/*
 * Holds the table of field units, finds units in it by scale and converts lengths between them.
 * Lookups compare bits, so a scale rounded differently matches no unit. The pointers and
 * references handed out lead into this one table, so callers may compare them and need not free
 * them.
 */
#include "model/Units.h"

#include "model/FieldDimensions.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// Meters: the single-precision value with the bits 0x41AEFA66.
float metersScale() {
    const std::uint32_t bits = 0x41AEFA66;
    float scale;
    // Copying the bits gives exactly this float, about 21.87, with no rounding of a decimal
    // literal.
    std::memcpy(&scale, &bits, sizeof scale);
    return scale;
}

// meters() and feet() pick their rows by index, so the order must stay.
const FieldUnit units[] = {{"Yards", "yd", 20.0f, 20.0f, 5, 5},
                           {"Meters", "m", metersScale(), metersScale(), 5, 5},
                           {"Feet", "ft", 20.0f / 3, 6.0f, 10, 10}};

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

const FieldUnit* fieldUnitsBegin() {
    return std::begin(units);
}

const FieldUnit* fieldUnitsEnd() {
    return std::end(units);
}

const FieldUnit* fieldUnitOf(float scale) {
    for (const FieldUnit& unit : units)
        if (sameBits(scale, unit.scale))
            return &unit;
    return nullptr;
}

const FieldUnit* fieldUnitStoredAs(float storedScale) {
    for (const FieldUnit& unit : units)
        if (sameBits(storedScale, unit.storedScale))
            return &unit;
    return nullptr;
}

const FieldUnit& meters() {
    return units[1];
}

const FieldUnit& feet() {
    return units[2];
}

// Three feet to yards: 3 * 6.667 / 20 gives 1.
double convertLength(double value, const FieldUnit& from, const FieldUnit& to) {
    return value * static_cast<double>(from.scale) / static_cast<double>(to.scale);
}

std::uint32_t gridStepOf(const FieldDimensions& dimensions) {
    // Zero means the layout chose no step; a scale that matches no unit then gets 1.
    if (dimensions.gridStep > 0)
        return dimensions.gridStep;
    const FieldUnit* unit = fieldUnitOf(dimensions.unitScale);
    return unit ? unit->defaultGridStep : 1;
}
