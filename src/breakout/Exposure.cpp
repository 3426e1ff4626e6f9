#include "breakout/Exposure.h"

#include "breakout/BodyPoints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Sight and reach are sampled this often (s) over the moving part of a pair's
// timeline, and every change is then bisected to `precision`. A window or a
// gap shorter than a step (3 cm of a sprint) can slip between samples.
constexpr double sampleStep = 0.005;
constexpr double precision = 1e-4;

struct Mover {
    const Player* player;
    RunPath run;
    bool stays;
};

bool staysAtStart(const RunPath& run) {
    return run.points.size() < 2 || run.lengthMeters <= 0;
}

// Whether two boxes meet.
bool overlaps(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB) {
    return minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y &&
           minA.z <= maxB.z && minB.z <= maxA.z;
}

// One runner against one shooter: whether the runner can be hit at a moment.
class Pair {
public:
    Pair(const Mover& runner, const Mover& shooter, const std::vector<SolidBunker>& solids,
         const FlightTable& flight)
        : runner_(runner), flight_(flight) {
        ready_ = shooter.stays ? 0 : shooter.run.arrivalSeconds;
        const Vec3 stand = shooter.stays ? shooter.player->start : shooter.run.points.back();
        eye_ = {stand.x, stand.y + eyeHeightInScene(shooter.player->stance), stand.z};
        still_ = std::max(ready_, runner.stays ? 0.0 : runner.run.arrivalSeconds);
        keepSolidsNearSight(solids);
    }

    // When the shooter is set, and when both stand still from then on.
    double ready() const { return ready_; }
    double still() const { return still_; }

    bool exposedAt(double seconds) {
        if (seconds < ready_)
            return false;
        const Vec3 at = positionAt(runner_.run, *runner_.player, seconds);
        const double meters =
            std::hypot(double(at.x) - eye_.x, double(at.z) - eye_.z) / scenePerMeter();
        const BallFlight ball = flight_.over(meters);
        if (!ball.reaches || seconds < ready_ + ball.seconds)
            return false;
        const auto points = bodyPointsAt(at);
        // The head first: it is the point most often in sight.
        for (std::size_t i = points.size(); i-- > 0;)
            if (!blocked(i, points[i]))
                return true;
        return false;
    }

    // When a ball fired once the shooter is set reaches the runner standing still;
    // nothing when it never does.
    std::optional<double> stillReachedAt() const {
        const Vec3 at = positionAt(runner_.run, *runner_.player, still_);
        const double meters =
            std::hypot(double(at.x) - eye_.x, double(at.z) - eye_.z) / scenePerMeter();
        const BallFlight ball = flight_.over(meters);
        if (!ball.reaches)
            return std::nullopt;
        return std::max(still_, ready_ + ball.seconds);
    }

private:
    // Only solids within the bounds of the shooter's eye and the whole run, up
    // to the head, can stand in a line between them.
    void keepSolidsNearSight(const std::vector<SolidBunker>& solids) {
        Vec3 low = eye_, high = eye_;
        for (const Vec3& p : runner_.run.points) {
            low = {std::min(low.x, p.x), 0, std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), high.y, std::max(high.z, p.z)};
        }
        low.y = 0;
        high.y = std::max(high.y, bodyPointsAt({}).back().y);
        for (const SolidBunker& solid : solids)
            if (!solid.triangles.empty() && overlaps(low, high, solid.min, solid.max))
                near_.push_back(&solid);
    }

    // Whether the line to a body point is blocked; the bunker that blocked that
    // point last is tried first, as it usually still does.
    bool blocked(std::size_t point, const Vec3& target) {
        const SolidBunker*& last = lastBlocker_[point];
        if (last) {
            one_[0] = last;
            if (traceLane(eye_, target, one_).blocked)
                return true;
        }
        const LaneTrace trace = traceLane(eye_, target, near_);
        last = nullptr;
        if (trace.blocked)
            for (const SolidBunker* solid : near_)
                if (solid->id == trace.blocker)
                    last = solid;
        return trace.blocked;
    }

    const Mover& runner_;
    const FlightTable& flight_;
    double ready_ = 0, still_ = 0;
    Vec3 eye_;
    std::vector<const SolidBunker*> near_;
    std::vector<const SolidBunker*> one_{nullptr};
    std::array<const SolidBunker*, 3> lastBlocker_{};
};

