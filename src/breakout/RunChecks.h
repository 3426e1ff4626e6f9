#pragma once

#include "breakout/RunPath.h"
#include "model/FieldDimensions.h"

#include <cstddef>
#include <optional>

// A leg of a run that passes through a bunker (at hip height, against the
// solids): which leg (from points[leg] to points[leg + 1]), which bunker, and
// where on the ground it first meets it.
struct RunCrossing {
    std::size_t leg = 0;
    BunkerId bunker = 0;
    Vec3 at;
};

// The first bunker the run passes through, leg by leg from the start.
std::optional<RunCrossing> firstCrossing(const RunPath& run,
                                         const std::vector<SolidBunker>& solids);

// The first of the player's points off the field: 0 for the start, then 1 for
// the first waypoint and so on.
std::optional<std::size_t> firstPointOffField(const Player& player,
                                              const FieldDimensions& dimensions);
