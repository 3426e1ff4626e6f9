/*
 * Checks that the players of a layout survive being written as companion text and read back, and
 * that a text with a broken player is refused with a reason. The round trip goes from a layout to
 * a companion, to bytes, to a companion again and into a second layout. Bunker ids may differ
 * between the two layouts, so a cover is kept as the bunker's place in the list, counted from 1,
 * and becomes an id again when the companion is taken in.
 */
#include "document/LaneFile.h"
#include "model/Units.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Leaves id, stance, speed, waypoints and cover at their defaults; callers set what they need.
Player player(Team team, int number, Vec3 start) {
    Player p;
    p.team = team;
    p.number = number;
    p.start = start;
    return p;
}

// Three bunkers and a play: one player through two waypoints to the third
// bunker, one who stays and shoots kneeling.
Layout layoutWithAPlay(float unitScale) {
    Layout layout;
    layout.dimensions.unitScale = unitScale;
    layout.place("can.mesh", {{1200, 0, 1250}, {}});
    layout.place("snake.mesh", {{1250, 0, 1300}, {}});
    const BunkerId dorito = layout.place("dorito.mesh", {{1300.25f, 0, 1200.5f}, {}});
    Player h1 = player(Team::Home, 1, {1120.5f, 0, 1230.25f});
    h1.speedMetersPerSecond = 7.25;
    h1.waypoints = {{1150, 0, 1240.75f}, {1210.125f, 0, 1205}};
    h1.cover = dorito;
    Player a4 = player(Team::Away, 4, {1380, 0, 1270});
    a4.stance = Stance::Kneeling;
    layout.players = {h1, a4};
    // Player ids start at 1 and list positions at 0, hence the id - 1. The ids go to the copies in
    // the list, not to the two locals.
    for (PlayerId id = 1; id <= 2; ++id)
        layout.players[id - 1].id = id;
    return layout;
}

TEST(PlaysKept, RoundTripInEveryUnitWithCoversByNumber) {
    for (const FieldUnit* unit = fieldUnitsBegin(); unit != fieldUnitsEnd(); ++unit) {
        SCOPED_TRACE(unit->name);
        const Layout layout = layoutWithAPlay(unit->scale);
        const LayoutCompanion kept = companionOf(layout);
        EXPECT_FALSE(keepsNothing(kept));
        ASSERT_EQ(kept.players.size(), 2u);
        // The cover is a number and not an id: in this fresh layout the third bunker has the id 2,
        // but 3 is kept.
        EXPECT_EQ(kept.players[0].cover, std::optional<BunkerId>(3)); // the third bunker
        const std::string bytes = encodeCompanion(kept, layout.dimensions);
        EXPECT_NE(bytes.find("\"version\": 2"), std::string::npos);
        EXPECT_NE(bytes.find("\"players\""), std::string::npos);
        std::string error;
        // The 3 is the number of bunkers in the layout, against which covers are checked.
        auto read = decodeCompanion(bytes, layout.dimensions, error, 3);
        ASSERT_TRUE(read) << error;

        // Into a layout of the same bunkers with other ids, as a file opened again.
        Layout reopened;
        reopened.dimensions = layout.dimensions;
        // Placing and removing a bunker uses up the first id, so the copies placed next do not
        // repeat the ids of the originals.
        reopened.place("other.mesh", {});
        reopened.remove(0);
        for (const Bunker& bunker : layout.bunkers())
            reopened.place(bunker.mesh, poseOf(bunker));
        takeCompanion(reopened, std::move(*read));
        ASSERT_EQ(reopened.players.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const Player& was = layout.players[i];
            const Player& is = reopened.players[i];
            EXPECT_EQ(is.id, i + 1);
            EXPECT_EQ(is.team, was.team);
            EXPECT_EQ(is.number, was.number);
            EXPECT_EQ(is.stance, was.stance);
            EXPECT_EQ(is.speedMetersPerSecond, was.speedMetersPerSecond);
            // Coordinates pass through text and are compared within a tolerance, while the speed
            // above must come back exactly.
            EXPECT_NEAR(is.start.x, was.start.x, 1e-3);
            EXPECT_NEAR(is.start.z, was.start.z, 1e-3);
            // Stops here on a mismatch, as the loop below indexes both lists by the size of the
            // first.
            ASSERT_EQ(is.waypoints.size(), was.waypoints.size());
            for (std::size_t w = 0; w < was.waypoints.size(); ++w) {
                EXPECT_NEAR(is.waypoints[w].x, was.waypoints[w].x, 1e-3);
                EXPECT_NEAR(is.waypoints[w].z, was.waypoints[w].z, 1e-3);
            }
        }
        EXPECT_EQ(reopened.players[0].cover, std::optional<BunkerId>(reopened.bunkers()[2].id));
        // A player without cover must come back without one, not with some bunker as a default.
        EXPECT_FALSE(reopened.players[1].cover);
        // Written again, the bytes are the same.
        EXPECT_EQ(encodeCompanion(companionOf(reopened), layout.dimensions), bytes);
    }
}

