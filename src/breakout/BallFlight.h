#pragma once

#include <string>
#include <vector>

// A paintball's flight: a sphere under gravity and quadratic air drag. Every
// figure the program uses is here, and the guide gives the same.
struct BallParameters {
    double diameterMeters = 0.68 * 0.0254;
    double massKilograms = 0.003;
    double muzzleMetersPerSecond = 280 * 0.3048;
    double dragCoefficient = 0.47; // a smooth sphere
    double airDensity = 1.225;     // kg/m³ at sea level, 15 °C
    double gravity = 9.81;
};

const BallParameters& paintball();

// A ball fired level towards a point `distanceMeters` away on the ground:
// how long it takes to get there and how far it has fallen by then; `reaches`
// is false when it lands or slows to nothing first.
struct BallFlight {
    bool reaches = true;
    double seconds = 0;
    double dropMeters = 0;
};

// Fired from a standing player's eyes.
BallFlight flightOver(double distanceMeters, const BallParameters& ball = paintball());
// Fired from this height (a stance's eye height: `eyeHeightMeters`).
BallFlight flightOver(double distanceMeters, double launchHeightMeters,
                      const BallParameters& ball = paintball());

// The drag's deceleration over the speed squared (1/m): ρ·Cd·A / 2m.
double dragPerMeter(const BallParameters& ball);

// One level shot from a height integrated once, read at any distance: what
// the exposures ask thousands of times.
class FlightTable {
public:
    explicit FlightTable(double launchHeightMeters, const BallParameters& ball = paintball());
    BallFlight over(double distanceMeters) const;
    // The farthest the ball gets before it lands or stops.
    double reachMeters() const { return samples_.empty() ? 0 : samples_.back().x; }

private:
    struct Sample {
        double x, seconds, y;
    };
    double launchHeight_;
    std::vector<Sample> samples_;
};

// "ball 0.48 s, drops 1.1 m", or "out of the ball's reach".
std::string flightText(const BallFlight& flight);
