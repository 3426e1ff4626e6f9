#include "breakout/RunPath.h"
#include "ui/BreakoutsPanel.h"
#include "ui/MainWindow.h"
#include "ui/TimelineBar.h"

#include "AppWindows.h"
#include "EditorFixture.h"

#include <OgreSceneNode.h>

#include <QAction>
#include <QCoreApplication>
#include <QSlider>
#include <QTreeWidget>

#include <cmath>

namespace {

// Lengths in the scene for meters on the field.
float meters(double m) {
    return static_cast<float>(m * scenePerMeter());
}

const Vec3 centre{1250, 0, 1250};

// The real window over a headless engine with the default kit: a home runner
// down the field's middle towards a tall wing, an away shooter who stays.
class BreakoutsPanelTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        window = createAppWindows(parts);
        panel = &window->breakouts();
    }
    void TearDown() override {
        destroyAppWindows(window);
        EditorFixture::TearDown();
    }
    std::string modelNamed(const std::string& name) const {
        for (const KitItem& item : kits.kit(0).items)
            if (item.modelName == name)
                return item.modelName;
        ADD_FAILURE() << name;
        return {};
    }
    // A bunker of that model at `at`, turned a quarter about the vertical: its
    // long side across the field's length.
    BunkerId wingAt(const Vec3& at, const std::string& label) {
        const float half = std::sqrt(0.5f);
        const BunkerId id =
            parts.document
                .addBunkers("Place",
                            {Bunker{0, modelNamed("GiantWing.mesh"), at, {half, 0, half, 0}}},
                            false)
                .front();
        parts.document.setLabel({id}, label);
        return id;
    }
    static Player player(PlayerId id, Team team, const Vec3& start) {
        Player made;
        made.id = id;
        made.team = team;
        made.start = start;
        return made;
    }
    // Each row of the panel's list, each exposure under its run indented.
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        QTreeWidget* list = panel->runList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* run = list->topLevelItem(i);
            texts.push_back(run->text(0).toStdString());
            for (int j = 0; j < run->childCount(); ++j)
                texts.push_back("  " + run->child(j)->text(0).toStdString());
        }
        return texts;
    }
    void pass() { QCoreApplication::processEvents(); }

    // A home runner crossing the away shooter's sight to the tall wing, which
    // hides them once there; the shooter stays at the start.
    void placePlay() {
        const BunkerId wing = wingAt(centre + Vec3{meters(-10), 0, meters(6)}, "Wing 1");
        Player runner = player(1, Team::Home, runnerStart);
        runner.cover = wing;
        parts.document.setPlayers("Place Players",
                                  {runner, player(2, Team::Away, centre + Vec3{meters(20), 0, 0})});
    }
    const PlayerAt& where(PlayerId id, double seconds) {
        placed = parts.edits.plays.playersAt(seconds);
        for (const PlayerAt& at : placed)
            if (at.id == id)
                return at;
        ADD_FAILURE() << id;
        return placed.front();
    }
    static double groundMeters(const Vec3& a, const Vec3& b) {
        return std::hypot(b.x - a.x, b.z - a.z) / scenePerMeter();
    }

    const Vec3 runnerStart = centre + Vec3{meters(-12), 0, meters(-10)};
    std::vector<PlayerAt> placed;
    std::unique_ptr<MainWindow> window;
    BreakoutsPanel* panel = nullptr;
};

TEST_F(BreakoutsPanelTest, RowsFollowThePlay) {
    placePlay();
    pass();
    const std::vector<std::string> shown = rows();
    ASSERT_EQ(shown.size(), 3u);
    // The run is some 16 m at 6.5 m/s, its last 2 m slid more slowly.
    const std::string runner = "H1 \u00B7 ";
    ASSERT_EQ(shown[0].rfind(runner, 0), 0u) << shown[0];
    EXPECT_EQ(shown[0].substr(shown[0].size() - 12), " s to Wing 1");
    const double arrival = std::stod(shown[0].substr(runner.size()));
    EXPECT_GT(arrival, 16.0 / 6.5);
    EXPECT_LT(arrival, 3.5);
    double from = 0, to = 0;
    ASSERT_EQ(std::sscanf(shown[1].c_str(), "  exposed to A1 from %lf s to %lf s", &from, &to), 2)
        << shown[1];
    // No ball fired at the horn is there at once, and the wing hides the runner on arrival.
    EXPECT_GT(from, 0.2);
    EXPECT_LT(from, to);
    EXPECT_LE(to, arrival);
    EXPECT_EQ(shown[2], "A1 \u00B7 stays at the start");

    // A wall just in front of the shooter, across the field: no stretch is exposed.
    const float half = std::sqrt(0.5f);
    parts.document.addBunkers(
        "Place",
        {Bunker{
            0, modelNamed("GiantWing.mesh"), centre + Vec3{meters(18), 0, 0}, {half, 0, half, 0}}},
        false);
    pass();
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_TRUE(parts.sightLines.shown().empty());
}

