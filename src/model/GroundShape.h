#pragma once

#include "model/Geometry.h"

#include <array>
#include <vector>

// Ground seen from above, in scene lengths: closed rings whose y is unused, the
// outer ones turning one way and the holes in them the other.
using GroundShape = std::vector<std::vector<Vec3>>;

// The ground that triangles cover seen from above: the union of their shadows.
// Triangles seen edge on (vertical or degenerate) cover none; any mix of
// windings, open meshes and triangles through one another are welcome.
GroundShape groundOfTriangles(const std::vector<std::array<Vec3, 3>>& triangles);

// The ground that both shapes cover.
GroundShape sharedGround(const GroundShape& a, const GroundShape& b);

// The shape with every edge moved out by `distance` (in, for a negative one);
// parts narrower than twice an inward distance vanish.
GroundShape offsetGround(const GroundShape& shape, float distance);

// The area the shape covers, in square scene lengths.
double groundArea(const GroundShape& shape);
