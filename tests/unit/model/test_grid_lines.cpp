/*
 * Checks the grid drawn over the field: where its lines fall, which cells lie between them, what
 * the labels along the edges say and where they stand, and which labels survive when they crowd on
 * screen. Lines are counted outwards from the middle, and cells and labels are expected to agree
 * with them. Offsets are in field units, while label positions are scene coordinates about 1250.
 */
#include "model/GridLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float yard = 20.0f, foot = 20.0f / 3;

// Half the extent is divided by the step and the whole steps are laid out on both sides of 0: 75
// by 10 has 37.5 on each side, so three lines each way plus the middle. A zero step gives no
// lines, while a zero extent still gives the middle one.
TEST(GridLines, LinesCountOutwardsFromTheMiddleByTheStep) {
    const struct {
        std::uint32_t extent, step;
        std::vector<double> offsets;
    } cases[] = {
        {30, 5, {-15, -10, -5, 0, 5, 10, 15}},
        {16, 5, {-5, 0, 5}}, // the edges at ±8 are no lines of the grid
        {75, 10, {-30, -20, -10, 0, 10, 20, 30}},
        {5, 1, {-2, -1, 0, 1, 2}}, // an odd extent: the middle is still a line
        {8, 10, {0}},              // a step wider than the field: the middle alone
        {0, 5, {0}},
        {16, 0, {}},
        {4000000000u, 1, {}}, // more than any field: none rather than millions
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.extent) + " by " + std::to_string(c.step));
        EXPECT_EQ(gridLineOffsets(c.extent, c.step), c.offsets);
    }
    // 500 lines on each side and the middle one: a large grid that is still drawn in full.
    EXPECT_EQ(gridLineOffsets(1000, 1).size(), 1001u);
}

// Cells are cut by the lines and closed by the edges, so the outer ones may be narrower. In 16 by
// 5 the lines at -5, 0 and 5 leave end cells 3 wide. A zero extent has a line but no cell.
TEST(GridLines, CellsRunBetweenTheLinesAndTheGridsEdges) {
    const struct {
        std::uint32_t extent, step;
        std::vector<std::pair<double, double>> cells;
    } cases[] = {
        {30, 5, {{-15, -10}, {-10, -5}, {-5, 0}, {0, 5}, {5, 10}, {10, 15}}},
        {16, 5, {{-8, -5}, {-5, 0}, {0, 5}, {5, 8}}},
        {8, 10, {{-4, 0}, {0, 4}}},
        {0, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.extent) + " by " + std::to_string(c.step));
        std::vector<std::pair<double, double>> got;
        for (const GridSpan& cell : gridCells(c.extent, c.step))
            got.emplace_back(cell.from, cell.to);
        EXPECT_EQ(got, c.cells);
    }
}

// The letters have no zero digit, so this is not plain base 26: the 26 single letters are followed
// by 676 pairs, which puts ZZ at 701 and AAA at 702.
TEST(GridLines, CellLettersGoOnPastZ) {
    const struct {
        std::size_t index;
        const char* letters;
    } cases[] = {{0, "A"},   {1, "B"},   {25, "Z"},   {26, "AA"},  {27, "AB"},
                 {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& c : cases)
        EXPECT_EQ(cellLetters(c.index), c.letters) << c.index;
}

struct Expected {
    GridLabelKind kind;
    const char* text;
    float x, z;       // where it stands in the scene
    float outX, outZ; // which way is away from the field
};

TEST(GridLines, LabelsNameDistancesAndCellsAlongTheEdges) {
    FieldDimensions yards; // 30 by 16, a line every 5
    // One yard in scene lengths, 0.3 * 20 = 6, so the -z sideline stands at 1250 - 48 = 1202.
    const float u = 0.3f * yard;
    using K = GridLabelKind;
    // The order is checked as well. Nearer distances come before farther ones, which matters
    // because crowded labels give way to earlier ones.
    const std::vector<Expected> expected = {
        // From the 50 along the -z sideline, the 50 first, then outwards.
        {K::FromFifty, "0 yd", 1250, 1250 - 8 * u, 0, -1},
        {K::FromFifty, "5", 1250 + 5 * u, 1250 - 8 * u, 0, -1},
        {K::FromFifty, "5", 1250 - 5 * u, 1250 - 8 * u, 0, -1},
        {K::FromFifty, "10", 1250 + 10 * u, 1250 - 8 * u, 0, -1},
        {K::FromFifty, "10", 1250 - 10 * u, 1250 - 8 * u, 0, -1},
        {K::FromFifty, "15", 1250 + 15 * u, 1250 - 8 * u, 0, -1},
        {K::FromFifty, "15", 1250 - 15 * u, 1250 - 8 * u, 0, -1},
        // From the centre line along the +x end line.
        {K::FromCentre, "0 yd", 1250 + 15 * u, 1250, 1, 0},
        {K::FromCentre, "5", 1250 + 15 * u, 1250 + 5 * u, 1, 0},
        {K::FromCentre, "5", 1250 + 15 * u, 1250 - 5 * u, 1, 0},
        // Letters along the +z sideline from the -x end, in the middle of each cell.
        {K::Letter, "A", 1250 - 12.5f * u, 1250 + 8 * u, 0, 1},
        {K::Letter, "B", 1250 - 7.5f * u, 1250 + 8 * u, 0, 1},
        {K::Letter, "C", 1250 - 2.5f * u, 1250 + 8 * u, 0, 1},
        {K::Letter, "D", 1250 + 2.5f * u, 1250 + 8 * u, 0, 1},
        {K::Letter, "E", 1250 + 7.5f * u, 1250 + 8 * u, 0, 1},
        {K::Letter, "F", 1250 + 12.5f * u, 1250 + 8 * u, 0, 1},
        // Numbers along the -x end line from the +z sideline; the edge cells are 3 wide.
        {K::Number, "1", 1250 - 15 * u, 1250 + 6.5f * u, -1, 0},
        {K::Number, "2", 1250 - 15 * u, 1250 + 2.5f * u, -1, 0},
        {K::Number, "3", 1250 - 15 * u, 1250 - 2.5f * u, -1, 0},
        {K::Number, "4", 1250 - 15 * u, 1250 - 6.5f * u, -1, 0},
    };
    const std::vector<GridLabel> labels = gridLabels(yards);
    // Has to stop the test on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(labels.size(), expected.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        const GridLabel& label = labels[i];
        const Expected& e = expected[i];
        EXPECT_EQ(label.kind, e.kind);
        EXPECT_EQ(label.text, e.text);
        EXPECT_NEAR(label.at.x, e.x, 1e-3);
        EXPECT_NEAR(label.at.z, e.z, 1e-3);
        // The outward point lies one unit beyond the label, so the difference is a unit step in
        // one axis and zero in the other.
        EXPECT_NEAR(label.outward.x - label.at.x, e.outX * u, 1e-3);
        EXPECT_NEAR(label.outward.z - label.at.z, e.outZ * u, 1e-3);
    }
}

