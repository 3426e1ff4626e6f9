/*
 * Checks how a layout becomes a numbered setup table, and how inventory text becomes the rows that
 * table is compared with. The first tests share one small mirrored layout and run it through
 * setupTableOf, with and without an inventory, then look at rows, sideline names, counts and
 * missing models. The parameterised test feeds text to readInventory, which yields the same
 * InventoryRow type that setupTableOf and unknownCodes take. No state passes between tests: each
 * builds its own layout and footprints.
 */
#include "PlanFixture.h"
#include "TableFixture.h"

#include "plan/InventoryFile.h"
#include "plan/SetupRows.h"

#include <gtest/gtest.h>

namespace {

// A layout mirrored across the 50 (30 x 16 yd, grid every 5 yd): a can on the
// centre line with a label, a snake beam towards +z and a dorito towards -z on
// each half, a medium dorito on the 50.
Layout mirroredLayout() {
    Layout layout;
    // Placed deliberately out of numbering order, right half first, so the expected rows can only
    // come from sorting and not from insertion order.
    place(layout, bunkerAt("Snake.mesh", 10, 6, 180));
    place(layout, bunkerAt("MiniDorito.mesh", -5, -4, 30));
    place(layout, bunkerAt("Dorito.mesh", 0, 0, 90));
    place(layout, bunkerAt("Can.mesh", -12, 0));
    place(layout, bunkerAt("Snake.mesh", -10, 6));
    place(layout, bunkerAt("MiniDorito.mesh", 5, -4, 150));
    // Index 3 is the can, the fourth bunker placed above; reordering the calls would put the label
    // on another bunker.
    layout.setLabel(layout.bunkers()[3].id, "home can");
    return layout;
}

// Distances are in yards and unsigned: bunkers at x = -10 and x = 10 both expect fromFifty 10, so
// only gridOffset and heading tell the halves apart.
struct ExpectedRow {
    std::size_t number;
    const char* code;
    const char* model;
    const char* label;
    double fromFifty, fromSideline;
    const char* sideline;
    const char* gridOffset;
    double heading;
};

TEST(SetupRows, BothHalvesInTheNumberingOrderFromTheNamedSideline) {
    CodedFootprints footprints;
    const SetupTable table = setupTableOf(mirroredLayout(), footprints, std::nullopt);
    // The snake lies along +z: that is the snake side, the doritos' the other.
    EXPECT_EQ(table.sidelines.plusZ, "snake side");
    EXPECT_EQ(table.sidelines.minusZ, "dorito side");
    // Numbering runs from the far left in to the 50, then from the far right inwards: x = -12,
    // -10, -5, 0, 10, 5. The field reaches 8 yd either side of the centre line, so z = 6 is 2 yd
    // from its sideline. At z = 0 both sidelines are 8 yd away and the +z one is named. Letters
    // step 5 yd along x with D on the 50, so x = -12 lies 2 yd short of B at -10.
    const ExpectedRow expected[] = {
        {1, "", "Can", "home can", 12, 8, "snake side", "on line 3, 2.0 yd short of B", 0},
        {2, "SB", "Snake", "", 10, 2, "snake side", "1.0 yd short of line 2, on B", 0},
        {3, "SD", "MiniDorito", "", 5, 4, "dorito side", "1.0 yd short of line 4, on C", 30},
        {4, "MD", "Dorito", "", 0, 8, "snake side", "on line 3, on D", 90},
        {5, "SB", "Snake", "", 10, 2, "snake side", "1.0 yd short of line 2, on F", 180},
        {6, "SD", "MiniDorito", "", 5, 4, "dorito side", "1.0 yd short of line 4, on E", 150},
    };
    // Fatal on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(table.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const SetupRow& row = table.rows[i];
        const ExpectedRow& want = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.number, want.number);
        EXPECT_EQ(row.code, want.code);
        EXPECT_EQ(row.model, want.model);
        EXPECT_EQ(row.label, want.label);
        EXPECT_NEAR(row.fromFifty, want.fromFifty, 1e-3);
        EXPECT_NEAR(row.fromSideline, want.fromSideline, 1e-3);
        EXPECT_EQ(row.sideline, want.sideline);
        EXPECT_EQ(row.gridOffset, want.gridOffset);
        EXPECT_NEAR(row.heading, want.heading, 1e-3);
    }
    EXPECT_TRUE(table.missingModels.empty());
}

