/*
 * Checks the breakout's texts in two steps: a hand-made breakout turned into the rows of the side
 * list, then a breakout computed from a layout's players and bunkers. The second takes its shapes
 * from one box shared by all models and its codes from a small table, so neither step loads a kit.
 * An exposure points to its runner by index into the runs, and both tests depend on that link.
 */
#include "BoxModel.h"
#include "PlanFixture.h"
#include "TableFixture.h"

#include "breakout/RunPath.h"
#include "plan/BreakoutList.h"
#include "plan/BreakoutSources.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// Joins a row to "name: text", or its text alone when it has no name, so that one list comparison
// checks order, names and wording.
QStringList rowTexts(const std::vector<SideListRow>& rows) {
    QStringList texts;
    for (const SideListRow& row : rows)
        texts << (row.name.isEmpty() ? QString() : row.name + QStringLiteral(": ")) + row.text;
    return texts;
}

TEST(BreakoutPage, TheListGivesEachRunAndItsExposuresUnderIt) {
    SheetBreakout breakout;
    breakout.runs = {{"H1", true, {}, "6.2 s to Snake 1"},
                     {"H2", true, {}, "stays at the start"},
                     {"A1", false, {}, "3.1 s to Br 4"}};
    // Out of the runs' order, as they come by runner then by time.
    breakout.exposures = {{2, "H2", {}, "exposed to H2 from 2.0 s to 2.5 s"},
                          {0, "A1", {}, "exposed to A1 from 0.9 s to 1.7 s"},
                          {0, "A2", {}, "exposed to A2 from 3.0 s to 10.0 s"}};
    // The index decides the place: the two exposures of run 0 move up under H1, keeping their
    // order, run 1 has none and says so, and the one of run 2 comes last though it was given
    // first.
    EXPECT_EQ(
        rowTexts(breakoutListOf(breakout)),
        (QStringList{"H1: 6.2 s to Snake 1", "exposed to A1 from 0.9 s to 1.7 s",
                     "exposed to A2 from 3.0 s to 10.0 s", "H2: stays at the start",
                     "never exposed", "A1: 3.1 s to Br 4", "exposed to H2 from 2.0 s to 2.5 s"}));
    EXPECT_TRUE(breakoutListOf({}).empty());
}

// A closed box 1 yard a side and 2 yards tall for every model.
const std::vector<Triangle>* boxForEveryModel(const std::string&) {
    // Static, because the caller gets a pointer that must outlive the call.
    static const std::vector<Triangle> box = boxModel(yard / 2, yard / 2, 2 * yard);
    return &box;
}

TEST(BreakoutPage, RunsNameTheirCoverAndExposuresFollowTheRunner) {
    Layout layout;
    place(layout, bunkerAt("Brick.mesh", -8, 0));
    place(layout, bunkerAt("Snake.mesh", 8, 6));
    // The snake has a code in the table too, yet its run is expected to use this label; the
    // unlabelled brick falls back to its code and number.
    layout.setLabel(layout.bunkers()[1].id, "snake 50");
    Player h1;
    h1.id = 4;
    h1.number = 1;
    h1.start = bunkerAt("", -14, 3).position;
    h1.cover = layout.bunkers()[0].id;
    Player a2;
    a2.id = 9;
    a2.team = Team::Away;
    a2.number = 2;
    a2.start = bunkerAt("", 14, 6).position;
    a2.cover = layout.bunkers()[1].id;
    // Copied from A2, so still an away player; without a cover it has nowhere to run.
    Player a3 = a2;
    a3.id = 10;
    a3.number = 3;
    a3.start = bunkerAt("", 14, -2).position;
    a3.cover = {};
    layout.players = {h1, a2, a3};
    CodedFootprints codes;

    const SheetBreakout breakout = sheetBreakoutOf(layout, boxForEveryModel, codes);
    ASSERT_EQ(breakout.runs.size(), 3u);
    EXPECT_EQ(breakout.runs[0].player, "H1");
    EXPECT_TRUE(breakout.runs[0].home);
    EXPECT_FALSE(breakout.runs[1].home);
    // By code and number on the sheet, else by label.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d s to Br 1$"))
                    .match(QString::fromStdString(breakout.runs[0].text))
                    .hasMatch())
        << breakout.runs[0].text;
    EXPECT_TRUE(QString::fromStdString(breakout.runs[1].text).endsWith(" s to snake 50"));
    EXPECT_EQ(breakout.runs[2].text, "stays at the start");
    ASSERT_EQ(breakout.runs[0].path.size(), 2u);
    // Rebuilds the brick's cover point from the same box and pose, so the path must end at the
    // very point the model gives.
    EXPECT_EQ(breakout.runs[0].path.back(),
              coverPointOf(solidBunker(0, placedTriangles(*boxForEveryModel(""),
                                                          poseOf(layout.bunkers()[0]))),
                           Team::Home));

    // H1 runs in the open before A3, who stays: exposed while running, and on.
    ASSERT_FALSE(breakout.exposures.empty());
    // The index is checked before it is used below, and a shooter must come from the other team
    // than the runner.
    for (const SheetExposure& exposure : breakout.exposures) {
        ASSERT_LT(exposure.run, 3u);
        ASSERT_FALSE(exposure.stretch.empty());
        EXPECT_TRUE(
            QString::fromStdString(exposure.text)
                .startsWith(QString::fromStdString("exposed to " + exposure.shooter + " from ")));
        EXPECT_NE(breakout.runs[exposure.run].home, exposure.shooter[0] == 'H');
    }
    const auto byA3 =
        std::find_if(breakout.exposures.begin(), breakout.exposures.end(),
                     [](const SheetExposure& e) { return e.run == 0 && e.shooter == "A3"; });
    ASSERT_NE(byA3, breakout.exposures.end());
    // The stretch runs along the run's line from start towards the cover.
    EXPECT_GT(byA3->stretch.size(), 2u);
    // H1 goes from 14 to 8 yards left of the 50, so x grows along the way.
    EXPECT_LT(byA3->stretch.front().x, byA3->stretch.back().x);
}

} // namespace
