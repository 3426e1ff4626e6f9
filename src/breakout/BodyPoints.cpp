/*
 * Raises a ground position by fixed heights, converted from meters to scene units.
 */
#include "breakout/BodyPoints.h"

#include "breakout/RunPath.h"

std::array<Vec3, 3> bodyPointsAt(const Vec3& ground) {
    std::array<Vec3, 3> points;
    // Order matters: the exposure code takes `back()` as the highest point.
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {ground.x,
                     ground.y + static_cast<float>(bodyHeightsMeters[i] * scenePerMeter()),
                     ground.z};
    return points;
}
