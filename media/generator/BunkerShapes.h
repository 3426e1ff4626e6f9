#pragma once

#include <OgreVector.h>

#include <functional>
#include <vector>

// Solids built from triangles, in feet, for the default kit's bunkers. Each
// triangle knows whether it wears the bunker's detail colour (a band, a seam,
// an end cap) rather than its body colour.
namespace bunkerShapes {

using Ogre::Vector2;
using Ogre::Vector3;

struct Triangle {
    Vector3 a, b, c;
    bool detail = false;
};

// A footprint seen from above: (x, z) points in feet, counter-clockwise.
using Polygon = std::vector<Vector2>;

// One horizontal slice of a lofted solid, and whether the side between it and
// the next ring up wears the detail colour.
struct Ring {
    Polygon outline;
    float y;
    bool detailAbove = false;
};

class Shape {
public:
    // Rings of the same number of points, from the ground up, joined by their
    // sides and closed at the top by a fan from its centre: the top ring must
    // be seen whole from its centre (true of the plus and the other footprints
    // here). No solid is closed underneath: bunkers stand on the ground, and the
    // triangles saved there are drawn in every frame.
    void loft(const std::vector<Ring>& rings, bool detailTop);
    // An open-bottomed wall of `thickness` along a path in plan, its top at `height(t)` for t
    // from 0 (first point) to 1 (last point).
    void wall(const std::vector<Vector2>& path, float thickness,
              const std::function<float(float)>& height, float detailFrom);
    // A profile across Z (z, y) extruded along X, its two ends wearing the detail
    // colour and its side on the ground left out; the profile must be convex.
    void extrudeAlongX(const std::vector<Vector2>& profile, float length, float detailFrom);

    // Scales the solid about its origin and stands it on the ground so that its
    // box is exactly long (X) × short (Z) × height (Y); the origin stays where
    // the bunker's position is (its plan's centre).
    // Gives the detail colour to the triangles whose centre is `where`.
    void paint(const std::function<bool(const Vector3& centre)>& where);

    void fitTo(float longSide, float shortSide, float height);

    const std::vector<Triangle>& triangles() const { return triangles_; }

private:
    void face(Vector3 a, Vector3 b, Vector3 c, const Vector3& outward, bool detail);
    void quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector3& outward, bool detail);

    std::vector<Triangle> triangles_;
};

// Footprints, centred on the origin (the middle of their box unless said).
Polygon ellipse(float longSide, float shortSide, int sides);
// A rectangle whose corners are cut by `corner` (a rounded look at few points).
Polygon roundedRectangle(float longSide, float shortSide, float corner);
// Two half circles joined by straight sides: a tube's plan.
Polygon stadium(float longSide, float shortSide, int pointsPerEnd);
// A triangle with its base along X and its point towards +Z, corners cut,
// centred on its centroid (where the kit's doritos have always stood).
Polygon roundedTriangle(float base, float depth, float corner);
// A plus of two arms `arm` wide.
Polygon plus(float longSide, float shortSide, float arm);

// The polygon shrunk towards its centre by `factor`.
Polygon scaled(const Polygon& polygon, float factor);

} // namespace bunkerShapes
