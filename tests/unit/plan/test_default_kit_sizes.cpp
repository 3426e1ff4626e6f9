#include "PlanFixture.h"

#include "model/Units.h"
#include "shapes/EngineSolids.h"
#include "shapes/MeshVertices.h"
#include "shapes/SolidTurns.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Scene lengths of one foot at the bunkers' scale.
const float foot = feet().scale * fieldSpace::sceneScale;
constexpr float unknown = 0; // an estimate: no published figure to hold the model to
constexpr float metre = 1 / 0.3048f;

// The tournament set's published sizes (feet): footprints measured on 150 x 120 ft
// layouts, heights from sellers' listings (a range where listings disagree).
struct Published {
    const char* model;
    float longSide, shortSide, lowestHeight, highestHeight;
};
const Published tournamentSet[] = {
    {"MiniDorito", 5.2f, 4.5f, 5.0f, 5.0f},
    {"Dorito", 6.7f, 6.1f, 6.0f, 6.9f},
    {"Tree", 3.6f, 3.6f, unknown, unknown},
    {"Can", 4.2f, 4.1f, 1.6f * metre, 1.6f * metre},
    {"Cake", 4.2f, 4.1f, 3.3f, 3.3f},
    {"TallCake", unknown, unknown, unknown, unknown},
    {"Brick", 8.0f, 3.5f, unknown, unknown},
    {"GiantBrick", 10.5f, 5.0f, unknown, unknown},
    {"MiniW", 7.1f, 2.0f, unknown, unknown},
    {"X", 11.3f, 11.1f, unknown, unknown},
    {"Temple", 4.8f, 4.7f, 1.5f * metre, 1.5f * metre},
    {"MayaTemple", 5.0f, 5.0f, 2.5f * metre, 2.5f * metre},
    {"Wedge", unknown, unknown, unknown, unknown},
    {"GiantWing", unknown, unknown, unknown, unknown},
    {"Snake", 9.7f, 1.5f, 2.5f, 2.5f},
};

// Within 5 % of the published figure, or of the range's ends.
void expectSize(const char* what, float measured, float lowest, float highest) {
    if (lowest == unknown)
        return;
    EXPECT_GE(measured, lowest * 0.95f) << what;
    EXPECT_LE(measured, highest * 1.05f) << what;
}

TEST(DefaultKit, EachFamilyStandsAtItsPublishedSize) {
    defaultKitFootprints(); // the engine and its kits
    for (const Published& p : tournamentSet) {
        const std::string mesh = std::string(p.model) + ".mesh";
        const Ogre::MeshPtr model = loadModel(mesh, HeadlessKits::group());
        ASSERT_TRUE(model) << mesh;
        const auto bounds = vertexBoundsOf(*model);
        ASSERT_TRUE(bounds) << mesh;
        const auto& [low, high] = *bounds;
        // The long side lies along X.
        EXPECT_GE(high.x - low.x, high.z - low.z) << mesh;
        expectSize((mesh + " long").c_str(), (high.x - low.x) / foot, p.longSide, p.longSide);
        expectSize((mesh + " short").c_str(), (high.z - low.z) / foot, p.shortSide, p.shortSide);
        expectSize((mesh + " height").c_str(), (high.y - low.y) / foot, p.lowestHeight,
                   p.highestHeight);
        EXPECT_NEAR(low.y, 0, 1e-3) << mesh << " stands on the ground";
    }
}

// Whether any triangle, seen from above, covers the ground point (x, z).
bool covered(const std::vector<Triangle>& triangles, float x, float z) {
    const auto side = [&](const Vec3& a, const Vec3& b) {
        return (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
    };
    for (const Triangle& t : triangles) {
        const float ab = side(t.a, t.b), bc = side(t.b, t.c), ca = side(t.c, t.a);
        if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0))
            if (ab != 0 || bc != 0 || ca != 0)
                return true;
    }
    return false;
}

// The plus is 11.3 by 11.1 ft with arms 4 ft wide: a point 3.5 ft along both axes
// lies inside its convex hull but between two arms.
TEST(DefaultKit, TheGiantPlusLeavesTheGroundBetweenItsArmsEmpty) {
    defaultKitFootprints();
    EngineSolids solids(HeadlessKits::group());
    const std::vector<Triangle>* plus = solids.triangles("X.mesh");
    ASSERT_NE(plus, nullptr);
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f}) {
            EXPECT_FALSE(covered(*plus, sx * 3.5f * foot, sz * 3.5f * foot)) << sx << " " << sz;
            // Its arms and its middle are solid.
            EXPECT_TRUE(covered(*plus, sx * 5 * foot, 0)) << sx;
            EXPECT_TRUE(covered(*plus, 0, sz * 5 * foot)) << sz;
            EXPECT_TRUE(covered(*plus, sx * 1.5f * foot, sz * 1.5f * foot)) << sx << " " << sz;
        }
}

// The turns that leave each model looking the same, as a player sees them: round
// models any turn, the square tiers and the plus a quarter, the small dorito (a
// triangle of equal sides) a third, long ones and the ridge roof a half, the
// medium dorito, the wings and the W (an M turned) none.
TEST(DefaultKit, EachModelLooksTheSameAfterItsOwnTurns) {
    defaultKitFootprints();
    const std::pair<const char*, double> turns[] = {
        {"MiniDorito", 120}, {"Dorito", 360},    {"Tree", 0},     {"Can", 0},
        {"Cake", 0},         {"TallCake", 0},    {"Brick", 180},  {"GiantBrick", 180},
        {"MiniW", 360},      {"X", 90},          {"Temple", 180}, {"MayaTemple", 90},
        {"Wedge", 360},      {"GiantWing", 360}, {"Snake", 180}};
    Layout layout;
    for (const auto& [model, turn] : turns)
        layout.place(std::string(model) + ".mesh", {});
    EngineSolids solids(HeadlessKits::group());
    const ModelTurns found = modelTurnsOf(layout, solids);
    for (const auto& [model, turn] : turns) {
        const auto it = found.find(std::string(model) + ".mesh");
        ASSERT_NE(it, found.end()) << model;
        EXPECT_EQ(it->second, turn) << model;
    }
}

} // namespace