TEST(PlaysKept, BrokenPlaysRefuseTheFileNamingTheEntry) {
    // Left open after the bracket of the list; each use appends its entries and then "]}".
    const std::string lanes = R"({"version": 2, "lanes": [], "players": [)";
    const std::string good =
        R"({"team": "home", "number": 1, "start": {"x": 1100, "z": 1250}, "stance": "prone", "speed": 6.5, "waypoints": [{"x": 1150, "z": 1250}], "cover": 2})";
    std::string many =
        R"({"team": "away", "number": 2, "start": {"x": 1, "z": 2}, "stance": "standing", "speed": 6.5, "waypoints": [)";
    // Runs one past the limit: with 200 allowed it writes 201 waypoints. The first gets no comma.
    for (std::size_t i = 0; i <= playLimits::mostWaypoints; ++i)
        many += std::string(i ? "," : "") + R"({"x": 1, "z": 2})";
    many += "]}";
    const struct {
        const char* name;
        std::string entry;
        // The full error text. Entries are counted from 1 and the good player comes first, so the
        // broken one is entry 2.
        const char* reason;
    } cases[] = {
        {"a number past the largest team",
         R"({"team": "home", "number": 11, "start": {"x": 1, "z": 2}, "stance": "prone", "speed": 6.5})",
         "entry 2 of the players has no number from 1 to 10"},
        {"a number that is not whole",
         R"({"team": "home", "number": 1.5, "start": {"x": 1, "z": 2}, "stance": "prone", "speed": 6.5})",
         "entry 2 of the players has no number from 1 to 10"},
        {"the number of a team mate", good,
         "entry 2 of the players has the number of another player of the team"},
        {"no speed",
         R"({"team": "away", "number": 1, "start": {"x": 1, "z": 2}, "stance": "prone"})",
         "entry 2 of the players runs at a speed outside 0.5 to 12 m/s"},
        {"a thousand m/s",
         R"({"team": "away", "number": 1, "start": {"x": 1, "z": 2}, "stance": "prone", "speed": 1000})",
         "entry 2 of the players runs at a speed outside 0.5 to 12 m/s"},
        {"standing still",
         R"({"team": "away", "number": 1, "start": {"x": 1, "z": 2}, "stance": "prone", "speed": 0})",
         "entry 2 of the players runs at a speed outside 0.5 to 12 m/s"},
        {"too many waypoints", many, "entry 2 of the players has more than 200 waypoints"},
        {"a waypoint that is not a point",
         R"({"team": "away", "number": 1, "start": {"x": 1, "z": 2}, "stance": "prone", "speed": 6, "waypoints": [{"x": 1}]})",
         "entry 2 of the players has a waypoint 1 that is not a point"},
        {"a cover past the last bunker",
         R"({"team": "away", "number": 1, "start": {"x": 1, "z": 2}, "stance": "prone", "speed": 6, "cover": 4})",
         "entry 2 of the players covers behind a bunker that is not one of the layout's 3"},
        {"a cover of bunker 0",
         R"({"team": "away", "number": 1, "start": {"x": 1, "z": 2}, "stance": "prone", "speed": 6, "cover": 0})",
         "entry 2 of the players covers behind a bunker that is not one of the layout's 3"},
        {"no team", R"({"number": 1, "start": {"x": 1, "z": 2}, "stance": "prone", "speed": 6})",
         "entry 2 of the players is of neither team (home or away)"},
        {"an unknown stance",
         R"({"team": "away", "number": 1, "start": {"x": 1, "z": 2}, "stance": "lying", "speed": 6})",
         "entry 2 of the players has no stance (standing, kneeling or prone)"},
        {"a start at no number",
         R"({"team": "away", "number": 1, "start": {"x": 1e300, "z": 2}, "stance": "prone", "speed": 6})",
         "entry 2 of the players has no start point"},
    };
    std::string error;
    // The good entry has to pass alone, or the refusals below could be its fault and not that of
    // the second entry.
    ASSERT_TRUE(decodeCompanion(lanes + good + "]}", FieldDimensions{}, error, 3)) << error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so that the reason of the case before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(
            decodeCompanion(lanes + good + "," + c.entry + "]}", FieldDimensions{}, error, 3));
        EXPECT_EQ(error, c.reason);
    }
    std::string crowd;
    // Makes 21 entries, one too many. They are all the same player, so the reason expected below
    // also shows that the size of the list is checked before repeated numbers.
    for (int i = 0; i <= 20; ++i)
        crowd += std::string(i ? "," : "") + good;
    EXPECT_FALSE(decodeCompanion(lanes + crowd + "]}", FieldDimensions{}, error, 3));
    EXPECT_EQ(error, "the players are not a list of at most 20");
}

} // namespace
