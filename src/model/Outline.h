#pragma once

#include "model/Geometry.h"

#include <vector>

// The outline of points seen from above: their convex hull in x and z, each
// corner once; fewer than three distinct points are returned as they are.
std::vector<Vec3> outlineFromAbove(std::vector<Vec3> points);
