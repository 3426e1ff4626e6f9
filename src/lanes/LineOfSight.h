#pragma once

#include "model/Geometry.h"
#include "model/Layout.h"

#include <vector>

// Whether a straight lane between two points in the scene passes through a bunker.
// Scene coordinates: y is up, the ground is y = 0, lengths in scene units.

struct Triangle {
    Vec3 a, b, c;
};

// A bunker's solid where it stands: its mesh's triangles in scene coordinates, and their bounds.
struct SolidBunker {
    BunkerId id = 0;
    std::vector<Triangle> triangles;
    Vec3 min, max;
};

// Bounds filled from the triangles.
SolidBunker solidBunker(BunkerId id, std::vector<Triangle> triangles);

// A model's triangles (model space, already at the bunkers' scale) turned and moved to a pose.
std::vector<Triangle> placedTriangles(const std::vector<Triangle>& model, const BunkerPose& pose);

struct LaneTrace {
    bool blocked = false;
    float blockedAt = 1;  // fraction of the way from `from` to `to` of the first hit (1 when clear)
    BunkerId blocker = 0; // the first bunker hit
};

// The lane from `from` to `to` (ground points raised by the eye height) against every bunker;
// the nearest hit wins.
//
// A bunker blocks where the lane enters its solid and runs inside it for more than a small
// length. So a lane that only grazes it is clear: one that touches an edge or a vertex, cuts
// a sliver shorter than that length, or runs inside the plane of a face. A solid the lane
// starts in, or starts on and goes into (the player stands in the footprint), does not block
// it until the lane has left it; a target on a bunker's surface is seen, one inside is not.
LaneTrace traceLane(const Vec3& from, const Vec3& to, const std::vector<SolidBunker>& bunkers);
// The same against some of the bunkers (those near a sweep, say), by address.
LaneTrace traceLane(const Vec3& from, const Vec3& to,
                    const std::vector<const SolidBunker*>& bunkers);
