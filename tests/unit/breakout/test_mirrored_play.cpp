/*
 * Checks that a home play reflected across the 50 becomes the same play for the away team. The
 * test builds a layout with one bunker pair that mirrors closely and one that does not, mirrors
 * two players who take cover there, then mirrors the result back.
 */
#include "breakout/MirroredPlay.h"

#include "BreakoutFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace breakoutFixtures;

TEST(MirroredPlay, ReflectsThePlayersForTheOtherSide) {
    Layout layout;
    layout.dimensions.unitScale = meters().scale;
    layout.dimensions.fieldLength = 50;
    layout.dimensions.fieldWidth = 30;
    const BunkerId snake = layout.place("snake.mesh", {at(-10, 12), {}});
    // Stands 5 cm off the exact mirror of -10 m, so finding it needs a match with some tolerance.
    const BunkerId mirroredSnake = layout.place("snake.mesh", {at(10.05, 12), {}});
    const BunkerId lonely = layout.place("can.mesh", {at(-5, -4), {}});
    // A bunker on the mirror of the lonely one, but farther than the tolerance.
    layout.place("can.mesh", {at(5.5, -4), {}});

    Player h2;
    h2.id = 7;
    h2.team = Team::Home;
    h2.number = 2;
    h2.start = at(-25, 3);
    h2.stance = Stance::Kneeling;
    h2.speedMetersPerSecond = 5.5;
    h2.waypoints = {at(-15, 8), at(-12, 10)};
    h2.cover = snake;
    Player h3 = h2;
    h3.id = 8;
    h3.number = 3;
    h3.waypoints = {};
    h3.cover = lonely;

    const std::vector<Player> mirrored = mirroredPlay({h2, h3}, layout);
    ASSERT_EQ(mirrored.size(), 2u);
    const Player& a2 = mirrored[0];
    EXPECT_EQ(a2.team, Team::Away);
    EXPECT_EQ(a2.number, 2);
    EXPECT_EQ(a2.id, 7u);
    EXPECT_EQ(a2.stance, Stance::Kneeling);
    EXPECT_EQ(a2.speedMetersPerSecond, 5.5);
    // Compares ground positions in scene units and leaves y out.
    const auto near = [](const Vec3& a, const Vec3& b) {
        return std::abs(a.x - b.x) < 1e-3 && std::abs(a.z - b.z) < 1e-3;
    };
    EXPECT_TRUE(near(a2.start, at(25, 3)));
    ASSERT_EQ(a2.waypoints.size(), 2u);
    EXPECT_TRUE(near(a2.waypoints[0], at(15, 8)));
    EXPECT_TRUE(near(a2.waypoints[1], at(12, 10)));
    EXPECT_EQ(a2.cover, std::optional<BunkerId>(mirroredSnake));
    EXPECT_EQ(mirrored[1].team, Team::Away);
    // The mirrored cover would stand at 5 m, but the nearest can is at 5.5 m, so the player ends
    // up with no cover.
    EXPECT_FALSE(mirrored[1].cover);
    // Mirrored twice, the play is the one it was.
    const std::vector<Player> back = mirroredPlay(mirrored, layout);
    EXPECT_EQ(back[0].team, Team::Home);
    EXPECT_TRUE(near(back[0].start, h2.start));
    // Mirroring 10.05 gives -10.05, 5 cm from the snake at -10, so the tolerance has to work in
    // this direction too.
    EXPECT_EQ(back[0].cover, std::optional<BunkerId>(snake));
}

} // namespace
