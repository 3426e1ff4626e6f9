/*
 * Pairs each home player with each away player, keeps the pairs whose eye-to-eye line no solid
 * blocks, and marks those with an exposure covering the given moment.
 */
#include "tools/MomentSights.h"

namespace {

bool exposedThen(const std::vector<Exposure>& exposures, PlayerId a, PlayerId b, double seconds) {
    for (const Exposure& exposure : exposures) {
        // An exposure names a runner and a shooter, so either of the two may be the one running.
        const bool pair = (exposure.runner == a && exposure.shooter == b) ||
                          (exposure.runner == b && exposure.shooter == a);
        // Both ends count: a stretch from 2 to 3 seconds includes 2 and 3.
        if (pair && exposure.fromSeconds <= seconds && seconds <= exposure.toSeconds)
            return true;
    }
    return false;
}

} // namespace

std::vector<SightLine> sightLinesAt(const std::vector<PlayerAt>& players,
                                    const std::vector<Exposure>& exposures,
                                    const std::vector<SolidBunker>& solids, double seconds) {
    std::vector<SightLine> lines;
    for (const PlayerAt& home : players) {
        if (home.team != Team::Home)
            continue;
        for (const PlayerAt& away : players) {
            if (away.team != Team::Away || traceLane(home.eye, away.eye, solids).blocked)
                continue;
            lines.push_back({home.id, away.id, home.eye, away.eye,
                             exposedThen(exposures, home.id, away.id, seconds)});
        }
    }
    return lines;
}
