/*
 * Draws runs with scripted mouse gestures and checks what the Play tool leaves in the document, on
 * the undo stack and in the readout. A press on a player starts a run, moves carry it on, a gap in
 * the clock turns the place held into a waypoint, and the release sets the end or the bunker to
 * cover behind. The play study judges a run first, and one it does not refuse reaches the document
 * as one command. Time is the scripted platform's tick, so a pause has to be set before the next
 * move is sent.
 */
#include "ToolsFixture.h"

#include "breakout/RunPath.h"
#include "model/FieldCoordinates.h"
#include "tools/LayoutEditing.h"
#include "tools/PlayEditing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A box of 2 m square and 2.5 m tall (over a standing eye) about its centre, in scene lengths.
std::vector<Triangle> boxTriangles() {
    // A yard is 6 scene lengths on this field (180 over 30), so a metre is about 6.56 and the box
    // reaches that far from its centre on each side.
    const auto perMeter = static_cast<float>(scenePerMeter());
    const float h = perMeter, top = 2.5f * perMeter;
    const Vec3 c[8] = {{-h, 0, -h},   {h, 0, -h},   {h, 0, h},   {-h, 0, h},
                       {-h, top, -h}, {h, top, -h}, {h, top, h}, {-h, top, h}};
    // Two triangles for each of the six sides, floor and top included, so that a line crossing the
    // box meets a triangle from whatever direction it comes.
    const int faces[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 5, 1}, {0, 4, 5},
                              {1, 6, 2}, {1, 5, 6}, {2, 7, 3}, {2, 6, 7}, {3, 4, 0}, {3, 7, 4}};
    std::vector<Triangle> triangles;
    for (const auto& f : faces)
        triangles.push_back({c[f[0]], c[f[1]], c[f[2]]});
    return triangles;
}

// The Play tool on the stand-in's default field (30 by 16 yd, scene x 1160 to
// 1340 and z 1202 to 1298), its bunkers solid boxes named "Can".
class PlayTool : public Tools {
protected:
    void SetUp() override {
        Tools::SetUp();
        // Each mesh name gets the same box, a member so that the pointer handed out stays valid
        // while the test runs.
        lanes.setTriangleSource(
            [this](const std::string&) -> const std::vector<Triangle>* { return &box; });
        plays.setCoverNames([](const Bunker& bunker) {
            return bunker.label.empty() ? std::string("Can") : bunker.label;
        });
        gestures.setTool(*findTool("Play"));
    }
    // One home and one away player, no runs.
    void placeTwo(Vec3 home, Vec3 away) {
        Player h, a;
        h.id = 1, h.start = home;
        a.id = 2, a.team = Team::Away, a.start = away;
        document.setPlayers("Place Players", {h, a});
    }
    // Needs a player with this id, as the pointer is followed unchecked. The reference leads into
    // the document, so a test that compares before and after has to copy the player first.
    const Player& player(PlayerId id) const { return *document.findPlayer(id); }
    // Sends no event, so the gesture can notice the wait at the next move, by then 510 ms after
    // the last one.
    void pause() { platform.tick += 500; }

    std::vector<Triangle> box = boxTriangles();
    PlayStudy& plays = edits.plays;
};

// A side of 5 would have gaps of 3.2 yd and stand at -6.4, -3.2, 0, 3.2 and 6.4. The home side
// fills the first half of the list, which is why i below size means home.
TEST(PlacePlayers, EachSideStandsInARowInsideItsBackLineSpreadEvenlyAcrossTheWidth) {
    const FieldDimensions field; // 30 by 16 yd
    for (const int size : playLimits::teamSizes) {
        SCOPED_TRACE(size);
        const std::vector<Player> players = startingPlayers(field, size);
        ASSERT_EQ(players.size(), 2u * size);
        for (int i = 0; i < 2 * size; ++i) {
            const Player& p = players[i];
            const bool home = i < size;
            EXPECT_EQ(p.team, home ? Team::Home : Team::Away);
            EXPECT_EQ(p.number, i % size + 1);
            const FieldPoint at = fieldPointOf(p.start, field);
            // 1.5 m inside the back line at 15 yd, in yards.
            EXPECT_NEAR(std::abs(at.along), 15 - 1.5 / 0.9144, 1e-3);
            EXPECT_EQ(at.along < 0, home);
            // Gaps of 16 / size yd, half a gap from each sideline.
            EXPECT_NEAR(at.across, -8 + 16.0 / size * (i % size + 0.5), 1e-3);
            EXPECT_TRUE(isOnField(at, field));
        }
    }
}

