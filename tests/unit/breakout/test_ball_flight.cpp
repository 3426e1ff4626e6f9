#include "breakout/BallFlight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

struct Reference {
    bool reaches;
    double seconds, drop;
};

// Where a ball fired from `height` at `elevation` comes back down to that
// height, by another method: the explicit midpoint rule at 10 µs, the drag
// written out from its definition.
struct Landing {
    double x, seconds;
};

Landing finelyIntegrated(double elevation, double height, const BallParameters& ball) {
    const double area = pi * ball.diameterMeters * ball.diameterMeters / 4;
    const double k = ball.airDensity * ball.dragCoefficient * area / (2 * ball.massKilograms);
    const double h = 1e-5, v = ball.muzzleMetersPerSecond;
    double x = 0, y = height, vx = v * std::cos(elevation), vy = v * std::sin(elevation), t = 0;
    const auto accel = [&](double ux, double uy, double& ax, double& ay) {
        const double speed = std::sqrt(ux * ux + uy * uy);
        ax = -k * speed * ux;
        ay = -k * speed * uy - ball.gravity;
    };
    for (;;) {
        double ax, ay;
        accel(vx, vy, ax, ay);
        const double mx = vx + h / 2 * ax, my = vy + h / 2 * ay;
        double bx, by;
        accel(mx, my, bx, by);
        const double nx = x + h * mx, ny = y + h * my;
        if (t > 0 && ny <= height) {
            const double f = (y - height) / (y - ny);
            return {x + f * (nx - x), t + f * h};
        }
        x = nx, y = ny, vx += h * bx, vy += h * by, t += h;
    }
}

// The flattest elevation that brings the ball back to its launch height at
// `distance`: a scan up by degrees to the first that carries that far, then
// bisection; none carries it past the greatest range.
Reference aimedShot(double distance, double height, const BallParameters& ball) {
    const double degree = pi / 180;
    double low = 0;
    for (double high = degree; high <= 45 * degree; high += degree) {
        if (finelyIntegrated(high, height, ball).x < distance) {
            low = high;
            continue;
        }
        for (int i = 0; i < 32; ++i) {
            const double middle = (low + high) / 2;
            (finelyIntegrated(middle, height, ball).x < distance ? low : high) = middle;
        }
        const double elevation = (low + high) / 2;
        return {true, finelyIntegrated(elevation, height, ball).seconds,
                distance * std::tan(elevation)};
    }
    return {false, 0, 0};
}

TEST(BallFlight, AimedShotsAgreeWithAFineIntegration) {
    // Past 36 m a level shot from standing has landed; 95 m is past any shot's reach.
    // Well inside the exposures' millisecond and the label's tenth of a meter.
    const struct {
        double distance, height;
    } cases[] = {{2, 1.6},  {10, 1.6}, {25, 1.6}, {40, 1.6},   {60, 1.6},
                 {60, 0.3}, {29, 1.0}, {80, 1.6}, {86.5, 1.6}, {95, 1.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m from " << c.height << " m");
        const Reference expected = aimedShot(c.distance, c.height, paintball());
        const BallFlight flight = flightOver(c.distance, c.height);
        EXPECT_EQ(flight.reaches, expected.reaches);
        if (!expected.reaches)
            continue;
        EXPECT_NEAR(flight.seconds, expected.seconds, 3e-4);
        EXPECT_NEAR(flight.dropMeters, expected.drop, 1e-2);
    }
}

TEST(BallFlight, WithoutAirFliesAsInAVacuum) {
    // Range v²·sin 2θ / g at the flattest θ, then the time over the distance.
    BallParameters ball = paintball();
    ball.dragCoefficient = 0;
    const double v = ball.muzzleMetersPerSecond, g = ball.gravity;
    const FlightTable table(1.6, ball);
    EXPECT_NEAR(table.reachMeters(), v * v / g, 1e-3);
    for (double distance : {20.0, 300.0}) {
        SCOPED_TRACE(distance);
        const double elevation = std::asin(distance * g / (v * v)) / 2;
        const BallFlight flight = table.over(distance);
        ASSERT_TRUE(flight.reaches);
        EXPECT_NEAR(flight.seconds, distance / (v * std::cos(elevation)), 1e-4);
        EXPECT_NEAR(flight.dropMeters, distance * std::tan(elevation), 1e-3);
    }
}

TEST(BallFlight, SaysWhenATargetIsOutOfReach) {
    const FlightTable table(0.3);
    EXPECT_GT(table.reachMeters(), 80);
    const BallFlight beyond = table.over(table.reachMeters() + 0.1);
    EXPECT_FALSE(beyond.reaches);
    EXPECT_EQ(flightText(beyond), "out of the ball's reach");
    EXPECT_TRUE(table.over(table.reachMeters()).reaches);
    EXPECT_EQ(flightText({true, 0.4849, 1.12}), "ball 0.48 s, drops 1.1 m");
}

} // namespace
