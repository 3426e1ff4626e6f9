#include "model/OutlineGap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Outline = std::vector<Vec3>;

// Corners on the ground, counter-clockwise seen from above.
Outline box(float x0, float z0, float x1, float z1) {
    return {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
}

// A U open towards +z: 6 wide and deep, its notch 2 wide and 4 deep.
const Outline cup{{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {4, 0, 6},
                  {4, 0, 2}, {2, 0, 2}, {2, 0, 6}, {0, 0, 6}};

TEST(OutlineGap, ShortestDistanceBetweenOutlines) {
    const struct {
        const char* name;
        Outline a, b;
        double distance;
    } cases[] = {
        {"apart side by side", box(0, 0, 2, 2), box(5, 0, 7, 2), 3},
        {"apart corner to corner", box(0, 0, 1, 1), box(4, 5, 5, 6), 5},
        {"a corner towards a side", {{0, 0, 0}, {2, 0, 0}, {1, 0, 1}}, box(-3, 3, 5, 5), 2},
        {"turned corner towards a side",
         {{0, 0, 2}, {2, 0, 0}, {4, 0, 2}, {2, 0, 4}},
         box(6, -5, 8, 9),
         2},
        {"touching along a side", box(0, 0, 2, 2), box(2, 1, 4, 3), 0},
        {"touching at a corner", box(0, 0, 1, 1), box(1, 1, 2, 2), 0},
        {"overlapping", box(0, 0, 2, 2), box(1, 1, 3, 3), 0},
        {"crossing without a corner inside", box(0, 2, 10, 4), box(4, 0, 6, 10), 0},
        {"one inside the other", box(0, 0, 10, 10), box(4, 4, 6, 6), 0},
        // Its hull would hold the box: the notch's walls are half a length away.
        {"in a concave notch", cup, box(2.5f, 4, 3.5f, 5), 0.5},
        {"over a concave notch, to its corners", cup, box(2.5f, 7, 3.5f, 8), std::sqrt(1.25)},
        {"reaching into a concave notch", cup, box(2.5f, 1, 3.5f, 8), 0},
        {"a single point", {{3, 0, 0}}, box(0, 4, 6, 6), 4},
    };
    for (const auto& c : cases)
        for (const bool swapped : {false, true}) {
            const Outline& a = swapped ? c.b : c.a;
            const Outline& b = swapped ? c.a : c.b;
            const auto gap = outlineGap(a, b);
            ASSERT_TRUE(gap) << c.name;
            EXPECT_NEAR(gap->distance, c.distance, 1e-6) << c.name << (swapped ? ", swapped" : "");
            // Its ends are where it says, as far apart as it says.
            EXPECT_NEAR(std::hypot(gap->to.x - gap->from.x, gap->to.z - gap->from.z), c.distance,
                        1e-5)
                << c.name;
        }
}

TEST(OutlineGap, EndsLieOnTheirOwnOutlines) {
    // Side by side, the way runs straight across the facing sides.
    const auto apart = outlineGap(box(0, 0, 2, 2), box(5, 1, 7, 5));
    ASSERT_TRUE(apart);
    EXPECT_FLOAT_EQ(apart->from.x, 2);
    EXPECT_FLOAT_EQ(apart->to.x, 5);
    EXPECT_GE(apart->from.z, 1);
    EXPECT_LE(apart->from.z, 2);
    EXPECT_FLOAT_EQ(apart->to.z, apart->from.z);
    // Inside: both ends at a point of the inner outline.
    const auto inside = outlineGap(box(0, 0, 10, 10), box(4, 4, 6, 6));
    ASSERT_TRUE(inside);
    EXPECT_TRUE(inside->from == inside->to);
    EXPECT_GE(inside->from.x, 4);
    EXPECT_LE(inside->from.x, 6);
    // Heights do not count: outlines are seen from above.
    const auto high = outlineGap({{0, 9, 0}}, {{3, 0, 4}});
    ASSERT_TRUE(high);
    EXPECT_DOUBLE_EQ(high->distance, 5);
}

TEST(OutlineGap, NoneWithoutCorners) {
    EXPECT_FALSE(outlineGap({}, box(0, 0, 1, 1)));
    EXPECT_FALSE(outlineGap(box(0, 0, 1, 1), {}));
}

} // namespace
