/*
 * Builds bunker meshes as a plain list of coloured triangles, with Y up and the ground at zero.
 * The free functions make flat outlines, which the shape's methods stack into rings, raise along a
 * path or extrude; all of these end in one routine that fixes the winding and appends to the
 * shared triangle list. No face is made against the ground. Painting and fitting change only the
 * triangles already in the list, so they come after the drawing, and fitting changes the
 * coordinates that a painting test sees.
 */
#include "BunkerShapes.h"

#include <OgreMath.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace bunkerShapes {

namespace {

// The mean of the corner points, not the centre of area, so unevenly spaced points pull it to one
// side. The polygon must not be empty, as the sum is divided by its size.
Vector2 centreOf(const Polygon& polygon) {
    Vector2 centre = Vector2::ZERO;
    for (const Vector2& p : polygon)
        centre += p;
    return centre / static_cast<float>(polygon.size());
}

// Outlines lie on the ground plane: their second coordinate becomes Z, and the height is given
// apart.
Vector3 at(const Vector2& p, float y) {
    return {p.x, y, p.y};
}

// A wall's side is split so that a band at its foot and one at its top wear the
// detail colour, as league bunkers have seams there.
constexpr float wallBands[] = {0, 0.12f, 0.88f, 1};

} // namespace

// Callers may give the corners in either order, since only the sign of the normal against the
// outward direction counts, not that direction's length. For (0,0,0), (1,0,0), (0,0,1) the normal
// is (0,-1,0); with up as outward, b and c are swapped.
void Shape::face(Vector3 a, Vector3 b, Vector3 c, const Vector3& outward, bool detail) {
    const Vector3 normal = (b - a).crossProduct(c - a);
    if (normal.squaredLength() < 1e-12f)
        return; // a corner where two rings meet leaves nothing to draw
    if (normal.dotProduct(outward) < 0)
        std::swap(b, c);
    triangles_.push_back({a, b, c, detail});
}

// The corners must run round the edge, because the split is along the diagonal from a to c. Each
// half is tested and wound on its own, so a quad with two merged corners still yields one
// triangle.
void Shape::quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector3& outward, bool detail) {
    face(a, b, c, outward, detail);
    face(a, c, d, outward, detail);
}

// Needs at least one ring, and every ring must have as many points as the next, in the same order,
// since point i of one is joined to point i of the other. The colour of a side comes from its
// lower ring.
void Shape::loft(const std::vector<Ring>& rings, bool detailTop) {
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const Ring& low = rings[r];
        const Ring& high = rings[r + 1];
        const Vector2 lowCentre = centreOf(low.outline);
        const Vector2 highCentre = centreOf(high.outline);
        const std::size_t n = low.outline.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const Vector2 lowMiddle = (low.outline[i] + low.outline[j]) / 2 - lowCentre;
            const Vector2 highMiddle = (high.outline[i] + high.outline[j]) / 2 - highCentre;
            // The normal of the profile from this ring to the next: out and up as
            // the side leans in.
            const Vector2 radial = lowMiddle.normalisedCopy();
            // Going from radius 2 to radius 1 over a rise of 3 gives 3 outwards and 1 upwards. Two
            // rings at the same height leave only the upward part, which makes a flat tread when
            // the higher one is narrower.
            const Vector3 outward(radial.x * (high.y - low.y),
                                  lowMiddle.length() - highMiddle.length(),
                                  radial.y * (high.y - low.y));
            quad(at(low.outline[i], low.y), at(low.outline[j], low.y), at(high.outline[j], high.y),
                 at(high.outline[i], high.y), outward, low.detailAbove);
        }
    }
    const Ring& top = rings.back();
    const Vector3 centre = at(centreOf(top.outline), top.y);
    const std::size_t n = top.outline.size();
    // The cap is a fan from the centre, so the centre must see the whole outline; a cross meets
    // this although it is not convex.
    for (std::size_t i = 0; i < n; ++i)
        face(centre, at(top.outline[i], top.y), at(top.outline[(i + 1) % n], top.y),
             Vector3::UNIT_Y, detailTop);
}

