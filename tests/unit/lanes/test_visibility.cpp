#include "lanes/Visibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float eyeHeight = 1.5f;
constexpr double pi = 3.14159265358979323846;
const GroundRect field{1200, 1220, 1300, 1280};

// A rectangle standing about (x, z), turned by `heading` about its centre.
SightBlock boxBlock(float x, float z, float halfX, float halfZ, float height, float heading = 0) {
    SightBlock block{{}, height};
    for (const Vec3& corner : {Vec3{-halfX, 0, -halfZ}, Vec3{halfX, 0, -halfZ},
                               Vec3{halfX, 0, halfZ}, Vec3{-halfX, 0, halfZ}})
        block.outline.push_back(turnedAbout({x + corner.x, 0, z + corner.z}, {x, 0, z}, heading));
    return block;
}

// --- The seen ground worked out independently, one ray per point. ---

// How far `p` stands inside the convex outline's edge i (negative outside), either winding.
double insideEdge(const std::vector<Vec3>& outline, std::size_t i, double px, double pz) {
    double area = 0;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const Vec3& a = outline[k];
        const Vec3& b = outline[(k + 1) % outline.size()];
        area += a.x * b.z - b.x * a.z;
    }
    const Vec3& a = outline[i];
    const Vec3& b = outline[(i + 1) % outline.size()];
    const double ex = b.x - a.x, ez = b.z - a.z;
    const double side = (ex * (pz - a.z) - ez * (px - a.x)) / std::hypot(ex, ez);
    return area > 0 ? side : -side;
}

bool holds(const SightBlock& block, double x, double z) {
    for (std::size_t i = 0; i < block.outline.size(); ++i)
        if (insideEdge(block.outline, i, x, z) < -1e-4)
            return false;
    return true;
}

// Whether the segment from the eye to `p` runs through the outline's interior: clipped to the
// outline, the middle of what remains lies strictly inside.
bool crossesInterior(const SightBlock& block, const Vec3& eye, double px, double pz) {
    double enter = 0, leave = 1;
    const std::size_t n = block.outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double atEye = insideEdge(block.outline, i, eye.x, eye.z);
        const double change = insideEdge(block.outline, i, px, pz) - atEye;
        if (change == 0) {
            if (atEye < 0)
                return false;
            continue;
        }
        const double t = -atEye / change;
        if (change > 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter >= leave)
        return false;
    const double m = (enter + leave) / 2;
    const double mx = eye.x + m * (px - eye.x), mz = eye.z + m * (pz - eye.z);
    for (std::size_t i = 0; i < n; ++i)
        if (insideEdge(block.outline, i, mx, mz) <= 1e-9)
            return false;
    return true;
}

bool seenByRay(const Vec3& eye, double x, double z, const std::vector<SightBlock>& blocks) {
    for (const SightBlock& block : blocks)
        if (block.height > eyeHeight && !holds(block, eye.x, eye.z) &&
            crossesInterior(block, eye, x, z))
            return false;
    return true;
}

// --- Reading the polygon. ---

bool insidePolygon(const std::vector<Vec3>& polygon, double x, double z) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec3& a = polygon[i];
        const Vec3& b = polygon[j];
        if ((a.z > z) != (b.z > z) && x < a.x + (z - a.z) * (b.x - a.x) / (b.z - a.z))
            inside = !inside;
    }
    return inside;
}

double distanceToBoundary(const std::vector<Vec3>& polygon, double x, double z) {
    double nearest = 1e30;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec3& a = polygon[i];
        const Vec3& b = polygon[(i + 1) % polygon.size()];
        const double ex = b.x - a.x, ez = b.z - a.z;
        const double lengthSquared = ex * ex + ez * ez;
        const double t =
            lengthSquared == 0
                ? 0
                : std::clamp(((x - a.x) * ex + (z - a.z) * ez) / lengthSquared, 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(x - a.x - t * ex, z - a.z - t * ez));
    }
    return nearest;
}

// The turn about the eye from `p` to `q`, positive in the sense of yawRotation and turnedAbout
// (+x towards -z).
double turnAbout(const Vec3& eye, const Vec3& p, const Vec3& q) {
    const double ax = p.x - eye.x, az = p.z - eye.z, bx = q.x - eye.x, bz = q.z - eye.z;
    return std::atan2(az * bx - ax * bz, ax * bx + az * bz);
}

