#pragma once

#include "breakout/RunPath.h"
#include "lanes/LineOfSight.h"
#include "model/FieldSpace.h"
#include "model/Units.h"

#include <vector>

// Fields for the breakout tests, measured in meters from the field's centre.
namespace breakoutFixtures {

inline float sceneMeters(double meters) {
    return static_cast<float>(meters * scenePerMeter());
}

// A ground point `along` meters from the 50 and `across` from the centre line.
inline Vec3 at(double along, double across) {
    return {fieldSpace::centreX + sceneMeters(along), 0, fieldSpace::centreZ + sceneMeters(across)};
}

// A closed box on the ground, wound outwards, its sizes in meters.
inline SolidBunker box(BunkerId id, double along, double across, double halfAlong,
                       double halfAcross, double height, float heading = 0) {
    const float hx = sceneMeters(halfAlong), hz = sceneMeters(halfAcross), h = sceneMeters(height);
    const auto corner = [&](int i) {
        return Vec3{i & 1 ? hx : -hx, i & 2 ? h : 0, i & 4 ? hz : -hz};
    };
    const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    std::vector<Triangle> model;
    for (const auto& f : faces) {
        model.push_back({corner(f[0]), corner(f[1]), corner(f[2])});
        model.push_back({corner(f[0]), corner(f[2]), corner(f[3])});
    }
    return solidBunker(id, placedTriangles(model, {at(along, across), yawRotation(heading)}));
}

} // namespace breakoutFixtures
