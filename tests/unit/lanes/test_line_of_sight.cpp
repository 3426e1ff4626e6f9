#include "lanes/LineOfSight.h"

#include "BoxModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SolidBunker box(BunkerId id, float x, float z, float halfX, float halfZ, float height,
                float heading = 0) {
    return solidBunker(
        id, placedTriangles(boxModel(halfX, halfZ, height), {{x, 0, z}, yawRotation(heading)}));
}

constexpr float eye = 1.5f;
constexpr float quarterTurn = 1.5707963f;

// A box 4 by 4 and 3 high about the field's centre; lanes along x at eye height meet its
// near face x = 1248.
const SolidBunker tall = box(7, 1250, 1250, 2, 2, 3);

TEST(LineOfSight, LanesPastOneBox) {
    const struct {
        const char* name;
        Vec3 from, to;
        bool blocked;
        float at;
    } cases[] = {
        // Through the middle of the near face, where its two triangles meet.
        {"through the middle", {1240, eye, 1250}, {1260, eye, 1250}, true, 0.4f},
        {"the other way", {1260, eye, 1250}, {1240, eye, 1250}, true, 0.4f},
        {"near its foot", {1240, 0.01f, 1251.9f}, {1260, 0.01f, 1251.9f}, true, 0.4f},
        {"beside it", {1240, eye, 1252.5f}, {1260, eye, 1252.5f}, false, 1},
        {"stopping short of it", {1240, eye, 1250}, {1247.9f, eye, 1250}, false, 1},
        {"to a point on its face", {1240, eye, 1250}, {1248, eye, 1250}, false, 1},
        {"to a point inside it", {1240, eye, 1250}, {1250, eye, 1250}, true, 0.8f},
        // Grazes: the lane touches the solid but never runs inside it.
        {"along the top face", {1240, 3, 1250}, {1260, 3, 1250}, false, 1},
        {"along a side face", {1240, eye, 1252}, {1260, eye, 1252}, false, 1},
        {"touching a vertical edge", {1248, eye, 1256}, {1256, eye, 1248}, false, 1},
        {"over the near top edge", {1244, 1, 1250}, {1252, 5, 1250}, false, 1},
        {"on a top corner", {1244, 1, 1244}, {1252, 5, 1252}, false, 1},
        // Just below the same edge, it enters the near face and leaves by the top.
        {"under the near top edge", {1244, 0.9f, 1250}, {1252, 4.9f, 1250}, true, 0.5f},
        // Standing in the footprint (on its back face, or inside): the box does not hide him.
        {"from its back face away", {1252, eye, 1250}, {1260, eye, 1250}, false, 1},
        {"from its back face through it", {1252, eye, 1250}, {1240, eye, 1250}, false, 1},
        {"from inside", {1250, eye, 1250}, {1240, eye, 1250}, false, 1},
        {"zero length", {1240, eye, 1250}, {1240, eye, 1250}, false, 1},
    };
    for (const auto& c : cases) {
        const LaneTrace trace = traceLane(c.from, c.to, {tall});
        EXPECT_EQ(trace.blocked, c.blocked) << c.name;
        EXPECT_NEAR(trace.blockedAt, c.at, 1e-4) << c.name;
        EXPECT_EQ(trace.blocker, c.blocked ? tall.id : 0) << c.name;
    }
}