// The counts go 14, 6, 0 and, undone twice, back to 6 and 14. Were replacing a play two commands,
// a clear and a placing, the second undo would stop at an empty field.
TEST_F(PlayTool, PlacePlayersAndClearPlayAreOneUndoableCommandEach) {
    placePlayers(document, 7);
    EXPECT_EQ(document.players().size(), 14u);
    EXPECT_EQ(document.undoStack().undoText(), "Place Players");
    placePlayers(document, 3); // replaces the play
    EXPECT_EQ(document.players().size(), 6u);
    clearPlay(document);
    EXPECT_TRUE(document.players().empty());
    document.undoStack().undo();
    EXPECT_EQ(document.players().size(), 6u);
    document.undoStack().undo();
    EXPECT_EQ(document.players().size(), 14u);
}

// The moves through 1190 and 1230 leave nothing behind, as the clock ran on by 10 ms there. The
// end over the bunker is kept as cover and not as a second waypoint, so the run has three points.
TEST_F(PlayTool, APauseLeavesAWaypointAndAReleaseOnABunkerEndsTheRunBehindIt) {
    const BunkerId can = add(1250, 1230);
    document.setLabel({can}, "Snake 1");
    placeTwo({1170, 0, 1250}, {1330, 0, 1250});
    press(1170, 1250);
    dragTo(1190, 1250);
    dragTo(1210, 1240);
    pause(); // held still at (1210, 1240)
    dragTo(1230, 1232);
    dragTo(1250, 1230);
    // While drawing, the run to the bunker under the cursor is read out.
    EXPECT_NE(readout.activity().find(" s to Snake 1"), std::string::npos) << readout.activity();
    release(1250, 1230);

    const Player& runner = player(1);
    ASSERT_EQ(runner.waypoints.size(), 1u);
    EXPECT_NEAR(runner.waypoints[0].x, 1210, 0.5);
    EXPECT_NEAR(runner.waypoints[0].z, 1240, 0.5);
    EXPECT_EQ(runner.cover, can);
    EXPECT_EQ(document.undoStack().undoText(), "Draw Run");
    EXPECT_EQ(document.selectedPlayer(), PlayerId{1});
    // Start to waypoint to the cover side (home covers at the bunker's smaller x).
    const RunPath run = plays.runOf(runner);
    ASSERT_EQ(run.points.size(), 3u);
    EXPECT_LT(run.points[2].x, 1250 - 6.5);
    const double meters = run.lengthMeters;
    // At 6.5 m/s, with the first 2 m taking twice as long, as they do when a runner speeds up
    // evenly from a stand. A run of 15 m would take 13 / 6.5 + 4 / 6.5, about 2.6 s.
    const double seconds = (meters - 2) / 6.5 + 2 * 2 / 6.5;
    char expected[64];
    std::snprintf(expected, sizeof expected, "H1: %.1f s to Snake 1", seconds);
    EXPECT_EQ(readout.activity(), expected);

    document.undoStack().undo();
    EXPECT_TRUE(player(1).waypoints.empty());
    EXPECT_FALSE(player(1).cover);
}

