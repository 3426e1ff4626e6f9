/*
 * Tests what the sheet knows of a model before anything is drawn: its outline from above, the
 * ground its triangles cover, its colour, code, family and kit. The pure geometry and unit tests
 * use points and scales given here, while the EngineFootprints tests share the one staged kit that
 * defaultKitFootprints() loads on first use. The two boundsOf helpers reduce an outline or a set
 * of rings to a box, so that both can be held against each other.
 */
#include "PlanFixture.h"

#include "plan/SheetFrame.h"

#include "model/GroundShape.h"
#include "model/Units.h"

#include <OgreResourceGroupManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Starts inside out, so that the first point sets all four sides; without points it stays inside
// out.
struct Bounds {
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
};
Bounds boundsOf(const std::vector<Vec3>& points) {
    Bounds b;
    for (const Vec3& p : points) {
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minZ = std::min(b.minZ, p.z);
        b.maxZ = std::max(b.maxZ, p.z);
    }
    return b;
}

// Height plays no part: points that differ only in y fall on one corner, and repeats, inner points
// and points along an edge are dropped.
TEST(OutlineFromAbove, KeepsOnlyTheCornersOfTheHull) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        std::size_t corners;
    };
    const Case cases[] = {
        {"square with inside points and repeats",
         {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, {1, 0, 1}, {0.5f, 3, 0.5f}, {2, 0, 0}},
         4},
        {"points on an edge are no corners", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 1}}, 3},
        {"a point above another counts once", {{0, 0, 0}, {0, 5, 0}, {1, 0, 0}}, 2},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outlineFromAbove(c.points).size(), c.corners) << c.name;
}

TEST(PlanUnit, NamesTheDialogsUnitsAndTheirLabelSteps) {
    // The scale is given by its bits and copied into the float, so the lookup gets exactly this
    // value and not a rounded decimal.
    const std::uint32_t meterBits = 0x41AEFA66u;
    float meters = 0;
    std::memcpy(&meters, &meterBits, sizeof meters);
    struct Case {
        float scale;
        const char* label;
        int step;
    };
    // The last scale matches none of the named units and gets the neutral label with a step of 5.
    for (const Case& c : {Case{20.0f, "yd", 5}, Case{meters, "m", 5}, Case{feet().scale, "ft", 10},
                          Case{7.5f, "units", 5}}) {
        EXPECT_EQ(planUnitFor(c.scale).label.toStdString(), c.label) << c.scale;
        EXPECT_EQ(planUnitFor(c.scale).labelStep, c.step) << c.scale;
    }
}

// The default kit's brick is 8 by 3.5 feet, its corners cut; bunkers stand at
// 0.3 on a field where a foot is two scene lengths.
TEST(EngineFootprints, ReadsTheModelsOutlineColourAndKitOnce) {
    EngineFootprints& footprints = defaultKitFootprints();
    const Footprint* brick = footprints.footprint("Brick.mesh");
    ASSERT_NE(brick, nullptr);
    // Four corners, each cut into two.
    EXPECT_EQ(brick->outline.size(), 8u);
    // At two scene lengths to the foot, 8 ft make 16, or 8 to either side of the model's origin;
    // 3.5 ft make 7, or 3.5 to either side.
    const Bounds b = boundsOf(brick->outline);
    EXPECT_NEAR(b.minX, -8, 1e-3);
    EXPECT_NEAR(b.maxX, 8, 1e-3);
    EXPECT_NEAR(b.minZ, -3.5, 1e-3);
    EXPECT_NEAR(b.maxZ, 3.5, 1e-3);
    // The kit's brick is (0.70, 0.30, 0.20), shaded by its faces' light.
    EXPECT_GT(brick->colour.red(), 2 * brick->colour.green());
    EXPECT_GT(brick->colour.green(), brick->colour.blue());
    EXPECT_EQ(brick->kitName, "default");
    EXPECT_EQ(brick->kitAuthor, "Tarvex kit builder");
    // The same address, not just equal contents: a second request must return the footprint
    // already made.
    EXPECT_EQ(footprints.footprint("Brick.mesh"), brick);

    // A round can outlines as a polygon of its 16 sides.
    const Footprint* can = footprints.footprint("Can.mesh");
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(can->outline.size(), 16u);
    EXPECT_NE(can->colour, brick->colour);
}

