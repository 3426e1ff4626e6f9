#include "PlanFixture.h"

#include "plan/BunkerNumbers.h"

#include <gtest/gtest.h>

namespace {

struct Spot {
    float along, across; // yards
};

struct NumberCase {
    const char* name;
    std::vector<Spot> spots;          // in the layout's order
    std::vector<std::size_t> numbers; // the number each is given
};

class BunkerNumbersTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(BunkerNumbersTest, RunByHalfThenFromTheBackLineForward) {
    Layout layout;
    for (const Spot& spot : GetParam().spots)
        place(layout, bunkerAt("Brick.mesh", spot.along, spot.across));
    EXPECT_EQ(bunkerNumbers(layout), GetParam().numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BunkerNumbersTest,
    ::testing::Values(
        NumberCase{"Empty", {}, {}},
        // Right half given first in the file; the left half still comes first.
        NumberCase{"LeftHalfFirst", {{10, 0}, {-10, 0}}, {2, 1}},
        // On the 50 between the halves; each half from its own back line.
        NumberCase{
            "FiftyBetweenHalves", {{-2, 0}, {0, 3}, {-12, 0}, {2, 0}, {12, 0}}, {2, 3, 1, 5, 4}},
        // One row across: from the top sideline down.
        NumberCase{"RowFromTheTop", {{-8, 4}, {-8, -4}, {-8, 0}}, {3, 1, 2}},
        // A mirrored layout numbers each half alike.
        NumberCase{"MirroredHalvesAlike", {{-12, -3}, {-5, 2}, {12, -3}, {5, 2}}, {1, 2, 3, 4}},
        // A hair apart by rounding is one row; the layout's order breaks the tie.
        NumberCase{"SameSpotByFileOrder", {{-6, 1.00001f}, {-6, 1}}, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
