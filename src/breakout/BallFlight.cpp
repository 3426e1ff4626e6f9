#include "breakout/BallFlight.h"

#include "model/Lane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double pi = 3.14159265358979323846;
// Steps of the integration (s): a flight of a second takes 10,000, and the time
// to a distance is then good to far under a millisecond.
constexpr double step = 1e-4;
// A ball slower than this (m/s) or longer in the air than this (s) has stopped.
constexpr double slowest = 1.0;
constexpr double longest = 30.0;

struct State {
    double x, y, vx, vy;
};

State rate(const State& s, double k, double g) {
    const double speed = std::hypot(s.vx, s.vy);
    return {s.vx, s.vy, -k * speed * s.vx, -k * speed * s.vy - g};
}

State plus(const State& s, const State& d, double h) {
    return {s.x + h * d.x, s.y + h * d.y, s.vx + h * d.vx, s.vy + h * d.vy};
}

// One classical Runge-Kutta step.
State stepped(const State& s, double h, double k, double g) {
    const State k1 = rate(s, k, g);
    const State k2 = rate(plus(s, k1, h / 2), k, g);
    const State k3 = rate(plus(s, k2, h / 2), k, g);
    const State k4 = rate(plus(s, k3, h), k, g);
    return {s.x + h / 6 * (k1.x + 2 * k2.x + 2 * k3.x + k4.x),
            s.y + h / 6 * (k1.y + 2 * k2.y + 2 * k3.y + k4.y),
            s.vx + h / 6 * (k1.vx + 2 * k2.vx + 2 * k3.vx + k4.vx),
            s.vy + h / 6 * (k1.vy + 2 * k2.vy + 2 * k3.vy + k4.vy)};
}

} // namespace

const BallParameters& paintball() {
    static const BallParameters ball;
    return ball;
}

double dragPerMeter(const BallParameters& ball) {
    const double area = pi * ball.diameterMeters * ball.diameterMeters / 4;
    return 0.5 * ball.airDensity * ball.dragCoefficient * area / ball.massKilograms;
}

BallFlight flightOver(double distanceMeters, double launchHeightMeters,
                      const BallParameters& ball) {
    if (!(distanceMeters > 0))
        return {true, 0, 0};
    const double k = dragPerMeter(ball), g = ball.gravity;
    State s{0, launchHeightMeters, ball.muzzleMetersPerSecond, 0};
    double t = 0;
    while (t < longest && std::hypot(s.vx, s.vy) >= slowest) {
        const State next = stepped(s, step, k, g);
        if (next.x >= distanceMeters) {
            // The last, partial step lands exactly on the distance: a few secant
            // steps on its length.
            double lo = 0, hi = step, xLo = s.x, xHi = next.x;
            State at = next;
            for (int i = 0; i < 4; ++i) {
                const double h = lo + (hi - lo) * (distanceMeters - xLo) / (xHi - xLo);
                at = stepped(s, h, k, g);
                if (at.x < distanceMeters)
                    lo = h, xLo = at.x;
                else
                    hi = h, xHi = at.x;
                if (std::abs(at.x - distanceMeters) < 1e-9) {
                    t += h;
                    return {at.y > 0, t, launchHeightMeters - at.y};
                }
            }
            t += lo + (hi - lo) * (distanceMeters - xLo) / (xHi - xLo);
            return {at.y > 0, t, launchHeightMeters - at.y};
        }
        if (next.y <= 0)
            return {false, t + step, launchHeightMeters};
        s = next;
        t += step;
    }
    return {false, t, launchHeightMeters - s.y};
}

BallFlight flightOver(double distanceMeters, const BallParameters& ball) {
    return flightOver(distanceMeters, eyeHeightMeters(Stance::Standing), ball);
}

FlightTable::FlightTable(double launchHeightMeters, const BallParameters& ball)
    : launchHeight_(launchHeightMeters) {
    const double k = dragPerMeter(ball), g = ball.gravity;
    State s{0, launchHeightMeters, ball.muzzleMetersPerSecond, 0};
    double t = 0;
    samples_.push_back({0, 0, launchHeightMeters});
    while (t < longest && std::hypot(s.vx, s.vy) >= slowest) {
        const State next = stepped(s, step, k, g);
        if (next.y <= 0)
            break;
        s = next;
        t += step;
        samples_.push_back({s.x, t, s.y});
    }
}

BallFlight FlightTable::over(double distanceMeters) const {
    if (!(distanceMeters > 0))
        return {true, 0, 0};
    if (distanceMeters > reachMeters())
        return {false, samples_.back().seconds, launchHeight_};
    const auto after =
        std::lower_bound(samples_.begin(), samples_.end(), distanceMeters,
                         [](const Sample& sample, double x) { return sample.x < x; });
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    const double f = (distanceMeters - a.x) / (b.x - a.x);
    return {true, a.seconds + f * (b.seconds - a.seconds), launchHeight_ - (a.y + f * (b.y - a.y))};
}

std::string flightText(const BallFlight& flight) {
    if (!flight.reaches)
        return "out of the ball's reach";
    char text[64];
    std::snprintf(text, sizeof text, "ball %.2f s, drops %.1f m", flight.seconds,
                  flight.dropMeters);
    return text;
}