// Puts the corners of all rings together; holes do not matter to the outer bounds.
Bounds boundsOf(const GroundShape& shape) {
    std::vector<Vec3> corners;
    for (const std::vector<Vec3>& ring : shape)
        corners.insert(corners.end(), ring.begin(), ring.end());
    return boundsOf(corners);
}

// Whatever the kit's models are, the ground their triangles cover lies inside
// their convex outline and reaches its every side.
TEST(EngineFootprints, ReadsEachModelsTrueGroundFromItsTriangles) {
    EngineFootprints& footprints = defaultKitFootprints();
    const Ogre::StringVectorPtr meshes =
        Ogre::ResourceGroupManager::getSingleton().findResourceNames(HeadlessKits::group(),
                                                                     "*.mesh");
    // An empty list would let the loop below pass without checking a model.
    ASSERT_FALSE(meshes->empty());
    for (const std::string& mesh : *meshes) {
        const Footprint* footprint = footprints.footprint(mesh);
        ASSERT_NE(footprint, nullptr) << mesh;
        ASSERT_FALSE(footprint->ground.empty()) << mesh;
        const Bounds ground = boundsOf(footprint->ground), outline = boundsOf(footprint->outline);
        EXPECT_NEAR(ground.minX, outline.minX, 1e-3) << mesh;
        EXPECT_NEAR(ground.maxX, outline.maxX, 1e-3) << mesh;
        EXPECT_NEAR(ground.minZ, outline.minZ, 1e-3) << mesh;
        EXPECT_NEAR(ground.maxZ, outline.maxZ, 1e-3) << mesh;
        // Cutting the ground by the outline must take nothing away. Were a tenth of it outside,
        // the shared area would be 0.9 of the whole, far beyond the 0.1 % allowed for rounding.
        const double area = groundArea(footprint->ground);
        EXPECT_NEAR(groundArea(sharedGround(footprint->ground, {footprint->outline})), area,
                    1e-3 * area)
            << mesh;
    }
}

// The default kit's bunker table names each of its models.
TEST(EngineFootprints, CarryTheirModelsCodeAndFamilyFromTheKitsTable) {
    // The families are in the table's own spelling, in lower case but for a name or a letter; the
    // sheet's legend raises the first letter.
    struct Case {
        const char* mesh;
        const char* code;
        const char* family;
    };
    const Case cases[] = {
        {"MiniDorito.mesh", "SD", "small dorito"},
        {"Dorito.mesh", "MD", "medium dorito"},
        {"Tree.mesh", "Tr", "tree"},
        {"Can.mesh", "C", "cylinder"},
        {"Cake.mesh", "Ck", "cake"},
        {"TallCake.mesh", "TCK", "tall cake"},
        {"Brick.mesh", "Br", "brick"},
        {"GiantBrick.mesh", "GB", "giant brick"},
        {"MiniW.mesh", "MW", "mini-W"},
        {"X.mesh", "GP", "giant plus"},
        {"Temple.mesh", "T", "temple"},
        {"MayaTemple.mesh", "MT", "Maya temple"},
        {"Wedge.mesh", "Wg", "wing"},
        {"GiantWing.mesh", "GW", "giant wing"},
        {"Snake.mesh", "SB", "snake beam"},
    };
    for (const Case& c : cases) {
        const Footprint* footprint = defaultKitFootprints().footprint(c.mesh);
        ASSERT_NE(footprint, nullptr) << c.mesh;
        EXPECT_EQ(footprint->code, c.code) << c.mesh;
        EXPECT_EQ(footprint->family, c.family) << c.mesh;
    }
}

// An unknown name is an ordinary answer, null, which lets a sheet go on and list the model as
// missing.
TEST(EngineFootprints, HasNoneForAModelThatNoKitHas) {
    EngineFootprints& footprints = defaultKitFootprints();
    for (const char* name : {"Nope.mesh", "", "info.txt"})
        EXPECT_EQ(footprints.footprint(name), nullptr) << name;
}

} // namespace
