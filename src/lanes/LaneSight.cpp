/*
 * Turns a layout's bunkers into solids standing in the scene and derives from them what blocks a
 * lane or a view over the ground. The solids from solidsOf feed both traceOf, for one lane, and
 * sightBlocksOf, for the view from above. A trace goes to laneText with the lane it came from,
 * since its hit is a fraction of that lane.
 */
#include "lanes/LaneSight.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"
#include "model/Outline.h"


// Bunkers without a model are skipped, so an index here need not match one in the layout; go by
// the solid's id.
std::vector<SolidBunker> solidsOf(const Layout& layout, const TriangleSource& trianglesOf) {
    std::vector<SolidBunker> solids;
    solids.reserve(layout.bunkers().size());
    for (const Bunker& bunker : layout.bunkers())
        if (const std::vector<Triangle>* model = trianglesOf(bunker.mesh))
            solids.push_back(solidBunker(bunker.id, placedTriangles(*model, poseOf(bunker))));
    return solids;
}

Vec3 laneEyeFrom(const Lane& lane) {
    return {lane.from.x, lane.from.y + eyeHeightInScene(lane.stance), lane.from.z};
}

Vec3 laneEyeTo(const Lane& lane) {
    return {lane.to.x, lane.to.y + eyeHeightInScene(lane.stance), lane.to.z};
}

namespace {

std::vector<Vec3> cornersOf(const SolidBunker& solid) {
    std::vector<Vec3> corners;
    corners.reserve(solid.triangles.size() * 3);
    for (const Triangle& t : solid.triangles)
        corners.insert(corners.end(), {t.a, t.b, t.c});
    return corners;
}

} // namespace

LaneTrace traceOf(const Lane& lane, const std::vector<SolidBunker>& solids) {
    return traceLane(laneEyeFrom(lane), laneEyeTo(lane), solids);
}

std::vector<SightBlock> sightBlocksOf(const std::vector<SolidBunker>& solids) {
    std::vector<SightBlock> blocks;
    blocks.reserve(solids.size());
    // The top's y serves as the height because the ground is y = 0.
    for (const SolidBunker& solid : solids)
        blocks.push_back({outlineFromAbove(cornersOf(solid)), solid.max.y});
    return blocks;
}

GroundRect groundRectOf(const FieldDimensions& dimensions) {
    const float halfLength =
        static_cast<float>(dimensions.fieldLength / 2.0 * sceneLengthOfUnit(dimensions));
    const float halfWidth =
        static_cast<float>(dimensions.fieldWidth / 2.0 * sceneLengthOfUnit(dimensions));
    return {fieldSpace::centreX - halfLength, fieldSpace::centreZ - halfWidth,
            fieldSpace::centreX + halfLength, fieldSpace::centreZ + halfWidth};
}

double laneLength(const Lane& lane, const FieldDimensions& dimensions) {
    return groundDistance(lane.from, lane.to, dimensions);
}

// The hit's fraction holds for the ground length too, as both eyes are raised by the same height:
// a 24 yd lane hit at 0.25 is blocked at 6 yd.
std::string laneText(const Lane& lane, const LaneTrace& trace, const FieldDimensions& dimensions) {
    const double length = laneLength(lane, dimensions);
    std::string text = lengthText(length, dimensions);
    if (trace.blocked)
        return text + ", blocked at " + lengthText(length * trace.blockedAt, dimensions);
    return text + ", clear";
}