TEST(LineOfSight, TheNearestOfSeveralBunkersBlocks) {
    // Lanes from the back line at x = 800 to x = 1700 at eye height, 900 long.
    const Vec3 start{800, eye, 1250};
    const Vec3 end{1700, eye, 1250};
    const struct {
        const char* name;
        std::vector<SolidBunker> bunkers;
        float at; // 1 when clear
        BunkerId blocker;
    } cases[] = {
        {"none", {}, 1, 0},
        {"one at the centre", {box(1, 1250, 1250, 2, 2, 3)}, 448.f / 900, 1},
        {"lower than the eye", {box(1, 1250, 1250, 2, 2, 1.2f)}, 1, 0},
        // Listed far first: the nearer one still blocks, at its near face.
        {"two on the line",
         {box(1, 1400, 1250, 2, 2, 3), box(2, 1100, 1250, 5, 5, 3)},
         295.f / 900,
         2},
        {"the nearer one low",
         {box(1, 1400, 1250, 2, 2, 3), box(2, 1100, 1250, 5, 5, 1)},
         598.f / 900,
         1},
        {"both off the line", {box(1, 1400, 1260, 2, 2, 3), box(2, 1100, 1240, 5, 4, 3)}, 1, 0},
    };
    for (const auto& c : cases) {
        const LaneTrace trace = traceLane(start, end, c.bunkers);
        EXPECT_EQ(trace.blocked, c.at < 1) << c.name;
        EXPECT_NEAR(trace.blockedAt, c.at, 1e-5) << c.name;
        EXPECT_EQ(trace.blocker, c.blocker) << c.name;
    }
}

TEST(LineOfSight, ATurnedBunkerBlocksWhereItsTurnedFacesStand) {
    // A wall 12 long along x and 1 thick, turned a quarter: it now runs along z, over
    // x 1249.5..1250.5 and z 1244..1256.
    const SolidBunker wall = box(3, 1250, 1250, 6, 0.5f, 3, quarterTurn);
    EXPECT_NEAR(wall.min.x, 1249.5f, 1e-3);
    EXPECT_NEAR(wall.max.x, 1250.5f, 1e-3);
    EXPECT_NEAR(wall.min.z, 1244, 1e-3);
    EXPECT_NEAR(wall.max.z, 1256, 1e-3);
    EXPECT_EQ(wall.min.y, 0);
    EXPECT_EQ(wall.max.y, 3);

    const struct {
        const char* name;
        Vec3 from, to;
        float at;
    } cases[] = {
        {"across where it now stands", {1240, eye, 1254}, {1260, eye, 1254}, 9.5f / 20},
        {"along where it stood", {1254, eye, 1240}, {1254, eye, 1260}, 1},
        {"across its turned end", {1240, eye, 1256.5f}, {1260, eye, 1256.5f}, 1},
        // At 30 degrees to its face: enters at x = 1249.5, z = 1250 + 9.5 tan 30.
        {"slanting", {1240, eye, 1250}, {1260, eye, 1250 + 20 * 0.5773503f}, 9.5f / 20},
    };
    for (const auto& c : cases) {
        const LaneTrace trace = traceLane(c.from, c.to, {wall});
        EXPECT_EQ(trace.blocked, c.at < 1) << c.name;
        EXPECT_NEAR(trace.blockedAt, c.at, 1e-4) << c.name;
    }
}

// A file may keep a quaternion of any length: the bunker stands as the scene
// turns it, no larger.
TEST(LineOfSight, AQuaternionOfAnyLengthTurnsTheBunkerWithoutGrowingIt) {
    const Quat unit = yawRotation(0.5f);
    const Quat longer{unit.w * 1000, unit.x * 1000, unit.y * 1000, unit.z * 1000};
    const std::vector<Triangle> model = boxModel(6, 0.5f, 3);
    const std::vector<Triangle> turned = placedTriangles(model, {{1250, 0, 1250}, unit});
    const std::vector<Triangle> same = placedTriangles(model, {{1250, 0, 1250}, longer});
    ASSERT_EQ(turned.size(), same.size());
    for (std::size_t i = 0; i < turned.size(); ++i)
        for (const auto corner : {&Triangle::a, &Triangle::b, &Triangle::c}) {
            EXPECT_NEAR((same[i].*corner).x, (turned[i].*corner).x, 1e-3) << i;
            EXPECT_NEAR((same[i].*corner).y, (turned[i].*corner).y, 1e-3) << i;
            EXPECT_NEAR((same[i].*corner).z, (turned[i].*corner).z, 1e-3) << i;
        }
}

} // namespace
