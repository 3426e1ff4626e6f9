#pragma once

#include "model/FieldDimensions.h"
#include "model/Geometry.h"

#include <cstdint>

using LaneId = std::uint32_t;

// How a player stands: the height of his eyes, and of the player he looks at.
enum class Stance : std::uint8_t { Standing, Kneeling, Prone };
constexpr int stanceCount = 3;

// A line of sight kept with a layout: between two ground points, at a stance's
// eye height over each.
struct Lane {
    LaneId id = 0;
    Vec3 from;
    Vec3 to;
    Stance stance = Stance::Standing;
};

inline bool operator==(const Lane& a, const Lane& b) {
    return a.id == b.id && a.from == b.from && a.to == b.to && a.stance == b.stance;
}

double eyeHeightMeters(Stance stance);
// The eye height in scene lengths (whatever the layout's unit, a meter is a meter).
float eyeHeightInScene(Stance stance);
// "Standing", "Kneeling", "Prone".
const char* stanceName(Stance stance);
// "standing", as the lanes file writes it; nothing for another word.
const char* stanceKey(Stance stance);
bool stanceFromKey(const char* key, Stance& stance);