// The path needs two or more points, with neighbours apart and no doubling straight back, or the
// directions used here vanish. The height function gets the point's index as a fraction from 0 to
// 1, not the distance travelled.
void Shape::wall(const std::vector<Vector2>& path, float thickness,
                 const std::function<float(float)>& height, float detailFrom) {
    const std::size_t n = path.size();
    std::vector<Vector2> outer, inner;
    std::vector<float> heights;
    for (std::size_t k = 0; k < n; ++k) {
        // At either end one of these differences is zero and stays zero when normalised, so the
        // direction there is that of the only segment.
        const Vector2 before = path[k] - path[k == 0 ? 0 : k - 1];
        const Vector2 after = path[k + 1 < n ? k + 1 : k] - path[k];
        const Vector2 along = (before.normalisedCopy() + after.normalisedCopy()).normalisedCopy();
        const Vector2 side(-along.y, along.x);
        // Mitred so that the wall keeps its thickness round the corner.
        const Vector2 segment = (k + 1 < n ? after : before).normalisedCopy();
        // This is the cosine of half the turn. At a right angle it is 0.707, so a wall 0.9 thick
        // is offset 0.64 instead of 0.45. The floor of 0.5 caps the offset at one full thickness,
        // which keeps very sharp corners from growing long spikes.
        const float mitre = std::max(0.5f, along.dotProduct(segment));
        outer.push_back(path[k] + side * (thickness / 2 / mitre));
        inner.push_back(path[k] - side * (thickness / 2 / mitre));
        heights.push_back(height(static_cast<float>(k) / static_cast<float>(n - 1)));
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const Vector2 segment = path[k + 1] - path[k];
        const Vector3 out(-segment.y, 0, segment.x);
        for (std::size_t band = 0; band + 1 < std::size(wallBands); ++band) {
            const float f0 = wallBands[band], f1 = wallBands[band + 1];
            // Only the middle band wears the body colour. Bands are fractions of the local height,
            // so at a height of 5 they change at 0.6 and 4.4 and slope along with the top.
            const bool detail = band != 1;
            quad(at(outer[k], heights[k] * f0), at(outer[k + 1], heights[k + 1] * f0),
                 at(outer[k + 1], heights[k + 1] * f1), at(outer[k], heights[k] * f1), out, detail);
            quad(at(inner[k], heights[k] * f0), at(inner[k + 1], heights[k + 1] * f0),
                 at(inner[k + 1], heights[k + 1] * f1), at(inner[k], heights[k] * f1), -out,
                 detail);
        }
        // The far end of the segment is compared: with seven points and 0.5, the last three
        // segments are in detail. A value of 0 selects all of them, and one of 1 or more selects
        // none.
        const bool topDetail = static_cast<float>(k + 1) / static_cast<float>(n - 1) > detailFrom;
        quad(at(outer[k], heights[k]), at(outer[k + 1], heights[k + 1]),
             at(inner[k + 1], heights[k + 1]), at(inner[k], heights[k]), Vector3::UNIT_Y,
             topDetail);
    }
    // The sides leave both ends open; these caps close them, facing away from the path.
    for (const std::size_t k : {std::size_t(0), n - 1}) {
        const Vector2 end = k == 0 ? path[0] - path[1] : path[n - 1] - path[n - 2];
        quad(at(outer[k], 0), at(inner[k], 0), at(inner[k], heights[k]), at(outer[k], heights[k]),
             at(end, 0), true);
    }
}

// The profile's first coordinate is Z and its second is height. It should be convex, because sides
// are turned away from its centre and the ends are fanned from its first point.
void Shape::extrudeAlongX(const std::vector<Vector2>& profile, float length, float detailFrom) {
    const float half = length / 2;
    const std::size_t n = profile.size();
    const Vector2 centre = centreOf(profile);
    const auto point = [](const Vector2& p, float x) { return Vector3(x, p.y, p.x); };
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2& p = profile[i];
        const Vector2& q = profile[(i + 1) % n];
        // The comparison is exact, so a profile must rest at precisely zero for its underside to
        // be left out.
        if (p.y == 0 && q.y == 0)
            continue; // the ground side
        const Vector2 middle = (p + q) / 2 - centre;
        // A side takes the detail colour only when its lower end reaches the limit: with the limit
        // at 0.85, a side from 0.88 to 1 does and one from 0.3 to 0.88 does not.
        quad(point(p, -half), point(p, half), point(q, half), point(q, -half),
             Vector3(0, middle.y, middle.x), std::min(p.y, q.y) >= detailFrom);
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        face(point(profile[0], half), point(profile[i], half), point(profile[i + 1], half),
             Vector3::UNIT_X, true);
        face(point(profile[0], -half), point(profile[i + 1], -half), point(profile[i], -half),
             Vector3::NEGATIVE_UNIT_X, true);
    }
}

