#pragma once

#include "lanes/LineOfSight.h"
#include "lanes/Visibility.h"
#include "model/Layout.h"

#include <functional>
#include <string>
#include <vector>

// A model's triangles in its own frame at the bunkers' scale, or null for a
// model no kit provides (such bunkers block nothing).
using TriangleSource = std::function<const std::vector<Triangle>*(const std::string& mesh)>;

// Every bunker with a known model, where it stands.
std::vector<SolidBunker> solidsOf(const Layout& layout, const TriangleSource& trianglesOf);

// The lane's eyes: its ground ends raised by its stance's eye height.
Vec3 laneEyeFrom(const Lane& lane);
Vec3 laneEyeTo(const Lane& lane);

// The lane against the bunkers' solids: one that the first player stands in
// (pressed on a bunker's edge) does not block him until he has left it.
LaneTrace traceOf(const Lane& lane, const std::vector<SolidBunker>& solids);

// What blocks sight in 2D: each bunker's outline from above and its top. The
// outline is convex: the inner curve of a curved bunker counts as hidden.
std::vector<SightBlock> sightBlocksOf(const std::vector<SolidBunker>& solids);
GroundRect groundRectOf(const FieldDimensions& dimensions);

// The lane's length on the ground in the layout's unit.
double laneLength(const Lane& lane, const FieldDimensions& dimensions);
// "24.0 yd, clear" or "24.0 yd, blocked at 12.0 yd".
std::string laneText(const Lane& lane, const LaneTrace& trace, const FieldDimensions& dimensions);
