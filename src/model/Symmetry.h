#pragma once

#include "model/Layout.h"

#include <string>
#include <unordered_map>
#include <vector>

// How a layout's halves answer each other: reflected across the 50 (as Mirror
// Field and Mirror Selection make them), or turned half a turn about the
// field's centre (point symmetry).
enum class SymmetryKind { AcrossFifty, AboutCentre };

// How far a partner may stand from where the other bunker's image stands, in
// the layout's unit, and how far its heading may be from the image's, in degrees.
struct SymmetryTolerance {
    double distance = 0;
    double degrees = 0;
};

// 0.15 m in metric layouts, else half a foot (a sixth of a yard in yards); and
// one degree, which turns the end of the longest bunker by a fifth of that
// distance while every typed, snapped or mirrored heading lands well inside it.
SymmetryTolerance symmetryToleranceFor(const FieldDimensions& dimensions);

// Models' own symmetry by mesh: the smallest turn, in degrees, that leaves a
// model looking the same (see modelTurnOf): 0 for a can, 180 for a brick. A
// mesh not listed looks the same only after a whole turn.
using ModelTurns = std::unordered_map<std::string, double>;

// Two bunkers of one model that answer each other, but not within the
// tolerance: how far the second stands from the first's image (layout units)
// and how far its heading is from the image's (degrees). A bunker on the 50, or
// at the centre, may be its own partner: then first and second are the same.
struct SymmetryMismatch {
    BunkerId first = 0;
    BunkerId second = 0;
    double offset = 0;
    double turn = 0;
};

struct SymmetryReport {
    // In the layout's order of their first bunkers.
    std::vector<SymmetryMismatch> outOfTolerance;
    // Bunkers with no partner of their model near their image, in the layout's order.
    std::vector<BunkerId> alone;

    bool symmetric() const { return outOfTolerance.empty() && alone.empty(); }
};

// A partner is looked for this many distance tolerances from a bunker's image;
// farther, the two are each alone.
constexpr double partnerReach = 20;

// Pairs every bunker with the one of its model nearest its image, each bunker in
// at most one pair: the pairs within the tolerance first, nearest first, then
// the rest, nearest first.
SymmetryReport checkSymmetry(const Layout& layout, SymmetryKind kind,
                             const SymmetryTolerance& tolerance, const ModelTurns& turns = {});
