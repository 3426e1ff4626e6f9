#pragma once

#include "model/Geometry.h"

#include <array>

// Where a runner can be seen: points at knee, hip and head height over where they are.
constexpr double bodyHeightsMeters[] = {0.5, 1.0, 1.7};

std::array<Vec3, 3> bodyPointsAt(const Vec3& ground);
