#include "breakout/BallFlight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Reference {
    bool reaches;
    double seconds, drop;
};

// The same flight by another method: the explicit midpoint rule at a
// microsecond, the drag written out from its definition.
Reference finelyIntegrated(double distance, double height, const BallParameters& ball) {
    const double area = 3.14159265358979323846 * ball.diameterMeters * ball.diameterMeters / 4;
    const double k = ball.airDensity * ball.dragCoefficient * area / (2 * ball.massKilograms);
    const double h = 1e-6;
    double x = 0, y = height, vx = ball.muzzleMetersPerSecond, vy = 0, t = 0;
    const auto accel = [&](double ux, double uy, double& ax, double& ay) {
        const double speed = std::sqrt(ux * ux + uy * uy);
        ax = -k * speed * ux;
        ay = -k * speed * uy - ball.gravity;
    };
    while (t < 5) {
        double ax, ay;
        accel(vx, vy, ax, ay);
        const double mx = vx + h / 2 * ax, my = vy + h / 2 * ay;
        double bx, by;
        accel(mx, my, bx, by);
        const double nx = x + h * mx, ny = y + h * my;
        if (nx >= distance) {
            const double f = (distance - x) / (nx - x);
            return {y + f * (ny - y) > 0, t + f * h, height - (y + f * (ny - y))};
        }
        if (ny <= 0)
            return {false, t, height};
        x = nx, y = ny, vx += h * bx, vy += h * by, t += h;
    }
    return {false, t, height - y};
}

TEST(BallFlight, AgreesWithAFineIntegration) {
    const struct {
        double distance, height;
    } cases[] = {{2, 1.6},  {10, 1.6}, {25, 1.6}, {35, 1.6}, {40, 1.6},
                 {15, 1.0}, {29, 1.0}, {10, 0.3}, {19, 0.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m from " << c.height << " m");
        const Reference expected = finelyIntegrated(c.distance, c.height, paintball());
        const BallFlight flight = flightOver(c.distance, c.height);
        const BallFlight tabled = FlightTable(c.height).over(c.distance);
        EXPECT_EQ(flight.reaches, expected.reaches);
        EXPECT_EQ(tabled.reaches, expected.reaches);
        if (!expected.reaches)
            continue;
        EXPECT_NEAR(flight.seconds, expected.seconds, 1e-5);
        EXPECT_NEAR(flight.dropMeters, expected.drop, 1e-4);
        EXPECT_NEAR(tabled.seconds, expected.seconds, 1e-5);
        EXPECT_NEAR(tabled.dropMeters, expected.drop, 1e-4);
    }
}

TEST(BallFlight, WithoutAirFallsAsInAVacuum) {
    BallParameters ball = paintball();
    ball.dragCoefficient = 0;
    const BallFlight flight = flightOver(20, 1.6, ball);
    const double seconds = 20 / ball.muzzleMetersPerSecond;
    ASSERT_TRUE(flight.reaches);
    EXPECT_NEAR(flight.seconds, seconds, 1e-7);
    EXPECT_NEAR(flight.dropMeters, ball.gravity * seconds * seconds / 2, 1e-6);
}

TEST(BallFlight, LandsShortOfAFarTargetAndSaysSo) {
    // From a prone player's eyes the ball is on the ground well before 30 m.
    const BallFlight flight = flightOver(30, 0.3);
    EXPECT_FALSE(flight.reaches);
    EXPECT_EQ(flightText(flight), "out of the ball's reach");
    EXPECT_LT(FlightTable(0.3).reachMeters(), 30);
    EXPECT_EQ(flightText({true, 0.4849, 1.12}), "ball 0.48 s, drops 1.1 m");
}

} // namespace
