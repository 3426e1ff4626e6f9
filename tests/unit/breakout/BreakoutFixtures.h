#pragma once

#include "BoxModel.h"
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
    const std::vector<Triangle> model =
        boxModel(sceneMeters(halfAlong), sceneMeters(halfAcross), sceneMeters(height));
    return solidBunker(id, placedTriangles(model, {at(along, across), yawRotation(heading)}));
}

} // namespace breakoutFixtures
