/*
 * Builds a player's path on the ground and tells where along it the runner is at a given time.
 * runPathOf joins the points and stores the length and arrival time; positionAt turns a time into
 * a distance and walks the legs by it. Points are in scene units, lengths and speeds in metres,
 * and scenePerMeter converts between them. distanceAt and arrivalSecondsOf must keep the same
 * slide model, or the runner would stop at another time than the one stored.
 */
#include "breakout/RunPath.h"

#include "model/FieldSpace.h"
#include "model/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// A runner's half width: the cover point stands this far off the solid.
constexpr double halfWidthMeters = 0.3;
// Heights (m) at which the solid's side is looked for, hip first: a runner
// covers behind what stands at their hip, else behind what is lower.
constexpr double sideHeightsMeters[] = {1.0, 0.5, 0.1};

double groundLength(const Vec3& a, const Vec3& b) {
    return std::hypot(double(b.x) - a.x, double(b.z) - a.z);
}

// How far along the run (m) the runner is `seconds` after the horn: at the
// speed until the slide, then at a speed falling evenly to a stop.
double distanceAt(double length, double speed, double seconds) {
    // Written as a negation so that a NaN speed counts as standing still too.
    if (seconds <= 0 || !(speed > 0))
        return 0;
    const double slide = std::min(length, runLimits::slideMeters);
    const double running = (length - slide) / speed;
    if (seconds <= running)
        return speed * seconds;
    // Slowing evenly to a stop averages half the speed, so the slide takes twice the time of
    // running it: 2 m at 5 m/s takes 0.8 s.
    const double slideTime = 2 * slide / speed;
    // Capped at the slide's end, since the quadratic would carry the runner backwards after it.
    // For 10 m at 5 m/s, running ends at 1.6 s; at 2.0 s the runner is at 8 + 2 - 0.5 = 9.5 m.
    const double into = std::min(seconds - running, slideTime);
    return length - slide + speed * into - speed * into * into / (2 * slideTime);
}

} // namespace

double scenePerMeter() {
    return double(meters().scale) * fieldSpace::sceneScale;
}

double arrivalSecondsOf(double lengthMeters, double speed) {
    if (lengthMeters <= 0)
        return 0;
    if (!(speed > 0))
        return std::numeric_limits<double>::infinity();
    const double slide = std::min(lengthMeters, runLimits::slideMeters);
    // For 10 m at 5 m/s: 1.6 s of running and 0.8 s of sliding, 2.4 s in all.
    return (lengthMeters - slide) / speed + 2 * slide / speed;
}

Vec3 coverPointOf(const SolidBunker& bunker, Team team) {
    // Home runs towards the larger x, so its cover is on the smaller x side.
    const double side = team == Team::Home ? -1 : 1;
    const double perMeter = scenePerMeter();
    const float z = (bunker.min.z + bunker.max.z) / 2;
    // The probe starts a metre outside the box on the cover side and ends a metre past the far
    // side, so it meets first the face the runner hides behind.
    const float margin = static_cast<float>(perMeter);
    const float outside = side < 0 ? bunker.min.x - margin : bunker.max.x + margin;
    const float inside = side < 0 ? bunker.max.x + margin : bunker.min.x - margin;
    // The box's own edge serves when the probe misses the solid at each height.
    double edge = side < 0 ? bunker.min.x : bunker.max.x;
    bool found = false;
    const std::vector<SolidBunker> alone{bunker};
    for (double height : sideHeightsMeters) {
        const float y = static_cast<float>(height * perMeter);
        const LaneTrace trace = traceLane({outside, y, z}, {inside, y, z}, alone);
        if (!trace.blocked)
            continue;
        const double x = outside + double(trace.blockedAt) * (inside - outside);
        // The first hit replaces the box's edge; later ones can only move the point outwards, so
        // the runner clears the widest face met.
        edge = found ? (side < 0 ? std::min(edge, x) : std::max(edge, x)) : x;
        found = true;
    }
    return {static_cast<float>(edge + side * halfWidthMeters * perMeter), 0, z};
}

RunPath runPathOf(const Player& player, const std::vector<SolidBunker>& solids) {
    RunPath run;
    run.points.push_back({player.start.x, 0, player.start.z});
    for (const Vec3& waypoint : player.waypoints)
        run.points.push_back({waypoint.x, 0, waypoint.z});
    if (player.cover) {
        const auto bunker = std::find_if(solids.begin(), solids.end(), [&](const SolidBunker& s) {
            return s.id == *player.cover;
        });
        // `cover` is set only along with its point, so runText names the bunker only when the run
        // ends there.
        if (bunker != solids.end()) {
            run.points.push_back(coverPointOf(*bunker, player.team));
            run.cover = player.cover;
        }
    }
    double length = 0;
    for (std::size_t i = 1; i < run.points.size(); ++i)
        length += groundLength(run.points[i - 1], run.points[i]);
    run.lengthMeters = length / scenePerMeter();
    run.arrivalSeconds = arrivalSecondsOf(run.lengthMeters, player.speedMetersPerSecond);
    return run;
}

Vec3 positionAt(const RunPath& run, const Player& player, double seconds) {
    if (run.points.empty())
        return player.start;
    double remaining =
        distanceAt(run.lengthMeters, player.speedMetersPerSecond, seconds) * scenePerMeter();
    for (std::size_t i = 1; i < run.points.size(); ++i) {
        const Vec3& a = run.points[i - 1];
        const Vec3& b = run.points[i];
        const double leg = groundLength(a, b);
        // The length test skips legs between coinciding points, which would divide by zero. A
        // remainder left by rounding after the last leg ends at the last point.
        if (remaining <= leg && leg > 0) {
            const double f = remaining / leg;
            return {static_cast<float>(a.x + f * (double(b.x) - a.x)), 0,
                    static_cast<float>(a.z + f * (double(b.z) - a.z))};
        }
        remaining -= leg;
    }
    return run.points.back();
}

std::string runText(const RunPath& run, const std::string& coverName) {
    if (run.points.size() < 2 || run.lengthMeters <= 0)
        return "stays at the start";
    char text[160];
    if (!std::isfinite(run.arrivalSeconds))
        std::snprintf(text, sizeof text, "never arrives");
    else if (run.cover && !coverName.empty())
        std::snprintf(text, sizeof text, "%.1f s to %s", run.arrivalSeconds, coverName.c_str());
    else
        std::snprintf(text, sizeof text, "%.1f s to the last waypoint", run.arrivalSeconds);
    return text;
}
