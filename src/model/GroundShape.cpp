#include "model/GroundShape.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Integer steps of a scene length: a hundredth of a millimetre, far finer than
// a model's single-float vertices a field away from the origin.
constexpr double steps = 1e4;

// Far past any field (the farthest a bunker stands is 1e7) and well inside the
// integers the clipper takes: a corner beyond it (or no number) is left out.
constexpr double farthest = 1e9;

bool usable(const Vec3& p) {
    return std::abs(p.x) <= farthest && std::abs(p.z) <= farthest; // false for NaN
}

IntPoint stepsOf(const Vec3& p) {
    return {static_cast<cInt>(std::llround(p.x * steps)),
            static_cast<cInt>(std::llround(p.z * steps))};
}

Paths pathsOf(const GroundShape& shape) {
    Paths paths;
    paths.reserve(shape.size());
    for (const std::vector<Vec3>& ring : shape) {
        if (!std::all_of(ring.begin(), ring.end(), usable))
            continue;
        Path path;
        path.reserve(ring.size());
        for (const Vec3& corner : ring)
            path.push_back(stepsOf(corner));
        paths.push_back(std::move(path));
    }
    return paths;
}

GroundShape shapeOf(const Paths& paths) {
    GroundShape shape;
    shape.reserve(paths.size());
    for (const Path& path : paths) {
        std::vector<Vec3> ring;
        ring.reserve(path.size());
        for (const IntPoint& p : path)
            ring.push_back({static_cast<float>(p.X / steps), 0, static_cast<float>(p.Y / steps)});
        shape.push_back(std::move(ring));
    }
    return shape;
}

Paths united(const Paths& paths) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    Paths result;
    clipper.Execute(ClipperLib::ctUnion, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

Paths offset(const Paths& paths, double delta) {
    ClipperLib::ClipperOffset offsetter;
    offsetter.AddPaths(paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    Paths result;
    offsetter.Execute(result, delta);
    return result;
}

// Triangles united a batch at a time: the inner edges of each batch are gone
// before the next union sees them, which keeps a closed mesh's thousands of
// faces over one another from crossing all at once.
constexpr std::size_t batch = 64;

} // namespace

GroundShape groundOfTriangles(const std::vector<std::array<Vec3, 3>>& triangles) {
    std::vector<Paths> layer;
    Paths pending;
    for (const std::array<Vec3, 3>& t : triangles) {
        if (!usable(t[0]) || !usable(t[1]) || !usable(t[2]))
            continue;
        Path path{stepsOf(t[0]), stepsOf(t[1]), stepsOf(t[2])};
        const double twiceArea =
            static_cast<double>(path[1].X - path[0].X) * (path[2].Y - path[0].Y) -
            static_cast<double>(path[2].X - path[0].X) * (path[1].Y - path[0].Y);
        if (twiceArea == 0)
            continue; // seen edge on
        // One winding for all, so that faces seen from below add to those seen from above.
        if (twiceArea < 0)
            std::swap(path[1], path[2]);
        pending.push_back(std::move(path));
        if (pending.size() == batch) {
            layer.push_back(united(pending));
            pending.clear();
        }
    }
    if (!pending.empty())
        layer.push_back(united(pending));
    // Unions of neighbouring batches, pairwise, until one is left.
    while (layer.size() > 1) {
        std::vector<Paths> next;
        for (std::size_t i = 0; i < layer.size(); i += 2) {
            if (i + 1 == layer.size()) {
                next.push_back(std::move(layer[i]));
                break;
            }
            Paths both = std::move(layer[i]);
            both.insert(both.end(), layer[i + 1].begin(), layer[i + 1].end());
            next.push_back(united(both));
        }
        layer = std::move(next);
    }
    if (layer.empty())
        return {};
    // Closed by a hair: slits left where neighbouring faces miss each other by a
    // rounding step are no empty ground.
    constexpr double hair = 20; // steps: two tenths of a millimetre
    return shapeOf(offset(offset(layer.front(), hair), -hair));
}

GroundShape sharedGround(const GroundShape& a, const GroundShape& b) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(pathsOf(a), ClipperLib::ptSubject, true);
    clipper.AddPaths(pathsOf(b), ClipperLib::ptClip, true);
    Paths result;
    clipper.Execute(ClipperLib::ctIntersection, result, ClipperLib::pftNonZero,
                    ClipperLib::pftNonZero);
    return shapeOf(result);
}

GroundShape offsetGround(const GroundShape& shape, float distance) {
    return shapeOf(offset(pathsOf(shape), distance * steps));
}

double groundArea(const GroundShape& shape) {
    double area = 0;
    for (const Path& path : pathsOf(shape))
        area += ClipperLib::Area(path);
    return std::abs(area) / (steps * steps);
}
