#include "model/FieldCoordinates.h"
#include "model/FootprintChecks.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A model 10 scene lengths square about its origin.
const std::vector<Vec3> square{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};

std::vector<Vec3> squareAt(float x, float z, float turnRadians = 0) {
    return placedOutline(square, {{x, 0, z}, yawRotation(turnRadians)});
}

TEST(FootprintChecks, OverlapOfPlacedOutlines) {
    const struct {
        const char* name;
        std::vector<Vec3> other;
        bool overlaps;
    } cases[] = {
        {"the same place", squareAt(0, 0), true},
        {"half over", squareAt(5, 3), true},
        {"edge to edge", squareAt(10, 0), false},
        {"apart", squareAt(10.5f, 0), false},
        // Turned 45 degrees, its corner reaches 7.07 from its centre: it bites
        // into a square 12 away along x, but not into one 12 away diagonally.
        {"turned corner into a side", squareAt(12, 0, 0.7853982f), true},
        {"turned corner past a corner", squareAt(12, 12, 0.7853982f), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outlinesOverlap(squareAt(0, 0), c.other), c.overlaps) << c.name;
        EXPECT_EQ(outlinesOverlap(c.other, squareAt(0, 0)), c.overlaps) << c.name << ", swapped";
    }
}

TEST(FootprintChecks, OffFieldAndOverlapWarningsOfALayout) {
    Layout layout; // 30 by 16 yards: 90 by 48 scene lengths about (1250, 1250)
    const FieldDimensions& d = layout.dimensions;
    const Vec3 corner = scenePointOf({15, 8}, d);
    const BunkerId inside = layout.place("box.mesh", {{1250, 0, 1250}, {}});
    const BunkerId onTop = layout.place("box.mesh", {{1254, 0, 1250}, {}});
    const BunkerId overCorner = layout.place("box.mesh", {{corner.x - 2, 0, corner.z - 2}, {}});
    const BunkerId atEdge = layout.place("box.mesh", {{corner.x - 5, 0, 1230}, {}});
    const BunkerId unknown = layout.place("nobody.mesh", {{corner.x, 0, corner.z}, {}});
    const std::map<std::string, std::vector<Vec3>> outlines{{"box.mesh", square}};
    const LayoutWarnings warnings = findWarnings(layout, [&](const std::string& mesh) {
        const auto found = outlines.find(mesh);
        return found == outlines.end() ? nullptr : &found->second;
    });
    EXPECT_EQ(warnings.offField, std::set<BunkerId>{overCorner});
    EXPECT_EQ(warnings.overlapping, (std::set<BunkerId>{inside, onTop}));
    EXPECT_FALSE(warnings.offField.count(atEdge)); // its edge on the sideline is on the field
    EXPECT_FALSE(warnings.offField.count(unknown));
}

} // namespace
