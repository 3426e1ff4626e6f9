/*
 * Gathers from a layout what the breakout drawing and list show: a run for each player, then the
 * exposures worked out from the same players and solid bunkers. Runs are added in the order of
 * `layout.players`, so one index serves for the player, the RunPath and the sheet's run; skipping
 * a player in the first loop would shift those after it.
 */
#include "plan/BreakoutSources.h"

#include "breakout/Exposure.h"
#include "plan/BunkerNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

// The stretch of a window is drawn through the runner's places this often (s).
constexpr double stretchStep = 0.02;

// The label wins; without one the footprint's code, or failing that the mesh's name, is followed
// by the bunker's number. A mesh "snake.mesh" with no code and the number 3 gives "snake 3". An id
// the layout does not hold gives an empty name.
std::string coverNameOf(const Layout& layout, BunkerId id, FootprintSource& footprints,
                        const std::vector<std::size_t>& numbers) {
    const std::optional<std::size_t> index = layout.indexOf(id);
    if (!index)
        return {};
    const Bunker& bunker = layout.bunkers()[*index];
    if (!bunker.label.empty())
        return bunker.label;
    const Footprint* footprint = footprints.footprint(bunker.mesh);
    std::string code = footprint && !footprint->code.empty() ? footprint->code : bunker.mesh;
    // A model without a code goes by its name, as the legend writes it.
    const std::string extension = ".mesh";
    if (code.size() > extension.size() &&
        code.compare(code.size() - extension.size(), extension.size(), extension) == 0)
        code.resize(code.size() - extension.size());
    return code + " " + std::to_string(numbers[*index]);
}

std::vector<Vec3> stretchOf(const RunPath& run, const Player& player, const Exposure& exposure) {
    std::vector<Vec3> stretch;
    // The end is cut at the arrival but not to before the start. A window from 1.0 to 3.0 s with
    // arrival at 2.0 s is drawn from 1.0 to 2.0 s; with arrival at 0.8 s both ends are 1.0 s, and
    // the single point is drawn as a ring.
    const double from = exposure.fromSeconds,
                 to = std::min(exposure.toSeconds, std::max(from, run.arrivalSeconds));
    for (double t = from; t < to; t += stretchStep)
        stretch.push_back(positionAt(run, player, t));
    // The loop stops short of the end, so the end is added here; this also keeps the stretch from
    // ever being empty.
    stretch.push_back(positionAt(run, player, to));
    return stretch;
}

} // namespace

SheetBreakout sheetBreakoutOf(const Layout& layout, const TriangleSource& trianglesOf,
                              FootprintSource& footprints) {
    const std::vector<SolidBunker> solids = solidsOf(layout, trianglesOf);
    const std::vector<std::size_t> numbers = bunkerNumbers(layout);
    SheetBreakout breakout;
    std::vector<RunPath> runs;
    for (const Player& player : layout.players) {
        RunPath run = runPathOf(player, solids);
        const std::string cover =
            run.cover ? coverNameOf(layout, *run.cover, footprints, numbers) : std::string();
        breakout.runs.push_back(
            {playerName(player), player.team == Team::Home, run.points, runText(run, cover)});
        // Moved only now, since the sheet's run above copies the points and takes its text from
        // `run`.
        runs.push_back(std::move(run));
    }
    const auto indexOf = [&](PlayerId id) {
        return static_cast<std::size_t>(std::find_if(layout.players.begin(), layout.players.end(),
                                                     [&](const Player& p) { return p.id == id; }) -
                                        layout.players.begin());
    };
    for (const Exposure& exposure : exposuresOf(layout.players, solids)) {
        const std::size_t runner = indexOf(exposure.runner), shooter = indexOf(exposure.shooter);
        const std::string name = playerName(layout.players[shooter]);
        breakout.exposures.push_back({runner, name,
                                      stretchOf(runs[runner], layout.players[runner], exposure),
                                      exposureText(exposure, name)});
    }
    return breakout;
}
