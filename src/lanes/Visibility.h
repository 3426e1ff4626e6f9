#pragma once

#include "model/Geometry.h"

#include <vector>

// The ground a player sees from a point, on the field seen from above.

// What blocks sight: a bunker's convex outline on the ground (x, z; y ignored) and its height.
struct SightBlock {
    std::vector<Vec3> outline;
    float height = 0;
};

struct GroundRect {
    float minX, minZ, maxX, maxZ;
};

// The ground seen from `eye` (x, z) by a player whose eyes are `eyeHeight` above the ground,
// looking at a player of the same stance: only blocks taller than the eye height block, and a
// block whose outline contains the eye (its edge included) does not (he stands in it). Sight
// that only touches a block's corner passes.
//
// The result is the seen part of the field rectangle, as a polygon on the ground (y = 0)
// star-shaped about the eye: its corners run counter-clockwise seen from above (the sense of
// yawRotation: from +x towards -z), so a triangle fan from the eye covers exactly the seen
// ground. Where the eye stands on the field's edge, the directions off the field see nothing and
// the eye itself is a corner. An eye off the field sees no field: the result is empty.
std::vector<Vec3> visibleGround(const Vec3& eye, float eyeHeight,
                                const std::vector<SightBlock>& blocks, const GroundRect& field);
