#pragma once

#include "model/Geometry.h"

#include <array>
#include <vector>

// How far, in scene lengths, a model's surface may stand from where it stood
// before a turn and still look the same: 0.15 ft, so that the facets of a
// round model (a can of sixteen sides, a tree of ten) count as round and the
// few tenths of a foot between a near-square model's sides do too.
constexpr double sameLookWithin = 0.3;

// The smallest turn about the model's own vertical axis, in degrees, that
// leaves its solid looking the same, each corner turned within `within` of its
// surface: 0 when any turn does (a can), 180 for a brick, 360 when only a whole
// turn does (a dorito). Triangles at the bunkers' scale, in the model's frame.
double modelTurnOf(const std::vector<std::array<Vec3, 3>>& triangles,
                   double within = sameLookWithin);