TEST_F(BreakoutsPanelTest, TimelineStepsMoveThePlayersOneFrameEach) {
    placePlay();
    pass();
    auto* slider = panel->findChild<QSlider*>(QStringLiteral("timelineSlider"));
    ASSERT_NE(slider, nullptr);
    // At the horn the runner stands at the start, a second later 6.5 m on.
    slider->setValue(0);
    EXPECT_EQ(where(1, parts.edits.moment.seconds()).ground, runnerStart);
    slider->setValue(static_cast<int>(std::lround(1.0 / TimelineBar::stepSeconds)));
    EXPECT_DOUBLE_EQ(parts.edits.moment.seconds(), 1.0);
    EXPECT_NEAR(groundMeters(runnerStart, where(1, 1.0).ground), 6.5, 0.01);
    // The lines of sight are eye to eye: red once a ball from the horn can be there.
    ASSERT_EQ(parts.sightLines.shown().size(), 1u);
    const SightLine& sight = parts.sightLines.shown().front();
    EXPECT_EQ(sight.homeEye.x, where(1, 1.0).ground.x);
    EXPECT_FLOAT_EQ(sight.homeEye.y, meters(1.6));
    EXPECT_TRUE(sight.ballReaches);
    slider->setValue(static_cast<int>(std::lround(0.1 / TimelineBar::stepSeconds)));
    ASSERT_EQ(parts.sightLines.shown().size(), 1u);
    EXPECT_FALSE(parts.sightLines.shown().front().ballReaches);
    // Behind the wing at the end, no line; and there they stay.
    slider->setValue(slider->maximum());
    EXPECT_TRUE(parts.sightLines.shown().empty());
    const Vec3 end = parts.edits.plays.shownRuns().front().run.points.back();
    EXPECT_EQ(where(1, playLimits::timelineSeconds).ground, end);

    // Each step is one frame; paused, no timer runs.
    TimelineBar* bar = panel->timeline();
    parts.scene.renderingEnabled = true;
    slider->setValue(0);
    parts.scene.frames.drawPending();
    const std::uint64_t before = parts.scene.framesDrawn;
    for (int i = 0; i < 3; ++i) {
        bar->step();
        parts.scene.frames.drawPending();
    }
    EXPECT_EQ(parts.scene.framesDrawn - before, 3u);
    EXPECT_NEAR(parts.edits.moment.seconds(), 3 * TimelineBar::stepSeconds, 1e-9);
    bar->play();
    EXPECT_TRUE(bar->playing());
    slider->setValue(slider->maximum() - 1);
    bar->step();
    EXPECT_FALSE(bar->playing());
    parts.scene.renderingEnabled = false;
}

TEST_F(BreakoutsPanelTest, FirstPersonLooksFromTheChosenPlayersEyesTowardsTheOpponents) {
    placePlay();
    pass();
    window->findChild<QAction*>(QStringLiteral("actionBreakouts"))->trigger();
    EXPECT_TRUE(panel->isVisible());
    parts.edits.moment.setSeconds(1.0);
    EXPECT_FALSE(panel->lookFromChosen()); // no row chosen
    panel->runList()->setCurrentItem(panel->runList()->topLevelItem(1));
    EXPECT_EQ(parts.document.selectedPlayer(), std::optional<PlayerId>(2));
    panel->runList()->setCurrentItem(panel->runList()->topLevelItem(0));
    EXPECT_EQ(parts.document.selectedPlayer(), std::optional<PlayerId>(1));
    ASSERT_TRUE(panel->lookFromChosen());
    EXPECT_EQ(parts.scene.cameraView, CameraView::FirstPerson);
    const Vec3 eye = where(1, 1.0).eye;
    const Ogre::Vector3 camera = parts.scene.cameraPosition();
    EXPECT_NEAR(camera.x, eye.x, 1e-3);
    EXPECT_NEAR(camera.y, meters(1.6), 1e-3);
    EXPECT_NEAR(camera.z, eye.z, 1e-3);
    // Home runs towards the larger x: that way lies the away back line.
    const Ogre::Vector3 facing = parts.scene.cameraOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    EXPECT_GT(facing.x, 0.99f);
}

} // namespace
