#include "model/OutlineGap.h"

#include <algorithm>
#include <cmath>

namespace {

// Ground points in double: float corners far from the origin lose the small gaps.
struct Point {
    double x = 0, z = 0;
};

Point groundOf(const Vec3& v) {
    return {v.x, v.z};
}

Vec3 vecOf(const Point& p) {
    return {static_cast<float>(p.x), 0, static_cast<float>(p.z)};
}

double cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

Point nearestOnSegment(const Point& p, const Point& q, const Point& r) {
    const double dx = q.x - p.x, dz = q.z - p.z;
    const double squared = dx * dx + dz * dz;
    if (squared == 0)
        return p;
    const double t = std::clamp(((r.x - p.x) * dx + (r.z - p.z) * dz) / squared, 0.0, 1.0);
    return {p.x + t * dx, p.z + t * dz};
}

struct Way {
    double distance;
    Point from, to;
};

Way wayBetween(const Point& from, const Point& to) {
    return {std::hypot(to.x - from.x, to.z - from.z), from, to};
}

// Segments that cross each other meet at one point, 0 apart; otherwise the
// shortest way between them ends at an end of one of them.
Way segmentWay(const Point& a, const Point& b, const Point& c, const Point& d) {
    const double ca = cross(c, d, a), cb = cross(c, d, b);
    const double ac = cross(a, b, c), ad = cross(a, b, d);
    if (((ca > 0 && cb < 0) || (ca < 0 && cb > 0)) && ((ac > 0 && ad < 0) || (ac < 0 && ad > 0))) {
        const double t = ca / (ca - cb);
        const Point meet{a.x + t * (b.x - a.x), a.z + t * (b.z - a.z)};
        return {0, meet, meet};
    }
    const Way ways[] = {
        wayBetween(a, nearestOnSegment(c, d, a)), wayBetween(b, nearestOnSegment(c, d, b)),
        wayBetween(nearestOnSegment(a, b, c), c), wayBetween(nearestOnSegment(a, b, d), d)};
    return *std::min_element(std::begin(ways), std::end(ways),
                             [](const Way& x, const Way& y) { return x.distance < y.distance; });
}

// Even-odd rule: a ray towards +x crosses the outline's edges an odd number of times.
bool isInside(const Point& p, const std::vector<Point>& outline) {
    if (outline.size() < 3)
        return false;
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Point& u = outline[i];
        const Point& v = outline[j];
        if ((u.z > p.z) != (v.z > p.z) && p.x < u.x + (p.z - u.z) * (v.x - u.x) / (v.z - u.z))
            inside = !inside;
    }
    return inside;
}

std::vector<Point> groundOutline(const std::vector<Vec3>& outline) {
    std::vector<Point> points;
    points.reserve(outline.size());
    for (const Vec3& corner : outline)
        points.push_back(groundOf(corner));
    return points;
}

} // namespace

std::optional<OutlineGap> outlineGap(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    if (a.empty() || b.empty())
        return std::nullopt;
    const std::vector<Point> p = groundOutline(a), q = groundOutline(b);
    Way best = wayBetween(p[0], q[0]);
    for (std::size_t i = 0; i < p.size() && best.distance > 0; ++i)
        for (std::size_t j = 0; j < q.size() && best.distance > 0; ++j) {
            const Way way = segmentWay(p[i], p[(i + 1) % p.size()], q[j], q[(j + 1) % q.size()]);
            if (way.distance < best.distance)
                best = way;
        }
    // No edges meet: either one outline lies wholly inside the other or they are apart.
    if (best.distance > 0 && isInside(p[0], q))
        best = {0, p[0], p[0]};
    else if (best.distance > 0 && isInside(q[0], p))
        best = {0, q[0], q[0]};
    return OutlineGap{best.distance, vecOf(best.from), vecOf(best.to)};
}
