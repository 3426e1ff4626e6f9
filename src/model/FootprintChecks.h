#pragma once

#include "model/Layout.h"

#include <functional>
#include <set>
#include <vector>

// A model's outline seen from above (its convex hull on the ground, in scene
// lengths) turned and moved to where a bunker stands.
std::vector<Vec3> placedOutline(const std::vector<Vec3>& outline, const BunkerPose& pose);

// Whether every corner of a placed outline stands on the field.
bool isInsideField(const std::vector<Vec3>& placed, const FieldDimensions& dimensions);
// Whether two placed convex outlines share ground (touching edges do not count).
bool outlinesOverlap(const std::vector<Vec3>& a, const std::vector<Vec3>& b);

// What a designer is warned of; nothing is prevented.
struct LayoutWarnings {
    std::set<BunkerId> offField;
    std::set<BunkerId> overlapping;
    bool empty() const { return offField.empty() && overlapping.empty(); }
};

// The model outline for a mesh name, or null when no kit has the model (such
// bunkers are not checked).
using OutlineSource = std::function<const std::vector<Vec3>*(const std::string& mesh)>;
LayoutWarnings findWarnings(const Layout& layout, const OutlineSource& outlineOf);
