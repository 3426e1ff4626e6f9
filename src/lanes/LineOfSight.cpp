#include "lanes/LineOfSight.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Stretches of a lane inside a solid shorter than this (scene units) are grazes.
constexpr double grazeLength = 1e-3;
// Crossings are gathered generously (edges and vertices included, with this barycentric
// slack): each only splits the lane into stretches, and the winding number of a stretch's
// middle decides whether it runs inside.
constexpr double crossingSlack = 1e-6;
// A point on a face has a winding number of exactly a half; a point inside a mesh left open
// at the ground still has more than a half.
constexpr double insideWinding = 0.5 + 1e-3;
constexpr double pi = 3.14159265358979323846;

// Doubles inside: scene coordinates are around a thousand, where a float's step is 1e-4.
struct Point {
    double x, y, z;
};

Point pointOf(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Point operator-(const Point& a, const Point& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point along(const Point& origin, const Point& d, double t) {
    return {origin.x + t * d.x, origin.y + t * d.y, origin.z + t * d.z};
}
double dot(const Point& a, const Point& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Point cross(const Point& a, const Point& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const Point& a) {
    return std::sqrt(dot(a, a));
}

// The part [entry, exit] of the segment origin + t d, 0 <= t <= 1, within the bounds grown by
// the graze length; nothing when it misses them.
std::optional<std::pair<double, double>> clipToBounds(const Point& origin, const Point& d,
                                                      const SolidBunker& bunker) {
    double entry = 0, exit = 1;
    const double o[3] = {origin.x, origin.y, origin.z};
    const double dir[3] = {d.x, d.y, d.z};
    const double lo[3] = {bunker.min.x - grazeLength, bunker.min.y - grazeLength,
                          bunker.min.z - grazeLength};
    const double hi[3] = {bunker.max.x + grazeLength, bunker.max.y + grazeLength,
                          bunker.max.z + grazeLength};
    for (int axis = 0; axis < 3; ++axis) {
        if (dir[axis] == 0) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return std::nullopt;
            continue;
        }
        double t0 = (lo[axis] - o[axis]) / dir[axis], t1 = (hi[axis] - o[axis]) / dir[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        entry = std::max(entry, t0);
        exit = std::min(exit, t1);
        if (entry > exit)
            return std::nullopt;
    }
    return std::make_pair(entry, exit);
}

// Where the line origin + t d meets the triangle, its edges included; nothing when it misses
// it or runs parallel to its plane.
std::optional<double> crossing(const Point& origin, const Point& d, const Triangle& triangle) {
    const Point a = pointOf(triangle.a);
    const Point e1 = pointOf(triangle.b) - a, e2 = pointOf(triangle.c) - a;
    const Point p = cross(d, e2);
    const double det = dot(e1, p);
    if (std::abs(det) <= 1e-12 * length(e1) * length(e2) * length(d))
        return std::nullopt;
    const Point s = origin - a;
    const double u = dot(s, p) / det;
    if (u < -crossingSlack || u > 1 + crossingSlack)
        return std::nullopt;
    const Point q = cross(s, e1);
    const double v = dot(d, q) / det;
    if (v < -crossingSlack || u + v > 1 + crossingSlack)
        return std::nullopt;
    return dot(e2, q) / det;
}

// The generalized winding number of the triangles about `p`: 1 inside a closed solid, 0
// outside, a half on a face; its sign follows the triangles' winding.
double windingNumber(const Point& p, const std::vector<Triangle>& triangles) {
    double solidAngle = 0;
    for (const Triangle& t : triangles) {
        const Point a = pointOf(t.a) - p, b = pointOf(t.b) - p, c = pointOf(t.c) - p;
        const double la = length(a), lb = length(b), lc = length(c);
        const double det = dot(a, cross(b, c));
        // In the triangle's plane its solid angle is nought, or undefined on the face itself.
        if (std::abs(det) <= 1e-12 * la * lb * lc)
            continue;
        const double denominator = la * lb * lc + dot(a, b) * lc + dot(b, c) * la + dot(c, a) * lb;
        solidAngle += 2 * std::atan2(det, denominator);
    }
    return solidAngle / (4 * pi);
}

// Where the lane first enters the bunker's solid, as a fraction of the lane; [entry, exit] is
// its part within the bunker's bounds, `graze` the graze length as such a fraction.
std::optional<double> firstEntry(const Point& origin, const Point& d, const SolidBunker& bunker,
                                 double entry, double exit, double graze) {
    std::vector<double> cuts{0};
    for (const Triangle& triangle : bunker.triangles)
        if (const auto t = crossing(origin, d, triangle); t && *t >= entry && *t <= exit)
            cuts.push_back(std::clamp(*t, 0.0, 1.0));
    // A lane that crosses no face does not enter the solid.
    if (cuts.size() == 1)
        return std::nullopt;
    cuts.push_back(1);
    std::sort(cuts.begin(), cuts.end());

    // Between two cuts the lane is wholly inside the solid or wholly outside; cuts closer than
    // the graze length are one.
    bool inStartingSolid = true;
    double start = 0;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        if (cuts[i] - start <= graze)
            continue;
        const Point middle = along(origin, d, (start + cuts[i]) / 2);
        const bool inside = std::abs(windingNumber(middle, bunker.triangles)) > insideWinding;
        if (inside && !inStartingSolid)
            return start;
        if (!inside)
            inStartingSolid = false;
        start = cuts[i];
    }
    return std::nullopt;
}

} // namespace

SolidBunker solidBunker(BunkerId id, std::vector<Triangle> triangles) {
    SolidBunker solid{id, std::move(triangles), {}, {}};
    if (solid.triangles.empty())
        return solid;
    constexpr float far = std::numeric_limits<float>::max();
    solid.min = {far, far, far};
    solid.max = {-far, -far, -far};
    for (const Triangle& t : solid.triangles)
        for (const Vec3& v : {t.a, t.b, t.c}) {
            solid.min = {std::min(solid.min.x, v.x), std::min(solid.min.y, v.y),
                         std::min(solid.min.z, v.z)};
            solid.max = {std::max(solid.max.x, v.x), std::max(solid.max.y, v.y),
                         std::max(solid.max.z, v.z)};
        }
    return solid;
}

std::vector<Triangle> placedTriangles(const std::vector<Triangle>& model, const BunkerPose& pose) {
    std::vector<Triangle> placed;
    placed.reserve(model.size());
    const Quat turn = unitRotation(pose.orientation);
    const auto place = [&](const Vec3& v) { return pose.position + rotatedBy(turn, v); };
    for (const Triangle& t : model)
        placed.push_back({place(t.a), place(t.b), place(t.c)});
    return placed;
}

namespace {

// The nearest hit among the bunkers `each` hands over one by one.
template <typename ForEachBunker>
LaneTrace nearestHit(const Vec3& from, const Vec3& to, const ForEachBunker& each) {
    const Point origin = pointOf(from), d = pointOf(to) - origin;
    const double laneLength = length(d);
    if (laneLength <= grazeLength)
        return {};
    const double graze = grazeLength / laneLength;

    struct Candidate {
        double entry, exit;
        const SolidBunker* bunker;
    };
    std::vector<Candidate> candidates;
    each([&](const SolidBunker& bunker) {
        if (const auto span = clipToBounds(origin, d, bunker))
            candidates.push_back({span->first, span->second, &bunker});
    });
    // Nearest bounds first: once a hit is nearer than a bunker's bounds, the rest cannot win.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.entry < b.entry; });

    LaneTrace trace;
    double nearest = std::numeric_limits<double>::max();
    for (const Candidate& c : candidates) {
        if (c.entry >= nearest)
            break;
        const auto t = firstEntry(origin, d, *c.bunker, c.entry, c.exit, graze);
        if (t && *t < nearest) {
            nearest = *t;
            trace = {true, static_cast<float>(*t), c.bunker->id};
        }
    }
    return trace;
}

} // namespace

LaneTrace traceLane(const Vec3& from, const Vec3& to, const std::vector<SolidBunker>& bunkers) {
    return nearestHit(from, to, [&](const auto& visit) {
        for (const SolidBunker& bunker : bunkers)
            visit(bunker);
    });
}

LaneTrace traceLane(const Vec3& from, const Vec3& to,
                    const std::vector<const SolidBunker*>& bunkers) {
    return nearestHit(from, to, [&](const auto& visit) {
        for (const SolidBunker* bunker : bunkers)
            visit(*bunker);
    });
}