TEST(GridLines, LabelsFollowTheUnitTheStepAndTheWiderOfFieldAndGrid) {
    // The dimensions read width, length, grid width, grid length, unit scale and step. A step of 0
    // leaves the choice to the unit: 10 for feet, 5 for yards, 1 for an unknown scale. For 150
    // feet that gives 7 lines on each side of the middle, so 15 lines and 16 cells. The wider grid
    // of 20 puts the labels 10 units out, not the field's 8.
    const struct {
        const char* name;
        FieldDimensions dimensions;
        const char* fiftyText;
        std::size_t fromFifty, letters, numbers;
        float sidelineUnits; // where the -z labels stand, in units from the centre line
    } cases[] = {
        {"feet, a line every 10", {75, 150, 75, 150, foot, 0}, "0 ft", 15, 16, 8, 37.5f},
        {"meters, every metre", {20, 40, 20, 40, 21.872265f, 1}, "0 m", 41, 40, 20, 10},
        {"a grid wider than the field", {16, 30, 20, 30, yard, 0}, "0 yd", 7, 6, 4, 10},
        {"a step wider than the field", {8, 8, 8, 8, yard, 10}, "0 yd", 1, 2, 2, 4},
        {"a unit no table knows", {16, 30, 16, 30, 3.0f, 0}, "0", 31, 30, 16, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GridLabel> labels = gridLabels(c.dimensions);
        auto count = [&labels](GridLabelKind kind) {
            return static_cast<std::size_t>(
                std::count_if(labels.begin(), labels.end(),
                              [kind](const GridLabel& l) { return l.kind == kind; }));
        };
        EXPECT_EQ(count(GridLabelKind::FromFifty), c.fromFifty);
        EXPECT_EQ(count(GridLabelKind::Letter), c.letters);
        EXPECT_EQ(count(GridLabelKind::Number), c.numbers);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front().text, c.fiftyText);
        // The first label belongs to the 50 on the -z sideline, so its z shows which width was
        // used.
        EXPECT_NEAR(labels.front().at.z, 1250 - c.sidelineUnits * 0.3f * c.dimensions.unitScale,
                    1e-3);
    }
    // A scale that is zero, negative or not finite can't place anything, so no labels come back.
    for (float broken : {0.0f, -1.0f, NAN, INFINITY}) {
        FieldDimensions dimensions;
        dimensions.unitScale = broken;
        EXPECT_TRUE(gridLabels(dimensions).empty()) << broken;
    }
}

// Points are taken in order and compared with those already kept, not with dropped ones. With a
// least distance of 30, the point at 20 falls to the one at 0, and the one at 40 stays because 20
// no longer counts. A gap of exactly 30 is enough. Unseen points are marked false, so the flags
// still line up with the input.
TEST(GridLines, CrowdedLabelsGiveWayToTheOnesBeforeThem) {
    using P = std::optional<ViewPixel>;
    const struct {
        const char* name;
        std::vector<P> points;
        std::vector<bool> kept;
    } cases[] = {
        {"far apart", {ViewPixel{0, 0}, ViewPixel{40, 0}, ViewPixel{80, 0}}, {true, true, true}},
        {"every other",
         {ViewPixel{0, 0}, ViewPixel{20, 0}, ViewPixel{-20, 0}, ViewPixel{40, 0},
          ViewPixel{-40, 0}},
         {true, false, false, true, true}},
        {"closer than the least in both axes", {ViewPixel{0, 0}, ViewPixel{20, 20}}, {true, false}},
        {"exactly the least", {ViewPixel{0, 0}, ViewPixel{30, 0}}, {true, true}},
        {"unseen ones take no room",
         {P{}, ViewPixel{0, 0}, P{}, ViewPixel{10, 0}},
         {false, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keptApart(c.points, 30), c.kept);
    }
}

} // namespace
