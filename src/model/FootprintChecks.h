#pragma once

#include "model/GroundShape.h"
#include "model/Layout.h"

#include <functional>
#include <set>
#include <vector>

// A model's outline seen from above (its convex hull on the ground, in scene
// lengths) turned and moved to where a bunker stands.
std::vector<Vec3> placedOutline(const std::vector<Vec3>& outline, const BunkerPose& pose);
// A model's true footprint turned and moved to where a bunker stands.
GroundShape placedGround(const GroundShape& ground, const BunkerPose& pose);

// How deep two footprints may share ground, or a footprint reach past a line,
// before it counts: bunkers set edge to edge, or a hair past, are as meant.
// In scene lengths (5 cm).
float contactTolerance();

// Whether two placed footprints share ground deeper than the contact tolerance.
bool groundsOverlap(const GroundShape& a, const GroundShape& b);

// What a designer is warned of; nothing is prevented.
struct LayoutWarnings {
    std::set<BunkerId> offField;    // the bunker's centre is off the field
    std::set<BunkerId> overLine;    // the centre on the field, part of it past a line
    std::set<BunkerId> overlapping; // on another bunker's ground
    bool empty() const { return offField.empty() && overLine.empty() && overlapping.empty(); }
};

// The convex outline of a mesh's model, or null when no kit has the model.
using OutlineSource = std::function<const std::vector<Vec3>*(const std::string& mesh)>;

// The true footprint of a mesh's model, or null when no kit has the model (such
// bunkers are not checked).
using GroundSource = std::function<const GroundShape*(const std::string& mesh)>;
LayoutWarnings findWarnings(const Layout& layout, const GroundSource& groundOf);
