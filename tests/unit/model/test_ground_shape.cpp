#include "GroundMeshes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A unit square's top as two triangles, `flip` winding the second the other way.
Mesh squareTop(float x, float z, float side, bool flip = false) {
    const Vec3 a{x, 0, z}, b{x + side, 0, z}, c{x + side, 0, z + side}, d{x, 0, z + side};
    return {{a, b, c}, flip ? std::array<Vec3, 3>{a, d, c} : std::array<Vec3, 3>{a, c, d}};
}

Mesh joined(std::initializer_list<Mesh> parts) {
    Mesh all;
    for (const Mesh& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(GroundOfTriangles, UnitesTheShadowsOfAModelsTriangles) {
    const float m = meter();
    const Vec3 o{0, 0, 0}, x{1, 0, 0}, xx{2, 0, 0}, xz{1, 0, 1}, z{0, 0, 1}, up{0, 1, 0};
    const Vec3 hair{-0.0004f, 0, 0.0004f}; // across the diagonal
    struct Case {
        const char* name;
        Mesh mesh;
        double area;
        std::size_t rings;
    };
    const Case cases[] = {
        // Its convex outline would be an octagon of 11.18 m²; the notches are empty.
        {"a plus of two boxes through each other", plus(3.4f, 1.2f),
         (2 * 3.4 * 1.2 - 1.2 * 1.2) * m * m, 1},
        {"an open mesh wound both ways", squareTop(0, 0, 1, true), 1, 1},
        {"upright walls, a repeated corner, corners in a row",
         {{o, x, x + up}, {o, x + up, up}, {o, o, x}, {o, x, xx}},
         0,
         0},
        {"two squares apart", joined({squareTop(0, 0, 1), squareTop(3, 0, 1)}), 2, 2},
        // Faces of an imported mesh that miss each other across their diagonal by
        // less than a tenth of a millimetre are one piece of ground.
        {"faces a hair apart", {{o, x, xz}, {o + hair, xz + hair, z + hair}}, 1, 1},
        // A damaged model's corners that are no number, or far past any field, are left out.
        {"corners that are no number or far off",
         joined(
             {squareTop(0, 0, 1), {{o, x, Vec3{std::nanf(""), 0, 1}}, {o, x, Vec3{0, 0, 1e30f}}}}),
         1, 1},
    };
    for (const Case& c : cases) {
        const GroundShape ground = groundOfTriangles(c.mesh);
        EXPECT_NEAR(groundArea(ground), c.area, 1e-3 * (1 + c.area)) << c.name;
        EXPECT_EQ(ground.size(), c.rings) << c.name;
    }
}

TEST(GroundOfTriangles, KeepsTheHoleOfARing) {
    // Eight squares round a ninth of empty ground.
    Mesh bars;
    for (const Mesh& bar :
         {squareTop(0, 0, 1), squareTop(1, 0, 1), squareTop(2, 0, 1), squareTop(0, 1, 1),
          squareTop(2, 1, 1), squareTop(0, 2, 1), squareTop(1, 2, 1), squareTop(2, 2, 1)})
        bars.insert(bars.end(), bar.begin(), bar.end());
    const GroundShape ground = groundOfTriangles(bars);
    EXPECT_NEAR(groundArea(ground), 8, 1e-3);
    EXPECT_EQ(ground.size(), 2u); // the outer ring and the hole
    EXPECT_TRUE(sharedGround(ground, groundOfTriangles(squareTop(1.2f, 1.2f, 0.6f))).empty());
}

} // namespace