// Tests the mean of each triangle's corners, so a triangle is coloured whole or not at all. It
// only adds the detail colour and never takes it away.
void Shape::paint(const std::function<bool(const Vector3& centre)>& where) {
    for (Triangle& t : triangles_)
        if (where((t.a + t.b + t.c) / 3))
            t.detail = true;
}

void Shape::fitTo(float longSide, float shortSide, float height) {
    constexpr float big = std::numeric_limits<float>::max();
    Vector3 low(big, big, big), high(-big, -big, -big);
    for (const Triangle& t : triangles_)
        for (const Vector3& p : {t.a, t.b, t.c}) {
            low.makeFloor(p);
            high.makeCeil(p);
        }
    const Vector3 size = high - low;
    // Each axis is stretched by itself, making up for outlines that fall short of their nominal
    // size. A triangle of base 6.7 with corners cut by 0.12 is drawn 5.896 long, so X is scaled by
    // about 1.136. The shape must have some extent on all three axes, as each is a divisor. Only
    // the height is shifted, to put the lowest point at zero; X and Z scale about the origin, so
    // an off-centre shape stays off centre.
    const Vector3 scale(longSide / size.x, height / size.y, shortSide / size.z);
    for (Triangle& t : triangles_)
        for (Vector3* p : {&t.a, &t.b, &t.c})
            *p = (*p - Vector3(0, low.y, 0)) * scale;
}

Polygon ellipse(float longSide, float shortSide, int sides) {
    Polygon points;
    // Points start on the positive X axis. Unless the number of sides is a multiple of four, none
    // lies at the full short side: ten sides reach only 0.951 of it.
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * Ogre::Math::PI * static_cast<float>(i) / static_cast<float>(sides);
        points.emplace_back(longSide / 2 * std::cos(angle), shortSide / 2 * std::sin(angle));
    }
    return points;
}

// The corners are cut straight, giving eight points. The cut must stay under half the shorter
// side, or neighbouring points pass each other.
Polygon roundedRectangle(float longSide, float shortSide, float corner) {
    const float x = longSide / 2, z = shortSide / 2;
    return {{x, -z + corner}, {x, z - corner},   {x - corner, z},   {-x + corner, z},
            {-x, z - corner}, {-x, -z + corner}, {-x + corner, -z}, {x - corner, -z}};
}

Polygon stadium(float longSide, float shortSide, int pointsPerEnd) {
    const float radius = shortSide / 2;
    const float straight = longSide / 2 - radius;
    Polygon points;
    // Each end has one point more than asked for, so 3 gives eight in all whatever the size, which
    // lets outlines of different widths be lofted together. Negating both coordinates turns the
    // second end half round, which keeps the points in order. The long side must be no less than
    // the short one.
    for (const float end : {1.0f, -1.0f})
        for (int i = 0; i <= pointsPerEnd; ++i) {
            const float angle = Ogre::Math::PI * (static_cast<float>(i) / pointsPerEnd - 0.5f);
            points.emplace_back(end * (straight + radius * std::cos(angle)),
                                end * radius * std::sin(angle));
        }
    return points;
}

Polygon roundedTriangle(float base, float depth, float corner) {
    // Depths of one third and two thirds put the triangle's centre on the origin. The corner value
    // is a fraction of each side, not a length, and must stay below 0.5 so that the two cuts on a
    // side do not cross.
    const Vector2 corners[] = {{base / 2, -depth / 3}, {0, 2 * depth / 3}, {-base / 2, -depth / 3}};
    Polygon points;
    for (int i = 0; i < 3; ++i) {
        const Vector2& c = corners[i];
        const Vector2& previous = corners[(i + 2) % 3];
        const Vector2& next = corners[(i + 1) % 3];
        points.push_back(c + (previous - c) * corner);
        points.push_back(c + (next - c) * corner);
    }
    return points;
}

// The arm must be narrower than both sides, otherwise the inner corners fall outside the ends.
Polygon plus(float longSide, float shortSide, float arm) {
    const float x = longSide / 2, z = shortSide / 2, a = arm / 2;
    return {{x, -a}, {x, a},   {a, a},   {a, z},   {-a, z}, {-a, a},
            {-x, a}, {-x, -a}, {-a, -a}, {-a, -z}, {a, -z}, {a, -a}};
}

// Shrinks about the outline's own centre and keeps the number and order of points, so the result
// can be lofted with the original.
Polygon scaled(const Polygon& polygon, float factor) {
    const Vector2 centre = centreOf(polygon);
    Polygon points;
    for (const Vector2& p : polygon)
        points.push_back(centre + (p - centre) * factor);
    return points;
}

} // namespace bunkerShapes
