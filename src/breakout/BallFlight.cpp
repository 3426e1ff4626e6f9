#include "breakout/BallFlight.h"

#include "model/Lane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double pi = 3.14159265358979323846;
// Steps of the integration (s): the drag halves the ball's speed in about half
// a second, and fourth-order steps far shorter than that keep a flight's time
// good to well under a microsecond.
constexpr double step = 1e-2;
// A ball slower than this (m/s) or longer in the air than this (s) has stopped.
constexpr double slowest = 1.0;
constexpr double longest = 30.0;
// The table's shots land at most this far apart (m) and are at most this far
// apart in elevation (rad), which keeps them close where the range stops
// growing near its greatest.
constexpr double apartMeters = 0.5;
constexpr double apartRadians = 0.3 * pi / 180;

struct State {
    double x, y, vx, vy;
};

State rate(const State& s, double k, double g) {
    const double speed = std::sqrt(s.vx * s.vx + s.vy * s.vy);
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

// Where a ball fired at an elevation comes back down to its launch height;
// `lands` is false when it stops or is slower than a walk first.
struct Shot {
    bool lands;
    double x, seconds;
};

Shot shotAt(double elevation, const BallParameters& ball) {
    const double k = dragPerMeter(ball), g = ball.gravity, v = ball.muzzleMetersPerSecond;
    State s{0, 0, v * std::cos(elevation), v * std::sin(elevation)};
    // A short flight takes shorter steps: at least some 16 to its landing,
    // which is sooner than it would be without air.
    const double length = std::min(step, s.vy / g / 8);
    if (!(length > 0))
        return {true, 0, 0};
    double t = 0;
    while (t < longest) {
        const State next = stepped(s, length, k, g);
        if (next.y <= 0) {
            // The last, partial step ends exactly at the launch height: a few
            // secant steps on its length.
            double lo = 0, hi = length, yLo = s.y, yHi = next.y, h = length;
            State at = next;
            for (int i = 0; i < 6 && yLo > yHi; ++i) {
                h = lo + (hi - lo) * yLo / (yLo - yHi);
                at = stepped(s, h, k, g);
                if (std::abs(at.y) < 1e-12)
                    break;
                (at.y > 0 ? lo : hi) = h;
                (at.y > 0 ? yLo : yHi) = at.y;
            }
            const double speed = std::sqrt(at.vx * at.vx + at.vy * at.vy);
            return {speed >= slowest, at.x, t + h};
        }
        s = next;
        t += length;
    }
    return {false, s.x, t};
}

// The elevation of greatest range between two around it, by golden section.
double farthestBetween(double low, double high, const BallParameters& ball) {
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = high - ratio * (high - low), b = low + ratio * (high - low);
    double ra = shotAt(a, ball).x, rb = shotAt(b, ball).x;
    while (high - low > 1e-6) {
        if (ra < rb) {
            low = a, a = b, ra = rb;
            b = low + ratio * (high - low);
            rb = shotAt(b, ball).x;
        } else {
            high = b, b = a, rb = ra;
            a = high - ratio * (high - low);
            ra = shotAt(a, ball).x;
        }
    }
    return (low + high) / 2;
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
    // The program's own ball is integrated once: a lane's label asks every frame.
    const BallParameters& standard = paintball();
    if (&ball == &standard) {
        static const FlightTable table(launchHeightMeters, standard);
        return table.over(distanceMeters);
    }
    return FlightTable(launchHeightMeters, ball).over(distanceMeters);
}

BallFlight flightOver(double distanceMeters, const BallParameters& ball) {
    return flightOver(distanceMeters, eyeHeightMeters(Stance::Standing), ball);
}

// Drag and gravity do not depend on height, so a shot that comes back down to
// its launch height flies the same from any: the height is not needed.
FlightTable::FlightTable(double /*launchHeightMeters*/, const BallParameters& ball) {
    samples_.push_back({0, 0, 0});
    const double v = ball.muzzleMetersPerSecond;
    if (!(v > 0) || !(ball.gravity > 0))
        return;
    std::vector<double> elevations = {0};
    // Without air, this first elevation lands `apartMeters` away.
    double elevation = std::asin(std::min(1.0, apartMeters * ball.gravity / (v * v))) / 2;
    while (elevation < pi / 2) {
        const Shot shot = shotAt(elevation, ball);
        if (!shot.lands)
            break;
        if (shot.x <= samples_.back().x) {
            // Past the greatest range: it lies between the last two shots before.
            const double low = elevations[std::max<std::size_t>(elevations.size(), 2) - 2];
            const double farthest = farthestBetween(low, elevation, ball);
            if (farthest < elevations.back()) {
                samples_.pop_back();
                elevations.pop_back();
            }
            const Shot far = shotAt(farthest, ball);
            if (far.lands && far.x > samples_.back().x)
                samples_.push_back({far.x, far.seconds, far.x * std::tan(farthest)});
            break;
        }
        const Sample& before = samples_.back();
        const double turned = elevation - elevations.back();
        const double next = std::min(apartRadians, turned * apartMeters / (shot.x - before.x));
        samples_.push_back({shot.x, shot.seconds, shot.x * std::tan(elevation)});
        elevations.push_back(elevation);
        elevation += std::clamp(next, 1e-7, 2 * turned);
    }
}

BallFlight FlightTable::over(double distanceMeters) const {
    if (!(distanceMeters > 0))
        return {true, 0, 0};
    if (distanceMeters > reachMeters())
        return {false, samples_.back().seconds, samples_.back().drop};
    const auto after =
        std::lower_bound(samples_.begin(), samples_.end(), distanceMeters,
                         [](const Sample& sample, double x) { return sample.x < x; });
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    const double f = (distanceMeters - a.x) / (b.x - a.x);
    return {true, a.seconds + f * (b.seconds - a.seconds), a.drop + f * (b.drop - a.drop)};
}

std::string flightText(const BallFlight& flight) {
    if (!flight.reaches)
        return "out of the ball's reach";
    char text[64];
    std::snprintf(text, sizeof text, "ball %.2f s, drops %.1f m", flight.seconds,
                  flight.dropMeters);
    return text;
}