// The box fills x from about 1243 to 1257, so the straight leg from 1170 to 1280 crosses it; the
// second path ends at z 1320, past the sideline at 1298. Neither pauses, so the run judged is the
// leg from start to release.
TEST_F(PlayTool, ARefusedRunIsToldAndThePlayStaysAsItWas) {
    add(1250, 1250);
    placeTwo({1170, 0, 1250}, {1330, 0, 1250});
    struct Case {
        const char* name;
        std::vector<Vec3> path; // dragged through, the last one the release
        const char* told;
    };
    const Case cases[] = {
        {"through a bunker", {{1230, 0, 1250}, {1280, 0, 1250}}, "cannot go through Can"},
        {"off the field", {{1200, 0, 1270}, {1200, 0, 1320}}, "must be on the field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t commands = document.undoStack().count();
        press(1170, 1250);
        for (const Vec3& at : c.path)
            dragTo(at.x, at.z);
        release(c.path.back().x, c.path.back().z);
        EXPECT_NE(readout.activity().find(c.told), std::string::npos) << readout.activity();
        EXPECT_TRUE(player(1).waypoints.empty());
        EXPECT_EQ(document.undoStack().count(), commands);
    }
    // A pause over the bunker's far side leaves no waypoint through it; the run
    // drawn on round it is kept.
    press(1170, 1250);
    // The leg from the start to 1270 crosses the box, so this hold is dropped. The leg to the next
    // hold passes the box at z of about 1273 and more, clear of its side at about 1257, and the
    // release adds the second waypoint.
    dragTo(1270, 1250);
    pause();
    dragTo(1250, 1275);
    pause();
    dragTo(1280, 1275);
    release(1280, 1275);
    EXPECT_EQ(player(1).waypoints.size(), 2u);
    EXPECT_NEAR(player(1).waypoints[0].z, 1275, 0.5);
}

TEST_F(PlayTool, RefusalsNameWhatIsWrong) {
    add(1250, 1250);
    Player p;
    p.id = 1, p.start = {1170, 0, 1250};
    struct Case {
        const char* name;
        std::vector<Vec3> waypoints;
        const char* told; // empty: kept
    };
    // Both lists repeat one point on open ground, so their length is all that can be refused: 200
    // waypoints pass and 201 do not.
    const std::vector<Vec3> tooMany(playLimits::mostWaypoints + 1, Vec3{1200, 0, 1220});
    const std::vector<Vec3> most(playLimits::mostWaypoints, Vec3{1200, 0, 1220});
    const Case cases[] = {
        {"clear", {{1200, 0, 1220}, {1300, 0, 1220}}, ""},
        {"as many as a run may have", most, ""},
        {"one too many", tooMany, "at most 200 waypoints"},
        {"past the sideline", {{1200, 0, 1300}}, "on the field"},
        {"through the bunker", {{1300, 0, 1250}}, "through Can"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.waypoints = c.waypoints;
        const std::string why = plays.refusalOf(p);
        if (*c.told == 0)
            EXPECT_EQ(why, "");
        else
            EXPECT_NE(why.find(c.told), std::string::npos) << why;
    }
}

TEST_F(PlayTool, AWaypointDraggedIsOneCommandAndClicksSelectWhatTheyAreOn) {
    placeTwo({1170, 0, 1250}, {1330, 0, 1250});
    press(1170, 1250);
    dragTo(1200, 1220);
    pause();
    dragTo(1230, 1220);
    release(1230, 1220);
    ASSERT_EQ(player(1).waypoints.size(), 2u);
    const std::size_t commands = document.undoStack().count();

    press(1200, 1220);
    dragTo(1205, 1225);
    dragTo(1210, 1230);
    release(1210, 1230);
    EXPECT_NEAR(player(1).waypoints[0].x, 1210, 0.5);
    EXPECT_EQ(document.undoStack().count(), commands + 1);
    EXPECT_EQ(document.undoStack().undoText(), "Move Waypoint");
    // The clicks below need this undo too: with the waypoint back at (1200, 1220) the first leg
    // passes through (1185, 1235), while with it at (1210, 1230) the leg would miss that point by
    // 7.5 in z.
    document.undoStack().undo();
    EXPECT_NEAR(player(1).waypoints[0].x, 1200, 0.5);

    press(1300, 1290); // nothing there
    release(1300, 1290);
    EXPECT_FALSE(document.selectedPlayer());
    press(1185, 1235); // on the first leg
    release(1185, 1235);
    EXPECT_EQ(document.selectedPlayer(), PlayerId{1});
    press(1330, 1251); // on the away player
    release(1330, 1251);
    EXPECT_EQ(document.selectedPlayer(), PlayerId{2});
    EXPECT_EQ(readout.activity(), "A1: stays at the start");
    // Selecting a bunker lets the player go.
    document.setSelection({add(1250, 1290)});
    EXPECT_FALSE(document.selectedPlayer());
}

// Drawing the run has selected player 1. The first delete finds a run to take; the second, with
// the player still selected, finds none and takes the player.
TEST_F(PlayTool, DeleteTakesTheSelectedPlayersRunThenThePlayer) {
    placeTwo({1170, 0, 1250}, {1330, 0, 1250});
    press(1170, 1250);
    dragTo(1200, 1230);
    release(1200, 1230);
    ASSERT_EQ(player(1).waypoints.size(), 1u);
    deleteSelected(document);
    EXPECT_EQ(document.undoStack().undoText(), "Delete Run");
    EXPECT_TRUE(player(1).waypoints.empty());
    EXPECT_EQ(document.players().size(), 2u);
    deleteSelected(document);
    EXPECT_EQ(document.undoStack().undoText(), "Delete Player");
    // Looked up in the document itself, as player() would follow the null pointer.
    EXPECT_EQ(document.findPlayer(1), nullptr);
    EXPECT_FALSE(document.selectedPlayer());
    document.undoStack().undo();
    document.undoStack().undo();
    EXPECT_EQ(player(1).waypoints.size(), 1u);
}

TEST_F(PlayTool, ABunkerMovedIntoTheLaneTakesTheExposureAwayAtOnce) {
    // H1 runs across A1's front; nothing stands between them.
    placeTwo({1170, 0, 1210}, {1330, 0, 1250});
    press(1170, 1210);
    dragTo(1200, 1250);
    pause();
    dragTo(1200, 1290);
    release(1200, 1290);
    // Asks the study anew at each call, so a change of the layout has to show in the next count
    // with no gesture in between.
    const auto exposedH1 = [&] {
        int count = 0;
        for (const Exposure& e : plays.exposures())
            count += e.runner == 1 && e.shooter == 2;
        return count;
    };
    ASSERT_GT(exposedH1(), 0);
    EXPECT_EQ(plays.exposureTextsOf(1).front().rfind("exposed to A1 from ", 0), 0u);
    // A wall of boxes in front of A1 hides the whole run.
    std::vector<Bunker> wall;
    // Nine boxes from z 1200 to 1296, each about 13.1 wide and 12 apart, overlap by about 1 and
    // leave no gap to see through.
    for (float z = 1200; z <= 1300; z += 12)
        wall.push_back(Bunker{0, "Can.mesh", {1318, 0, z}, {}});
    document.addBunkers("Place", wall, false);
    EXPECT_EQ(exposedH1(), 0);
    document.undoStack().undo();
    EXPECT_GT(exposedH1(), 0);
}

} // namespace

// The stranger has the id of the player being dragged, so a gesture still holding on to id 1 would
// write its run into the new layout. The move and release after the replacement still arrive and
// must find no run to go on with.
TEST_F(PlayTool, AGestureBegunBeforeAnotherLayoutCameChangesNoneOfItsPlayers) {
    placeTwo({1170, 0, 1250}, {1330, 0, 1250});
    press(1170, 1250);
    dragTo(1200, 1230);
    // Another layout whose player 1 stands elsewhere, as when a file is opened mid-drag.
    Layout other;
    Player stranger;
    stranger.id = 1;
    stranger.start = {1180, 0, 1280};
    other.players = {stranger};
    plays.forgetGestures();
    document.replace(std::move(other));
    dragTo(1220, 1240);
    release(1220, 1240);
    ASSERT_EQ(document.players().size(), 1u);
    EXPECT_EQ(player(1), stranger);
    EXPECT_FALSE(plays.drawingRun());
}

// Moving one scene length each way still counts as a click. Taken as a drag, it would replace the
// drawn run with one to (1171, 1251).
TEST_F(PlayTool, APressOnAPlayerThatBarelyMovesIsAClickAndKeepsItsRun) {
    placeTwo({1170, 0, 1250}, {1330, 0, 1250});
    press(1170, 1250);
    dragTo(1200, 1230);
    release(1200, 1230);
    const Player drawn = player(1);
    ASSERT_EQ(drawn.waypoints.size(), 1u);
    press(1170, 1250);
    dragTo(1171, 1251);
    release(1171, 1251);
    EXPECT_EQ(player(1), drawn);
    EXPECT_EQ(document.selectedPlayer(), std::optional<PlayerId>(1));
}

// Mirrored about the middle of the field at x 1250, a point at x goes to 2500 - x: the start from
// 1170 to 1330, the waypoint from 1200 to 1300. The first call gives the away side a run, which is
// why the second has to return false.
TEST_F(PlayTool, MirrorPlayGivesTheSideWithoutRunsTheMirrorOfTheOthers) {
    placeTwo({1170, 0, 1250}, {1330, 0, 1250});
    press(1170, 1250);
    dragTo(1200, 1230);
    release(1200, 1230);
    ASSERT_TRUE(mirrorPlay(document));
    const std::vector<Player>& players = document.players();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].id, 1u);
    EXPECT_EQ(players[1].team, Team::Away);
    EXPECT_NEAR(players[1].start.x, 1330, 0.01);
    ASSERT_EQ(players[1].waypoints.size(), 1u);
    EXPECT_NEAR(players[1].waypoints[0].x, 1300, 0.01);
    // Runs on both sides: no one side's play to mirror.
    EXPECT_FALSE(mirrorPlay(document));
}
