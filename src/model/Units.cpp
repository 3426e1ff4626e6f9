#include "model/Units.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// Meters: the single-precision value with the bits 0x41AEFA66.
float metersScale() {
    const std::uint32_t bits = 0x41AEFA66;
    float scale;
    std::memcpy(&scale, &bits, sizeof scale);
    return scale;
}

const FieldUnit units[] = {
    {"Yards", "yd", 20.0f, 5}, {"Meters", "m", metersScale(), 5}, {"Feet", "ft", 6.0f, 10}};

} // namespace

const FieldUnit* fieldUnitsBegin() {
    return std::begin(units);
}

const FieldUnit* fieldUnitsEnd() {
    return std::end(units);
}

const FieldUnit* fieldUnitOf(float scale) {
    for (const FieldUnit& unit : units)
        if (std::memcmp(&scale, &unit.scale, sizeof scale) == 0)
            return &unit;
    return nullptr;
}

const FieldUnit& meters() {
    return units[1];
}
