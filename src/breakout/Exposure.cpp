#include "breakout/Exposure.h"

#include "breakout/BodyPoints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Sight and reach are sampled this often (s) over the moving part of a pair's
// timeline, and every change is then bisected to `precision`.
constexpr double sampleStep = 0.010;
constexpr double precision = 1e-4;

struct Mover {
    const Player* player;
    RunPath run;
    bool stays;
};

bool staysAtStart(const RunPath& run) {
    return run.points.size() < 2 || run.lengthMeters <= 0;
}

// One runner against one shooter: whether the runner can be hit at a moment.
class Pair {
public:
    Pair(const Mover& runner, const Mover& shooter, const std::vector<SolidBunker>& solids,
         const FlightTable& flight)
        : runner_(runner), solids_(solids), flight_(flight) {
        ready_ = shooter.stays ? 0 : shooter.run.arrivalSeconds;
        const Vec3 stand = shooter.stays ? shooter.player->start : shooter.run.points.back();
        eye_ = {stand.x, stand.y + eyeHeightInScene(shooter.player->stance), stand.z};
    }

    double ready() const { return ready_; }

    bool exposedAt(double seconds) const {
        if (seconds < ready_)
            return false;
        const Vec3 at = positionAt(runner_.run, *runner_.player, seconds);
        const double meters =
            std::hypot(double(at.x) - eye_.x, double(at.z) - eye_.z) / scenePerMeter();
        const BallFlight ball = flight_.over(meters);
        if (!ball.reaches || seconds < ready_ + ball.seconds)
            return false;
        for (const Vec3& point : bodyPointsAt(at))
            if (!traceLane(eye_, point, solids_).blocked)
                return true;
        return false;
    }

private:
    const Mover& runner_;
    const std::vector<SolidBunker>& solids_;
    const FlightTable& flight_;
    double ready_ = 0;
    Vec3 eye_;
};

// The moment in (low, high] where `exposedAt` turns from its value at `low`.
double changeBetween(const Pair& pair, double low, double high, bool atLow) {
    while (high - low > precision) {
        const double middle = (low + high) / 2;
        (pair.exposedAt(middle) == atLow ? low : high) = middle;
    }
    return high;
}

// The stretches of [from, to] where the pair is exposed, sampled then bisected.
void windowsOf(const Pair& pair, double from, double to, PlayerId runner, PlayerId shooter,
               std::vector<Exposure>& out) {
    bool exposed = pair.exposedAt(from);
    double opened = from;
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / sampleStep)));
    double previous = from;
    for (int i = 1; i <= steps; ++i) {
        const double t = i == steps ? to : from + i * sampleStep;
        const bool now = pair.exposedAt(t);
        if (now != exposed) {
            const double change = changeBetween(pair, previous, t, exposed);
            if (exposed)
                out.push_back({runner, shooter, opened, change});
            else
                opened = change;
            exposed = now;
        }
        previous = t;
    }
    if (exposed)
        out.push_back({runner, shooter, opened, to});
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
    std::array<std::unique_ptr<FlightTable>, stanceCount> flights;
    const auto flightFor = [&](Stance stance) -> const FlightTable& {
        auto& table = flights[static_cast<int>(stance) % stanceCount];
        if (!table)
            table = std::make_unique<FlightTable>(eyeHeightMeters(stance), ball);
        return *table;
    };

    std::vector<Exposure> exposures;
    for (const Mover& runner : movers) {
        const std::size_t first = exposures.size();
        for (const Mover& shooter : movers) {
            if (shooter.player->team == runner.player->team)
                continue;
            const Pair pair(runner, shooter, solids, flightFor(shooter.player->stance));
            if (!(pair.ready() <= playLimits::timelineSeconds))
                continue;
            windowsOf(pair, pair.ready(), playLimits::timelineSeconds, runner.player->id,
                      shooter.player->id, exposures);
        }
        std::stable_sort(
            exposures.begin() + first, exposures.end(),
            [](const Exposure& a, const Exposure& b) { return a.fromSeconds < b.fromSeconds; });
    }
    return exposures;
}

std::string exposureText(const Exposure& exposure, const std::string& shooterName) {
    char text[160];
    std::snprintf(text, sizeof text, "exposed to %s from %.1f s to %.1f s", shooterName.c_str(),
                  exposure.fromSeconds, exposure.toSeconds);
    return text;
}
