#pragma once

#include <cstdint>

// The current layout's size in whole units, and the scene length of one unit
// before the scene's overall scale of 0.3 (20 is one yard).
struct FieldDimensions {
    std::uint32_t fieldWidth = 16;
    std::uint32_t fieldLength = 30;
    std::uint32_t gridWidth = 16;
    std::uint32_t gridLength = 30;
    float unitScale = 20.0f;
};

extern FieldDimensions fieldDimensions;
