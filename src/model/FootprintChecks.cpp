#include "model/FootprintChecks.h"

#include "model/FieldCoordinates.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Overlaps smaller than this (scene lengths) are bunkers set edge to edge.
constexpr float contactTolerance = 0.05f;

struct Bounds {
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minZ = std::numeric_limits<float>::max(), maxZ = std::numeric_limits<float>::lowest();
};

Bounds boundsOf(const std::vector<Vec3>& points) {
    Bounds b;
    for (const Vec3& p : points) {
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minZ = std::min(b.minZ, p.z);
        b.maxZ = std::max(b.maxZ, p.z);
    }
    return b;
}

bool boundsMeet(const Bounds& a, const Bounds& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minZ < b.maxZ && b.minZ < a.maxZ;
}

// Whether some edge of `a` separates the two outlines on the ground.
bool edgeSeparates(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Vec3& p = a[i];
        const Vec3& q = a[(i + 1) % a.size()];
        const float nx = q.z - p.z, nz = p.x - q.x; // a normal of the edge
        const float length = std::hypot(nx, nz);
        if (length == 0)
            continue;
        float minA = std::numeric_limits<float>::max(), maxA = std::numeric_limits<float>::lowest();
        for (const Vec3& v : a) {
            const float d = (v.x * nx + v.z * nz) / length;
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        float minB = std::numeric_limits<float>::max(), maxB = std::numeric_limits<float>::lowest();
        for (const Vec3& v : b) {
            const float d = (v.x * nx + v.z * nz) / length;
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        if (maxA - contactTolerance <= minB || maxB - contactTolerance <= minA)
            return true;
    }
    return false;
}

} // namespace

std::vector<Vec3> placedOutline(const std::vector<Vec3>& outline, const BunkerPose& pose) {
    std::vector<Vec3> placed;
    placed.reserve(outline.size());
    for (const Vec3& corner : outline)
        placed.push_back(pose.position + rotatedBy(pose.orientation, corner));
    return placed;
}

bool isInsideField(const std::vector<Vec3>& placed, const FieldDimensions& dimensions) {
    return std::all_of(placed.begin(), placed.end(), [&](const Vec3& corner) {
        return isOnField(fieldPointOf(corner, dimensions), dimensions);
    });
}

bool outlinesOverlap(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    if (a.size() < 3 || b.size() < 3 || !boundsMeet(boundsOf(a), boundsOf(b)))
        return false;
    return !edgeSeparates(a, b) && !edgeSeparates(b, a);
}

LayoutWarnings findWarnings(const Layout& layout, const OutlineSource& outlineOf) {
    struct Placed {
        BunkerId id;
        std::vector<Vec3> outline;
        Bounds bounds;
    };
    std::vector<Placed> placed;
    LayoutWarnings warnings;
    for (const Bunker& bunker : layout.bunkers()) {
        const std::vector<Vec3>* outline = outlineOf(bunker.mesh);
        if (!outline || outline->empty())
            continue;
        std::vector<Vec3> corners = placedOutline(*outline, poseOf(bunker));
        if (!isInsideField(corners, layout.dimensions))
            warnings.offField.insert(bunker.id);
        const Bounds bounds = boundsOf(corners);
        placed.push_back({bunker.id, std::move(corners), bounds});
    }
    // Sorted by their left edge, each outline meets only those that start before it ends.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.bounds.minX < b.bounds.minX; });
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size() && placed[j].bounds.minX < placed[i].bounds.maxX; ++j)
            if (outlinesOverlap(placed[i].outline, placed[j].outline)) {
                warnings.overlapping.insert(placed[i].id);
                warnings.overlapping.insert(placed[j].id);
            }
    return warnings;
}
