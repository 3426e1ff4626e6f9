#include "model/ModelTurn.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr double pi = 3.14159265358979323846;

struct Point {
    double x, y, z;
};

Point operator-(const Point& a, const Point& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(const Point& a, const Point& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Point along(const Point& from, const Point& by, double t) {
    return {from.x + by.x * t, from.y + by.y * t, from.z + by.z * t};
}

Point pointOf(const Vec3& v) {
    return {v.x, v.y, v.z};
}

// The point of triangle abc nearest p (by the regions of its corners and edges).
Point nearestOnTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    const Point ab = b - a, ac = c - a, ap = p - a;
    const double d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Point bp = p - b;
    const double d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return along(a, ab, d1 / (d1 - d3));
    const Point cp = p - c;
    const double d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return along(a, ac, d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return along(b, c - b, (d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const double sum = va + vb + vc;
    if (!(sum > 0))
        return a; // a triangle without area: its corners are tested as points
    return along(along(a, ab, vb / sum), ac, vc / sum);
}

class Solid {
public:
    explicit Solid(const std::vector<std::array<Vec3, 3>>& triangles) {
        for (const auto& triangle : triangles) {
            faces_.push_back({pointOf(triangle[0]), pointOf(triangle[1]), pointOf(triangle[2])});
            for (const Vec3& corner : triangle)
                corners_.push_back(pointOf(corner));
        }
        // Meshes share corners between triangles: each is tested once.
        const auto key = [](const Point& p) { return std::tie(p.x, p.y, p.z); };
        std::sort(corners_.begin(), corners_.end(),
                  [&](const Point& a, const Point& b) { return key(a) < key(b); });
        corners_.erase(
            std::unique(corners_.begin(), corners_.end(),
                        [&](const Point& a, const Point& b) { return key(a) == key(b); }),
            corners_.end());
    }

    bool empty() const { return faces_.empty(); }

    // Whether every corner turned by `degrees` lies within `within` of the surface.
    // Turning the other way is asked separately, so both solids' corners are tested.
    bool looksTheSameTurned(double degrees, double within) const {
        const double c = std::cos(degrees * pi / 180), s = std::sin(degrees * pi / 180);
        const double most = within * within;
        for (const Point& corner : corners_) {
            const Point turned{c * corner.x + s * corner.z, corner.y, -s * corner.x + c * corner.z};
            const bool near = std::any_of(faces_.begin(), faces_.end(), [&](const auto& face) {
                const Point apart = turned - nearestOnTriangle(turned, face[0], face[1], face[2]);
                return dot(apart, apart) <= most;
            });
            if (!near)
                return false;
        }
        return true;
    }

    // Whether each of the turns by multiples of 360 / `parts` looks the same.
    bool hasTurnsOf(int parts, double within) const {
        for (int k = 1; k < parts; ++k)
            if (!looksTheSameTurned(360.0 * k / parts, within))
                return false;
        return true;
    }

private:
    std::vector<std::array<Point, 3>> faces_;
    std::vector<Point> corners_;
};

// The most parts of a whole turn tried (a twelve-pointed star), and the fewest
// whose look is round to the eye.
constexpr int mostParts = 12;
constexpr int roundParts = 8;

} // namespace

double modelTurnOf(const std::vector<std::array<Vec3, 3>>& triangles, double within) {
    const Solid solid(triangles);
    if (solid.empty())
        return 360;
    for (int parts = mostParts; parts >= 2; --parts)
        if (solid.hasTurnsOf(parts, within))
            return parts >= roundParts ? 0 : 360.0 / parts;
    return 360;
}
