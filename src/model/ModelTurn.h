#pragma once

#include "model/Geometry.h"

#include <array>
#include <vector>

// How far, in scene lengths, a model's surface may stand from where it stood
// before a turn and still look the same: 0.15 ft, the few tenths of a foot
// between a near-square model's sides (the giant plus) inside, a dorito a
// third of a foot from a triangle of equal sides outside.
constexpr double sameLookWithin = 0.3;

// The smallest turn about the model's own vertical axis, in degrees, that
// leaves its solid looking the same, each corner turned within `within` of its
// surface: 180 for a brick, 360 when only a whole turn does (a dorito), and 0
// (any turn) when its look repeats every eighth of a turn or less: a can of
// sixteen sides, a tree of ten, whose turn no player can tell. Triangles at the
// bunkers' scale, in the model's frame.
double modelTurnOf(const std::vector<std::array<Vec3, 3>>& triangles,
                   double within = sameLookWithin);
