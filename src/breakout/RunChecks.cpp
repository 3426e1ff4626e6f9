/*
 * Tests a run for legs blocked by a bunker's solid and a player's own points for lying off the
 * field. The first works on the built path, cover point included; the second sees just the start
 * and waypoints.
 */
#include "breakout/RunChecks.h"

#include "breakout/BodyPoints.h"
#include "model/FieldCoordinates.h"

namespace {

constexpr double hipMeters = bodyHeightsMeters[1];

} // namespace

std::optional<RunCrossing> firstCrossing(const RunPath& run,
                                         const std::vector<SolidBunker>& solids) {
    const float hip = static_cast<float>(hipMeters * scenePerMeter());
    // Written as `leg + 1 <` because `size() - 1` would wrap round on an empty run.
    for (std::size_t leg = 0; leg + 1 < run.points.size(); ++leg) {
        const Vec3& a = run.points[leg];
        const Vec3& b = run.points[leg + 1];
        const LaneTrace trace = traceLane({a.x, a.y + hip, a.z}, {b.x, b.y + hip, b.z}, solids);
        if (trace.blocked)
            return RunCrossing{
                // `blockedAt` is a fraction of the leg: 0.25 between x 0 and x 8 gives x 2.
                leg,
                trace.blocker,
                {a.x + trace.blockedAt * (b.x - a.x), a.y, a.z + trace.blockedAt * (b.z - a.z)}};
    }
    return std::nullopt;
}

std::optional<std::size_t> firstPointOffField(const Player& player,
                                              const FieldDimensions& dimensions) {
    if (!isOnField(fieldPointOf(player.start, dimensions), dimensions))
        return 0;
    for (std::size_t i = 0; i < player.waypoints.size(); ++i)
        if (!isOnField(fieldPointOf(player.waypoints[i], dimensions), dimensions))
            return i + 1;
    return std::nullopt;
}
