#include "model/Outline.h"

#include <algorithm>

namespace {

float cross(const Vec3& o, const Vec3& a, const Vec3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

} // namespace

std::vector<Vec3> outlineFromAbove(std::vector<Vec3> points) {
    std::sort(points.begin(), points.end(),
              [](const Vec3& a, const Vec3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Points above one another count once: the highest is kept, which is arbitrary
    // but stable.
    points.erase(std::unique(points.begin(), points.end(),
                             [](const Vec3& a, const Vec3& b) { return a.x == b.x && a.z == b.z; }),
                 points.end());
    if (points.size() < 3)
        return points;
    // Andrew's monotone chain: the lower chain, then the upper one.
    std::vector<Vec3> hull(2 * points.size());
    std::size_t k = 0;
    for (const Vec3& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}
