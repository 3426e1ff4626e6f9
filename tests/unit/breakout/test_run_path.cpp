#include "breakout/Exposure.h"
#include "breakout/RunChecks.h"
#include "breakout/RunPath.h"

#include "BreakoutFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace breakoutFixtures;

double metersBetween(const Vec3& a, const Vec3& b) {
    return std::hypot(double(a.x) - b.x, double(a.z) - b.z) / scenePerMeter();
}

Player runner(std::vector<Vec3> waypoints, double speed = 6.5) {
    Player player;
    player.start = at(-20, 0);
    player.speedMetersPerSecond = speed;
    player.waypoints = std::move(waypoints);
    return player;
}

TEST(RunPath, ArrivalTimes) {
    // Written from the definition: the run at its speed to 2 m short, then the
    // slide taking twice as long as the same stretch at full speed.
    const struct {
        const char* name;
        std::vector<Vec3> waypoints;
        double speed, length, seconds;
    } cases[] = {
        {"straight", {at(0, 0)}, 6.5, 20, 18 / 6.5 + 4 / 6.5},
        {"bent, 3-4-5", {at(-20, 30), at(20, 0)}, 6.5, 80, 78 / 6.5 + 4 / 6.5},
        {"slower", {at(-10, 0)}, 4, 10, 8 / 4.0 + 4 / 4.0},
        {"exactly the slide", {at(-18, 0)}, 6.5, 2, 4 / 6.5},
        {"shorter than the slide", {at(-19.5, 0)}, 6.5, 0.5, 1 / 6.5},
        {"stays", {}, 6.5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunPath run = runPathOf(runner(c.waypoints, c.speed), {});
        EXPECT_NEAR(run.lengthMeters, c.length, 1e-3);
        EXPECT_NEAR(run.arrivalSeconds, c.seconds, 1e-3);
    }
}

TEST(RunPath, PositionAlongTheRunAndTheSlide) {
    const Player player = runner({at(0, 0)});
    const RunPath run = runPathOf(player, {});
    const double running = 18 / 6.5, slide = 4 / 6.5;
    const struct {
        double seconds, metersRun;
    } cases[] = {
        {-1, 0},
        {0, 0},
        {1, 6.5},
        {running, 18},
        // Half way through the slide at half the speed: three quarters of it done.
        {running + slide / 2, 18 + 1.5},
        {running + slide, 20},
        {9, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_NEAR(metersBetween(positionAt(run, player, c.seconds), player.start), c.metersRun,
                    1e-3);
    }
    // On a bent run the runner turns the corner.
    const Player bent = runner({at(-20, 13), at(0, 13)});
    const Vec3 after = positionAt(runPathOf(bent, {}), bent, 3);
    EXPECT_NEAR(metersBetween(after, at(-20 + 6.5, 13)), 0, 1e-3);
}

TEST(RunPath, AStandstillSpeedNeverArrivesAndAHugeOneStillSlides) {
    // Speeds out of bounds are refused where they are typed or read; computed, they
    // neither divide by zero nor leave the start.
    for (double speed : {0.0, -3.0, std::nan("")}) {
        SCOPED_TRACE(speed);
        const Player player = runner({at(0, 0)}, speed);
        const RunPath run = runPathOf(player, {});
        EXPECT_TRUE(std::isinf(run.arrivalSeconds));
        EXPECT_EQ(positionAt(run, player, 5), player.start);
        EXPECT_EQ(runText(run, ""), "never arrives");
        // Standing at the start 10 m from one who stays: seen from the ball's flight on,
        // and never set to shoot back.
        Player home = player, away = runner({});
        home.id = 1;
        away.id = 2;
        away.team = Team::Away;
        away.start = at(-10, 0);
        const std::vector<Exposure> exposures = exposuresOf({home, away}, {});
        ASSERT_EQ(exposures.size(), 1u);
        EXPECT_EQ(exposures[0].runner, 1u);
        EXPECT_NEAR(exposures[0].fromSeconds, flightOver(10).seconds, 1e-3);
        EXPECT_EQ(exposures[0].toSeconds, playLimits::timelineSeconds);
    }
    const RunPath fast = runPathOf(runner({at(0, 0)}, 1000), {});
    EXPECT_NEAR(fast.arrivalSeconds, 22.0 / 1000, 1e-6);
}

TEST(RunPath, EndsOnTheCoverSideOfItsBunker) {
    // A box 2 m by 3 m at 10 m from the 50: home covers behind its smaller-x face,
    // away behind its larger-x face, 0.3 m off, centred across.
    const SolidBunker can = box(4, 10, 5, 1, 1.5, 1.2);
    EXPECT_NEAR(metersBetween(coverPointOf(can, Team::Home), at(10 - 1.3, 5)), 0, 1e-3);
    EXPECT_NEAR(metersBetween(coverPointOf(can, Team::Away), at(10 + 1.3, 5)), 0, 1e-3);

    // Turned by 30 degrees: the face on the centre line stands 1/cos 30 of the half size
    // out, nearer than its bounds' corner.
    const SolidBunker turned = box(5, 0, 0, 1, 1, 1.2, 3.14159265f / 6);
    const double face = 1 / std::cos(3.14159265 / 6);
    EXPECT_NEAR(metersBetween(coverPointOf(turned, Team::Home), at(-face - 0.3, 0)), 0, 1e-3);

    Player player = runner({at(-5, 5)});
    player.cover = 4;
    const RunPath run = runPathOf(player, {can});
    ASSERT_EQ(run.points.size(), 3u);
    EXPECT_EQ(run.cover, std::optional<BunkerId>(4));
    EXPECT_EQ(run.points.back(), coverPointOf(can, Team::Home));
    EXPECT_EQ(runText(run, "Can 1"), "4.8 s to Can 1");

    // A cover bunker not among the solids: the run ends at its last waypoint.
    const RunPath lost = runPathOf(player, {});
    EXPECT_EQ(lost.points.size(), 2u);
    EXPECT_FALSE(lost.cover);
    EXPECT_EQ(runText(runPathOf(runner({}), {}), ""), "stays at the start");
}

TEST(RunPath, ChecksTheRunForBunkersInTheWayAndPointsOffTheField) {
    const SolidBunker wall = box(9, -10, 0, 0.5, 3, 1.5);
    const SolidBunker low = box(10, -10, 10, 0.5, 3, 0.6);
    const Player through = runner({at(-5, 0), at(-5, 10), at(-15, 10)});
    const auto crossing = firstCrossing(runPathOf(through, {wall, low}), {wall, low});
    ASSERT_TRUE(crossing);
    EXPECT_EQ(crossing->leg, 0u);
    EXPECT_EQ(crossing->bunker, 9u);
    EXPECT_NEAR(metersBetween(crossing->at, at(-10.5, 0)), 0, 1e-2);
    // Past the wall's end, and over a bunker lower than the hip: nothing in the way.
    const Player round = runner({at(-20, 4), at(-5, 4), at(-5, 10), at(-15, 10)});
    EXPECT_FALSE(firstCrossing(runPathOf(round, {wall, low}), {wall, low}));

    FieldDimensions field;
    field.fieldLength = 50;
    field.fieldWidth = 30;
    field.unitScale = meters().scale;
    EXPECT_FALSE(firstPointOffField(round, field));
    EXPECT_EQ(firstPointOffField(runner({at(-5, 4), at(0, 16), at(0, 0)}), field),
              std::optional<std::size_t>(2));
    Player offStart = round;
    offStart.start = at(-26, 0);
    EXPECT_EQ(firstPointOffField(offStart, field), std::optional<std::size_t>(0));
}

} // namespace