TEST(SetupRows, CountsByCodeWithTheInventorysShortfalls) {
    CodedFootprints footprints;
    Layout layout = mirroredLayout();
    // A model the footprints don't know still needs a row in the counts, under its name without
    // ".mesh", while missingModels keeps the full file name.
    place(layout, bunkerAt("Nope.mesh", -7, 2));
    // SD listed twice: the rows add up; "sb" is SB.
    const std::vector<InventoryRow> inventory{
        {"SB", 1}, {"SD", 5}, {"SD", 1}, {"ZZ", 3}, {"sb", 1}};
    const SetupTable table = setupTableOf(layout, footprints, inventory);
    struct Count {
        std::string code;
        bool byModel;
        std::size_t need;
        int have, shortBy;
    };
    // Models without a code are counted by their names; codes the crew lacks are held 0.
    const std::vector<Count> expected{{"Can", true, 1, 0, 1},
                                      {"MD", false, 1, 0, 1},
                                      {"Nope", true, 1, 0, 1},
                                      {"SB", false, 2, 2, 0},
                                      {"SD", false, 2, 6, 0}};
    ASSERT_EQ(table.counts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].code);
        EXPECT_EQ(table.counts[i].code, expected[i].code);
        EXPECT_EQ(table.counts[i].byModel, expected[i].byModel);
        EXPECT_EQ(table.counts[i].need, expected[i].need);
        EXPECT_EQ(table.counts[i].have, expected[i].have);
        EXPECT_EQ(table.counts[i].shortBy(), expected[i].shortBy);
    }
    EXPECT_EQ(table.missingModels, std::vector<std::string>{"Nope.mesh"});
    // Without an inventory nothing is held or short.
    const SetupTable counted = setupTableOf(layout, footprints, std::nullopt);
    // Index 3 is SB in the order above. An absent value differs from the 0 held when an inventory
    // was given but lacks the code.
    EXPECT_FALSE(counted.counts[3].have.has_value());
    EXPECT_EQ(counted.counts[3].shortBy(), 0);

    // A code is unknown only if neither the table's counts nor the extra list has it. Case is
    // ignored in both, and models counted by name match too, as "can" does below.
    EXPECT_EQ(unknownCodes(inventory, table, {"MD", "TR"}), std::vector<std::string>{"ZZ"});
    EXPECT_TRUE(unknownCodes(inventory, table, {"ZZ"}).empty());
    EXPECT_TRUE(unknownCodes(inventory, table, {"zz"}).empty());
    EXPECT_TRUE(unknownCodes({{"md", 1}, {"can", 1}}, table, {}).empty());
}

TEST(SetupRows, AnEmptyLayoutHasNoRowsAndNoCounts) {
    CodedFootprints footprints;
    // An empty inventory is still an inventory, unlike std::nullopt, yet it adds no counts by
    // itself.
    const SetupTable table = setupTableOf(Layout{}, footprints, std::vector<InventoryRow>{});
    EXPECT_TRUE(table.rows.empty());
    EXPECT_TRUE(table.counts.empty());
    // With no bunkers to tell the sides apart, the sideline gets a neutral name.
    EXPECT_EQ(table.sidelines.plusZ, "near side");
}

// An empty error means the text was read; a case that expects an error expects no rows, even when
// earlier lines were valid.
struct InventoryCase {
    const char* name;
    const char* text;
    std::vector<InventoryRow> rows;
    const char* error;
};

class InventoryTest : public ::testing::TestWithParam<InventoryCase> {};

TEST_P(InventoryTest, ReadsRowsOrNamesTheLine) {
    const InventoryRead read = readInventory(GetParam().text);
    EXPECT_EQ(read.error, GetParam().error);
    ASSERT_EQ(read.rows.size(), GetParam().rows.size());
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        EXPECT_EQ(read.rows[i].code, GetParam().rows[i].code);
        EXPECT_EQ(read.rows[i].count, GetParam().rows[i].count);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, InventoryTest,
    ::testing::Values(
        InventoryCase{"HeaderCommentsCrlf",
                      "Code,Count\r\n# the trailer\r\nSD, 4\r\n\r\n  SB ,0\r\n",
                      {{"SD", 4}, {"SB", 0}},
                      ""},
        InventoryCase{"ByteOrderMark",
                      "\xEF\xBB\xBF"
                      "SD,1\n",
                      {{"SD", 1}},
                      ""},
        InventoryCase{"Empty", "", {}, ""},
        // As spreadsheets write CSV: each field in one pair of double quotes.
        InventoryCase{"Quoted",
                      "\"Code\",\"Count\"\r\n\"SD\",2\r\n \"MD\" , \"3\" \r\n\"\"SB\"\",1\r\n",
                      {{"SD", 2}, {"MD", 3}, {"\"SB\"", 1}},
                      ""},
        InventoryCase{"QuotedNotACount",
                      "\"SD\",\"two\"\n",
                      {},
                      "line 1: the count is not a whole number: \"two\""},
        InventoryCase{"Negative", "code,count\nSD,-2\n", {}, "line 2: the count is negative: -2"},
        InventoryCase{"NotANumber",
                      "SD,1\n# x\nSB,lots\n",
                      {},
                      "line 3: the count is not a whole number: \"lots\""},
        InventoryCase{"HeaderOnlyFirst",
                      "SD,1\ncode,count\n",
                      {},
                      "line 2: the count is not a whole number: \"count\""},
        InventoryCase{
            "Fraction", "SD,1.5\n", {}, "line 1: the count is not a whole number: \"1.5\""},
        InventoryCase{"NoComma", "SD\n", {}, "line 1: a row is a code and a count: \"SD\""},
        InventoryCase{
            "TwoCommas", "SD,1,2\n", {}, "line 1: a row is a code and a count: \"SD,1,2\""},
        InventoryCase{"NoCode", " ,3\n", {}, "line 1: the code is empty"},
        InventoryCase{"TooMany", "SD,1000000\n", {}, "line 1: the count is more than 100000"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
