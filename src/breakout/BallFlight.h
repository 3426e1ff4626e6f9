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

// An aimed shot at a point `distanceMeters` away over the ground, level with
// the shooter's eyes: the flattest elevation that brings the ball there, how
// long it takes along it and how far the ball has fallen below the line it was
// fired along by then (what the shooter aims over); `reaches` is false beyond
// the greatest range over all elevations, or where the ball would arrive
// slower than a walk.
struct BallFlight {
    bool reaches = true;
    double seconds = 0;
    double dropMeters = 0;
};

// Fired from a standing player's eyes.
BallFlight flightOver(double distanceMeters, const BallParameters& ball = paintball());
// Fired from this height (a stance's eye height: `eyeHeightMeters`). A target
// level with the launch makes the flight the same from every height. The
// program's own ball (`paintball()`) is integrated once; another ball builds a
// `FlightTable` each call, so keep one to ask it many times.
BallFlight flightOver(double distanceMeters, double launchHeightMeters,
                      const BallParameters& ball = paintball());

// The drag's deceleration over the speed squared (1/m): ρ·Cd·A / 2m.
double dragPerMeter(const BallParameters& ball);

// Shots from level up to the elevation of greatest range integrated once, each
// to where it comes back down to its launch height, then read at any distance:
// what the exposures ask thousands of times.
class FlightTable {
public:
    explicit FlightTable(double launchHeightMeters, const BallParameters& ball = paintball());
    BallFlight over(double distanceMeters) const;
    // The greatest range over all elevations.
    double reachMeters() const { return samples_.empty() ? 0 : samples_.back().x; }

private:
    struct Sample {
        double x, seconds, drop;
    };
    std::vector<Sample> samples_;
};

// "ball 0.48 s, drops 1.1 m", or "out of the ball's reach".
std::string flightText(const BallFlight& flight);
