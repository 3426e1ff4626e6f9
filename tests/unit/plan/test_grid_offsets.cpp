#include "model/Units.h"
#include "plan/GridOffsets.h"

#include <gtest/gtest.h>

namespace {

FieldDimensions field(std::uint32_t length, std::uint32_t width, const FieldUnit& unit,
                      std::uint32_t step = 0) {
    FieldDimensions d;
    d.fieldLength = d.gridLength = length;
    d.fieldWidth = d.gridWidth = width;
    d.unitScale = unit.scale;
    d.gridStep = step;
    return d;
}

struct OffsetCase {
    const char* name;
    FieldDimensions dimensions;
    FieldPoint point; // along, across
    const char* text;
};

class GridOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(GridOffsetTest, NamesTheNearestLineEachWay) {
    EXPECT_EQ(gridOffsetText(GetParam().point, GetParam().dimensions), GetParam().text);
}

// 150 x 100 ft at 10 ft: letters A (the -x edge, 5 ft before the first inner
// line) to Q (the +x edge), the 50 on I; numbers line 1 (the +z edge) to line 11,
// the centre line on line 6.
FieldDimensions feetField() {
    return field(150, 100, feet());
}
// 30 x 16 yd at 5 yd: A at -15, B at -10 … G at 15; line 1 at +8, line 2 at +5, line 3 at 0.
FieldDimensions yardField() {
    return field(30, 16, *fieldUnitOf(20.0f));
}
// 45 x 35 m at 5 m: A at -22.5, B at -20 … J at 20, K at 22.5; line 1 at +17.5, line 2 at +15.
FieldDimensions meterField() {
    return field(45, 35, meters());
}

INSTANTIATE_TEST_SUITE_P(
    Points, GridOffsetTest,
    ::testing::Values(
        OffsetCase{"OnBothMiddleLines", feetField(), {0, 0}, "on line 6, on I"},
        OffsetCase{"PastAndShort", feetField(), {-64, -3}, "3.0 ft past line 6, 4.0 ft short of C"},
        OffsetCase{"WithinATwentiethIsOn", feetField(), {0.05, -0.049}, "on line 6, on I"},
        OffsetCase{"JustBesideTheLines",
                   feetField(),
                   {0.06, 0.06},
                   "0.1 ft short of line 6, 0.1 ft past I"},
        OffsetCase{"HalfwayMeasuresFromTheEarlierLine",
                   feetField(),
                   {-65, 45},
                   "5.0 ft past line 1, 5.0 ft past B"},
        OffsetCase{
            "TheFarEdgesTakeTheNextNames", feetField(), {74, -50}, "on line 11, 1.0 ft short of Q"},
        OffsetCase{
            "BeyondTheGrid", feetField(), {-77, 52}, "2.0 ft short of line 1, 2.0 ft short of A"},
        OffsetCase{"Yards", yardField(), {-12, -3.5}, "1.5 yd short of line 4, 2.0 yd short of B"},
        OffsetCase{"YardsOnTheCentreLine", yardField(), {14.96, 0}, "on line 3, on G"},
        OffsetCase{"Meters", meterField(), {21.5, 16}, "1.0 m short of line 2, 1.0 m short of K"},
        OffsetCase{
            "MetersBetween", meterField(), {-2.4, -1}, "1.0 m past line 5, 2.4 m short of F"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridOffset, AnAxisWithoutGridIsLeftOut) {
    FieldDimensions noWidth = feetField();
    noWidth.gridWidth = 0;
    EXPECT_EQ(gridOffsetText({-64, -3}, noWidth), "4.0 ft short of C");
}

} // namespace