TEST(Visibility, SeenGroundMatchesARayToEveryPoint) {
    const SightBlock tallBox = boxBlock(1255, 1250, 2, 2, 3);
    const SightBlock turnedWall = boxBlock(1235, 1262, 6, 1, 2, 0.5236f);
    const SightBlock smallBox = boxBlock(1245, 1235, 1.5f, 1.5f, 2);
    const SightBlock lowBox = boxBlock(1230, 1245, 3, 3, 1);
    const SightBlock eyeHighBox = boxBlock(1250, 1240, 3, 3, eyeHeight);
    const std::vector<SightBlock> three{tallBox, turnedWall, smallBox, lowBox};
    // Near edges that cross: two walls set as an X, a box over the tall box's corner, a wall
    // over the far end line.
    const std::vector<SightBlock> overlapping{
        boxBlock(1265, 1250, 8, 0.5f, 3, 0.6f), boxBlock(1265, 1250, 8, 0.5f, 3, -0.6f),
        boxBlock(1255, 1270, 2, 2, 3), boxBlock(1253.5f, 1268.5f, 2, 2, 3, 0.3f),
        boxBlock(1300, 1230, 6, 0.5f, 3, 0.4f)};

    const struct {
        const char* name;
        Vec3 eye;
        std::vector<SightBlock> blocks;
        double turn; // about the eye, along the polygon, leaving out corners at the eye
        bool shaded; // whether some ground is hidden
    } cases[] = {
        {"among three boxes and a low one", {1240, 0, 1250}, three, 2 * pi, true},
        {"overlapping outlines", {1240, 0, 1250}, overlapping, 2 * pi, true},
        {"on the back line", {1200, 0, 1250}, three, pi, true},
        {"in a corner", {1200, 0, 1280}, three, pi / 2, true},
        {"inside the tall box", {1255.5f, 0, 1250.5f}, three, 2 * pi, true},
        {"on the tall box's edge", {1253, 0, 1250}, three, 2 * pi, true},
        {"low blocks only", {1240, 0, 1250}, {lowBox, eyeHighBox}, 2 * pi, false},
    };
    // Points this close to the polygon's boundary may fall either way: the boundary runs
    // through them (shadow edges are rays through corners) and its corners are floats.
    constexpr double boundaryTolerance = 1e-2;
    for (const auto& c : cases) {
        const std::vector<Vec3> seen = visibleGround(c.eye, eyeHeight, c.blocks, field);
        ASSERT_GE(seen.size(), 3u) << c.name;

        double turn = 0;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const Vec3& p = seen[i];
            const Vec3& q = seen[(i + 1) % seen.size()];
            EXPECT_TRUE(p.x >= field.minX - 1e-3 && p.x <= field.maxX + 1e-3 &&
                        p.z >= field.minZ - 1e-3 && p.z <= field.maxZ + 1e-3)
                << c.name << ": corner " << i << " off the field";
            if (std::hypot(p.x - c.eye.x, p.z - c.eye.z) < 1e-3 ||
                std::hypot(q.x - c.eye.x, q.z - c.eye.z) < 1e-3)
                continue;
            const double step = turnAbout(c.eye, p, q);
            // Corners are floats near 1250: a jump along one ray may seem to turn back a little.
            EXPECT_GE(step, -1e-4) << c.name << ": corner " << i << " turns back";
            turn += step;
        }
        EXPECT_NEAR(turn, c.turn, 1e-4) << c.name;

        int disagreements = 0, hidden = 0;
        for (double x = field.minX + 0.25; x < field.maxX; x += 0.5)
            for (double z = field.minZ + 0.25; z < field.maxZ; z += 0.5) {
                const bool byRay = seenByRay(c.eye, x, z, c.blocks);
                hidden += !byRay;
                if (byRay != insidePolygon(seen, x, z) &&
                    distanceToBoundary(seen, x, z) > boundaryTolerance)
                    ++disagreements;
            }
        EXPECT_EQ(disagreements, 0) << c.name;
        EXPECT_EQ(hidden > 0, c.shaded) << c.name << ": " << hidden << " points hidden";
    }
}

TEST(Visibility, AnEmptyFieldIsSeenWhole) {
    const std::vector<Vec3> seen = visibleGround({1240, 0, 1250}, eyeHeight, {}, field);
    // Counter-clockwise seen from above: from +x towards -z.
    const std::vector<Vec3> corners{{field.maxX, 0, field.minZ},
                                    {field.minX, 0, field.minZ},
                                    {field.minX, 0, field.maxZ},
                                    {field.maxX, 0, field.maxZ}};
    ASSERT_EQ(seen.size(), corners.size());
    std::vector<Vec3> fromFirst = seen;
    const auto first = std::find(fromFirst.begin(), fromFirst.end(), corners[0]);
    ASSERT_NE(first, fromFirst.end());
    std::rotate(fromFirst.begin(), first, fromFirst.end());
    for (std::size_t i = 0; i < corners.size(); ++i)
        EXPECT_EQ(fromFirst[i], corners[i]) << "corner " << i;
}

TEST(Visibility, AnEyeOffTheFieldSeesNoField) {
    const std::vector<SightBlock> none;
    for (const Vec3& eye : {Vec3{1199.9f, 0, 1250}, Vec3{1310, 0, 1290}, Vec3{1250, 0, 1219}})
        EXPECT_TRUE(visibleGround(eye, eyeHeight, none, field).empty()) << eye.x << ", " << eye.z;
}

} // namespace