// The moment in (low, high] where `exposedAt` turns from its value at `low`.
double changeBetween(Pair& pair, double low, double high, bool atLow) {
    while (high - low > precision) {
        const double middle = (low + high) / 2;
        (pair.exposedAt(middle) == atLow ? low : high) = middle;
    }
    return high;
}

// The stretches of the timeline where the pair is exposed: sampled while one
// of them moves, then bisected at each change; once both stand still, the
// runner is exposed from when a ball can be there, or never.
void windowsOf(Pair& pair, PlayerId runner, PlayerId shooter, std::vector<Exposure>& out) {
    const double end = playLimits::timelineSeconds;
    const double from = pair.ready(), to = std::min(pair.still(), end);
    bool exposed = pair.exposedAt(from);
    double opened = from, previous = from;
    const auto reach = [&](double t, bool now) {
        if (now == exposed)
            return;
        const double change = changeBetween(pair, previous, t, exposed);
        if (exposed)
            out.push_back({runner, shooter, opened, change});
        else
            opened = change;
        exposed = now;
    };
    const int steps = static_cast<int>(std::ceil((to - from) / sampleStep));
    for (int i = 1; i <= steps; ++i) {
        const double t = i == steps ? to : from + i * sampleStep;
        reach(t, pair.exposedAt(t));
        previous = t;
    }
    // Standing still from `to` on, the runner stays exposed, or is first reached
    // once a ball fired when the shooter was set gets there.
    if (exposed) {
        out.push_back({runner, shooter, opened, end});
        return;
    }
    if (to >= end)
        return;
    const std::optional<double> reached = pair.stillReachedAt();
    if (reached && *reached < end && pair.exposedAt(*reached))
        out.push_back({runner, shooter, *reached, end});
}

} // namespace

std::vector<Exposure> exposuresOf(const std::vector<Player>& players,
                                  const std::vector<SolidBunker>& solids,
                                  const BallParameters& ball) {
    std::vector<Mover> movers;
    movers.reserve(players.size());
    for (const Player& player : players) {
        RunPath run = runPathOf(player, solids);
        const bool stays = staysAtStart(run);
        movers.push_back({&player, std::move(run), stays});
    }
    // An aimed shot flies the same from every stance's eyes: one table serves all.
    const FlightTable flight(eyeHeightMeters(Stance::Standing), ball);

    std::vector<Exposure> exposures;
    for (const Mover& runner : movers) {
        const std::size_t first = exposures.size();
        for (const Mover& shooter : movers) {
            if (shooter.player->team == runner.player->team)
                continue;
            Pair pair(runner, shooter, solids, flight);
            if (!(pair.ready() <= playLimits::timelineSeconds))
                continue;
            windowsOf(pair, runner.player->id, shooter.player->id, exposures);
        }
        std::stable_sort(
            exposures.begin() + first, exposures.end(),
            [](const Exposure& a, const Exposure& b) { return a.fromSeconds < b.fromSeconds; });
    }
    return exposures;
}

std::string exposureText(const Exposure& exposure, const std::string& shooterName) {
    char text[160];
    // A window shorter than a tenth would read "from 0.8 s to 0.8 s": say hundredths.
    const bool brief =
        std::lround(exposure.fromSeconds * 10) == std::lround(exposure.toSeconds * 10);
    std::snprintf(text, sizeof text,
                  brief ? "exposed to %s from %.2f s to %.2f s"
                        : "exposed to %s from %.1f s to %.1f s",
                  shooterName.c_str(), exposure.fromSeconds, exposure.toSeconds);
    return text;
}
