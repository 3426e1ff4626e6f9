#pragma once

#include "model/Geometry.h"

#include <optional>
#include <vector>

// The shortest way between two outlines on the ground (x and z; heights are
// ignored): its length and its ends, `from` on the first outline and `to` on the
// second. Outlines are simple polygons, convex or not, in either winding;
// outlines that touch or overlap are 0 apart, both ends at a point they share.
struct OutlineGap {
    double distance = 0;
    Vec3 from, to;
};

// None when either outline has no corner.
std::optional<OutlineGap> outlineGap(const std::vector<Vec3>& a, const std::vector<Vec3>& b);
