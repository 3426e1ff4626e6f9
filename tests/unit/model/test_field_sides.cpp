/*
 * Checks how the two sidelines get their names from the bunkers standing on either side of the
 * centre line. A case lists bunker codes with their z offsets; the test places them in a layout
 * and compares both names with the expected ones.
 */
#include "model/FieldSides.h"
#include "model/FieldSpace.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct SidesCase {
    const char* name;
    std::vector<std::pair<std::string, float>> bunkers; // code, z from the centre line
    std::string minusZ, plusZ;
};

class FieldSidesTest : public ::testing::TestWithParam<SidesCase> {};

TEST_P(FieldSidesTest, NamesEachSidelineAfterWhatLiesAlongIt) {
    Layout layout;
    for (const auto& [code, z] : GetParam().bunkers)
        layout.place(code + ".mesh", {{fieldSpace::centreX, 0, fieldSpace::centreZ + z}, {}});
    // The callback turns a mesh name back into its code by cutting at the first dot, so "SB.mesh"
    // gives "SB" and ".mesh" gives an empty code.
    const SidelineNames names = sidelineNamesOf(
        layout, [](const std::string& mesh) { return mesh.substr(0, mesh.find('.')); });
    EXPECT_EQ(names.minusZ, GetParam().minusZ);
    EXPECT_EQ(names.plusZ, GetParam().plusZ);
    // "far side" is the fallback name, so the flag must be false exactly in the cases that expect
    // it.
    EXPECT_EQ(names.fromBunkers, GetParam().minusZ != "far side");
}

// The last argument supplies the test names, which must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FieldSidesTest,
    ::testing::Values(
        SidesCase{"Empty", {}, "far side", "near side"},
        SidesCase{
            "SnakeAtPlusZ", {{"SB", 200}, {"SB", 210}, {"SB", -50}}, "dorito side", "snake side"},
        SidesCase{"SnakeAtMinusZ", {{"SB", -200}, {"SD", -100}}, "snake side", "dorito side"},
        // Beams decide over doritos.
        SidesCase{"BeamsOverDoritos",
                  {{"SB", -200}, {"SD", 100}, {"MD", 100}},
                  "snake side",
                  "dorito side"},
        SidesCase{
            "DoritosOnly", {{"SD", 150}, {"MD", 120}, {"Br", -10}}, "snake side", "dorito side"},
        // As many each way, or on the centre line: no side is told.
        SidesCase{"Balanced", {{"SB", 100}, {"SB", -100}, {"MD", 0}}, "far side", "near side"},
        SidesCase{"NoCodes", {{"", 100}, {"Br", -100}}, "far side", "near side"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
