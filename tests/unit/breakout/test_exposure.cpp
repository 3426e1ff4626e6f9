#include "breakout/Exposure.h"

#include "BreakoutFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace breakoutFixtures;

Player player(PlayerId id, Team team, Vec3 start, Stance stance = Stance::Standing,
              std::vector<Vec3> waypoints = {}, std::optional<BunkerId> cover = {}) {
    Player p;
    p.id = id;
    p.team = team;
    p.number = static_cast<int>(id);
    p.start = start;
    p.stance = stance;
    p.waypoints = std::move(waypoints);
    p.cover = cover;
    return p;
}

// Every millisecond of the timeline, from the definition: the shooter set (at
// the start, or at the end of their run once there), a ball fired then able to
// be there, and one of knee, hip and head in sight.
std::vector<Exposure> sampledEveryMillisecond(const std::vector<Player>& players,
                                              const std::vector<SolidBunker>& solids,
                                              const BallParameters& ball) {
    std::vector<Exposure> found;
    for (const Player& runner : players)
        for (const Player& shooter : players) {
            if (runner.team == shooter.team)
                continue;
            const RunPath run = runPathOf(runner, solids), own = runPathOf(shooter, solids);
            const double ready = own.arrivalSeconds;
            const Vec3 stand = own.points.back();
            const float eye = eyeHeightInScene(shooter.stance);
            // Tabled flights: checked against a fine integration in their own test.
            const FlightTable flight(eyeHeightMeters(shooter.stance), ball);
            bool open = false;
            for (int ms = 0; ms <= 10000; ++ms) {
                const double t = ms / 1000.0;
                const Vec3 where = positionAt(run, runner, t);
                const double meters =
                    std::hypot(double(where.x) - stand.x, double(where.z) - stand.z) /
                    scenePerMeter();
                const BallFlight ball = flight.over(meters);
                bool seen = false;
                for (double height : {0.5, 1.0, 1.7})
                    seen = seen || !traceLane({stand.x, eye, stand.z},
                                              {where.x, sceneMeters(height), where.z}, solids)
                                        .blocked;
                const bool exposed =
                    t >= ready && ball.reaches && t >= ready + ball.seconds && seen;
                if (exposed && !open)
                    found.push_back({runner.id, shooter.id, t, t});
                if (exposed)
                    found.back().toSeconds = t;
                open = exposed;
            }
        }
    return found;
}

TEST(Exposure, WindowsAgreeWithSamplingEveryMillisecond) {
    // Three boxes: two tall ones either side of the centre line on the 50 and a
    // low one nearer home.
    const std::vector<SolidBunker> boxes = {box(1, 0, 5, 1, 1, 2.5), box(2, 0, -5, 1, 1, 2.5),
                                            box(3, -6, 0, 1, 1.5, 1.2)};
    const Vec3 away = at(10, 0), farAway = at(24, 0);
    const std::vector<Vec3> across = {at(-10, 20)};
    const Player crossing = player(1, Team::Home, at(-10, -20), Stance::Prone, across);
    Player slow = player(1, Team::Home, at(-1.3, -2.5), Stance::Standing, {}, 2);
    slow.speedMetersPerSecond = 2;
    BallParameters slowBall = paintball();
    slowBall.muzzleMetersPerSecond = 12;
    const struct {
        const char* name;
        std::vector<Player> players;
        std::size_t windows;
        BallParameters ball = paintball();
    } cases[] = {
        // Seen past the tall boxes' ends and between them, hidden behind each;
        // the runner, once set, reaches back.
        {"crossing the lanes, standing shooter", {crossing, player(2, Team::Away, away)}, 4},
        {"crossing the lanes, kneeling shooter",
         {crossing, player(2, Team::Away, away, Stance::Kneeling)},
         4},
        // Seen the same from a prone shooter's eyes; each reaches the other
        // 28 m away once the runner is set, aiming over what a level ball
        // (18 m from 0.3 m) would not.
        {"crossing the lanes, prone shooter",
         {crossing, player(2, Team::Away, away, Stance::Prone)},
         4},
        // A marker this weak carries the ball nowhere near the 20 m between them.
        {"out of a slow ball's reach",
         {crossing, player(2, Team::Away, away, Stance::Prone)},
         0,
         slowBall},
        // Back lines 45 m apart, far past a level ball's 36 m: a runner in the
        // open on the home line and two shooters on the away line see and reach
        // each other both ways.
        {"back line to back line",
         {player(1, Team::Home, at(-22.5, 14), Stance::Standing, {at(-22.5, 20)}),
          player(2, Team::Away, at(22.5, 14)), player(3, Team::Away, at(22.5, -14))},
         4},
        // Seen in the open, then hidden in cover behind a tall box.
        {"hidden behind a box",
         {player(1, Team::Home, at(-12, 3), Stance::Standing, {}, 1),
          player(2, Team::Away, at(8, 0))},
         1},
        // In cover before a ball from the horn gets there (0.4 s over 25 m)...
        {"arriving before the ball can",
         {player(1, Team::Home, at(-1.3, -2.5), Stance::Standing, {}, 2),
          player(2, Team::Away, farAway)},
         0},
        // ...unless the runner is slow.
        {"a slow runner caught", {slow, player(2, Team::Away, farAway)}, 1},
        // The away player runs first and shoots once set; each sees the other.
        {"a shooter who runs then shoots",
         {player(1, Team::Home, at(-10, -20), Stance::Standing, across),
          player(2, Team::Away, at(15, 8), Stance::Standing, {at(10, 0)})},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Exposure> windows = exposuresOf(c.players, boxes, c.ball);
        const std::vector<Exposure> sampled = sampledEveryMillisecond(c.players, boxes, c.ball);
        ASSERT_EQ(windows.size(), sampled.size());
        EXPECT_EQ(windows.size(), c.windows);
        for (std::size_t i = 0; i < windows.size(); ++i) {
            EXPECT_EQ(windows[i].runner, sampled[i].runner);
            EXPECT_EQ(windows[i].shooter, sampled[i].shooter);
            EXPECT_NEAR(windows[i].fromSeconds, sampled[i].fromSeconds, 1e-3);
            EXPECT_NEAR(windows[i].toSeconds, sampled[i].toSeconds, 1e-3);
        }
    }
}

TEST(Exposure, Text) {
    EXPECT_EQ(exposureText({1, 8, 0.94, 1.66}, "A3"), "exposed to A3 from 0.9 s to 1.7 s");
    EXPECT_EQ(exposureText({1, 8, 0.81, 0.84}, "A4"), "exposed to A4 from 0.81 s to 0.84 s");
}

} // namespace
