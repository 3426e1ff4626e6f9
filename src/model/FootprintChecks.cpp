#include "model/FootprintChecks.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"
#include "model/Units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double toleranceMeters = 0.05;

struct Bounds {
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minZ = std::numeric_limits<float>::max(), maxZ = std::numeric_limits<float>::lowest();
};

Bounds boundsOf(const GroundShape& shape) {
    Bounds b;
    for (const std::vector<Vec3>& ring : shape)
        for (const Vec3& p : ring) {
            b.minX = std::min(b.minX, p.x);
            b.maxX = std::max(b.maxX, p.x);
            b.minZ = std::min(b.minZ, p.z);
            b.maxZ = std::max(b.maxZ, p.z);
        }
    return b;
}

// Bounds that share no more than the tolerance hold footprints that share no more.
bool boundsMeetDeeply(const Bounds& a, const Bounds& b, float tolerance) {
    return a.minX + tolerance < b.maxX && b.minX + tolerance < a.maxX &&
           a.minZ + tolerance < b.maxZ && b.minZ + tolerance < a.maxZ;
}

// Whether some corner of the placed footprint stands past a side or end line
// by more than the tolerance (the field is convex: corners are enough).
bool reachesPastLine(const GroundShape& placed, const FieldDimensions& dimensions) {
    const double slack = contactTolerance() / sceneLengthOfUnit(dimensions);
    for (const std::vector<Vec3>& ring : placed)
        for (const Vec3& corner : ring) {
            const FieldPoint p = fieldPointOf(corner, dimensions);
            if (std::abs(p.along) > dimensions.fieldLength / 2.0 + slack ||
                std::abs(p.across) > dimensions.fieldWidth / 2.0 + slack)
                return true;
        }
    return false;
}

} // namespace

std::vector<Vec3> placedOutline(const std::vector<Vec3>& outline, const BunkerPose& pose) {
    const Quat turn = unitRotation(pose.orientation);
    std::vector<Vec3> placed;
    placed.reserve(outline.size());
    for (const Vec3& corner : outline)
        placed.push_back(pose.position + rotatedBy(turn, corner));
    return placed;
}

GroundShape placedGround(const GroundShape& ground, const BunkerPose& pose) {
    GroundShape placed;
    placed.reserve(ground.size());
    for (const std::vector<Vec3>& ring : ground)
        placed.push_back(placedOutline(ring, pose));
    return placed;
}

float contactTolerance() {
    return static_cast<float>(toleranceMeters * meters().scale * fieldSpace::sceneScale);
}

bool groundsOverlap(const GroundShape& a, const GroundShape& b) {
    const float tolerance = contactTolerance();
    if (a.empty() || b.empty() || !boundsMeetDeeply(boundsOf(a), boundsOf(b), tolerance))
        return false;
    // Shared ground deeper than the tolerance keeps some of itself when every
    // edge moves in by half of it; a touch or a shallow bite vanishes.
    const GroundShape shared = sharedGround(a, b);
    return !shared.empty() && groundArea(offsetGround(shared, -tolerance / 2)) > 0;
}

LayoutWarnings findWarnings(const Layout& layout, const GroundSource& groundOf) {
    struct Placed {
        BunkerId id;
        GroundShape ground;
        Bounds bounds;
    };
    std::vector<Placed> placed;
    LayoutWarnings warnings;
    const FieldDimensions& d = layout.dimensions;
    for (const Bunker& bunker : layout.bunkers()) {
        const GroundShape* ground = groundOf(bunker.mesh);
        if (!ground)
            continue;
        const BunkerPose pose = poseOf(bunker);
        GroundShape footprint = placedGround(*ground, pose);
        if (!isOnField(fieldPointOf(pose.position, d), d))
            warnings.offField.insert(bunker.id);
        else if (reachesPastLine(footprint, d))
            warnings.overLine.insert(bunker.id);
        if (footprint.empty())
            continue;
        const Bounds bounds = boundsOf(footprint);
        placed.push_back({bunker.id, std::move(footprint), bounds});
    }
    // Sorted by their left edge, each footprint meets only those that start before it ends.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.bounds.minX < b.bounds.minX; });
    // A pair of bunkers both known to overlap others tells nothing new: in a
    // crowd, each is then measured against few of its neighbours.
    std::vector<char> overlapping(placed.size(), 0);
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1;
             j < placed.size() && placed[j].bounds.minX < placed[i].bounds.maxX; ++j)
            if (!(overlapping[i] && overlapping[j]) &&
                groundsOverlap(placed[i].ground, placed[j].ground))
                overlapping[i] = overlapping[j] = 1;
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (overlapping[i])
            warnings.overlapping.insert(placed[i].id);
    return warnings;
}
