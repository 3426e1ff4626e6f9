#pragma once

#include <cstdint>

// A layout's size in whole units, and the scene length of one unit before the
// scene's overall scale (20 is one yard).
struct FieldDimensions {
    std::uint32_t fieldWidth = 16;
    std::uint32_t fieldLength = 30;
    std::uint32_t gridWidth = 16;
    std::uint32_t gridLength = 30;
    float unitScale = 20.0f;
    // Units between the grid's lines; 0: the unit's default. Layout files do not
    // hold it: it is kept beside them.
    std::uint32_t gridStep = 0;
};

inline bool operator==(const FieldDimensions& a, const FieldDimensions& b) {
    return a.fieldWidth == b.fieldWidth && a.fieldLength == b.fieldLength &&
           a.gridWidth == b.gridWidth && a.gridLength == b.gridLength &&
           a.unitScale == b.unitScale && a.gridStep == b.gridStep;
}
inline bool operator!=(const FieldDimensions& a, const FieldDimensions& b) {
    return !(a == b);
}
