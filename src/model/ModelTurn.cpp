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

// The corners tried of a model that has more: spread over the whole mesh, enough
// to show its look, few enough that an imported model of many thousand
// triangles is judged in a blink.
constexpr std::size_t mostCorners = 2048;
// Cells across the solid's extent, each listing the triangles near it.
constexpr double cellsAcross = 64;

class Solid {
public:
    Solid(const std::vector<std::array<Vec3, 3>>& triangles, double within)
        : most_(within * within) {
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
        if (corners_.size() > mostCorners) {
            std::vector<Point> spread;
            for (std::size_t i = 0; i < mostCorners; ++i)
                spread.push_back(corners_[i * corners_.size() / mostCorners]);
            corners_.swap(spread);
        }
        fileFaces(within);
    }

    bool empty() const { return faces_.empty(); }

    // Whether every corner turned by `degrees` lies within `within` of the surface.
    // Turning the other way is asked separately, so both solids' corners are tested.
    bool looksTheSameTurned(double degrees) const {
        const double c = std::cos(degrees * pi / 180), s = std::sin(degrees * pi / 180);
        for (const Point& corner : corners_) {
            const Point turned{c * corner.x + s * corner.z, corner.y, -s * corner.x + c * corner.z};
            if (!nearSurface(turned))
                return false;
        }
        return true;
    }

    // Whether each of the turns by multiples of 360 / `parts` looks the same.
    bool hasTurnsOf(int parts) const {
        for (int k = 1; k < parts; ++k)
            if (!looksTheSameTurned(360.0 * k / parts))
                return false;
        return true;
    }

private:
    // Each face is listed in every cell that its bounds, grown by `within`, reach
    // on the ground: a point near the face finds it in the point's own cell.
    void fileFaces(double within) {
        if (faces_.empty())
            return;
        double lowX = faces_[0][0].x, highX = lowX, lowZ = faces_[0][0].z, highZ = lowZ;
        for (const auto& face : faces_)
            for (const Point& p : face) {
                lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
                lowZ = std::min(lowZ, p.z), highZ = std::max(highZ, p.z);
            }
        lowX_ = lowX - within;
        lowZ_ = lowZ - within;
        cell_ = std::max({within, (highX - lowX) / cellsAcross, (highZ - lowZ) / cellsAcross});
        columns_ = cellOf(highX + within, lowX_) + 1;
        rows_ = cellOf(highZ + within, lowZ_) + 1;
        cells_.resize(static_cast<std::size_t>(columns_ * rows_));
        for (std::size_t f = 0; f < faces_.size(); ++f) {
            const auto& face = faces_[f];
            const auto [x0, x1] = std::minmax({face[0].x, face[1].x, face[2].x});
            const auto [z0, z1] = std::minmax({face[0].z, face[1].z, face[2].z});
            for (long x = cellOf(x0 - within, lowX_); x <= cellOf(x1 + within, lowX_); ++x)
                for (long z = cellOf(z0 - within, lowZ_); z <= cellOf(z1 + within, lowZ_); ++z)
                    cells_[static_cast<std::size_t>(z * columns_ + x)].push_back(f);
        }
    }

    long cellOf(double value, double low) const {
        return static_cast<long>(std::floor((value - low) / cell_));
    }

    bool nearSurface(const Point& p) const {
        const long x = cellOf(p.x, lowX_), z = cellOf(p.z, lowZ_);
        if (x < 0 || z < 0 || x >= columns_ || z >= rows_)
            return false;
        for (std::size_t f : cells_[static_cast<std::size_t>(z * columns_ + x)]) {
            const auto& face = faces_[f];
            const Point apart = p - nearestOnTriangle(p, face[0], face[1], face[2]);
            if (dot(apart, apart) <= most_)
                return true;
        }
        return false;
    }

    double most_;
    std::vector<std::array<Point, 3>> faces_;
    std::vector<Point> corners_;
    double lowX_ = 0, lowZ_ = 0, cell_ = 1;
    long columns_ = 0, rows_ = 0;
    std::vector<std::vector<std::size_t>> cells_;
};

// The most parts of a whole turn tried (a twelve-pointed star), and the fewest
// whose look is round to the eye.
constexpr int mostParts = 12;
constexpr int roundParts = 8;

} // namespace

double modelTurnOf(const std::vector<std::array<Vec3, 3>>& triangles, double within) {
    const Solid solid(triangles, within);
    if (solid.empty())
        return 360;
    for (int parts = mostParts; parts >= 2; --parts)
        if (solid.hasTurnsOf(parts))
            return parts >= roundParts ? 0 : 360.0 / parts;
    return 360;
}
