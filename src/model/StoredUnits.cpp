/*
 * Scales a layout's points about the field's centre between the lengths files keep and the
 * scene's. The unit picks a convention, which both directions then apply to x and z, leaving the
 * height alone. A factor of exactly 1 skips the arithmetic, so those points return unrounded.
 */
#include "model/StoredUnits.h"

#include "model/FieldSpace.h"

#include <array>
#include <cmath>

namespace {

std::optional<float> scaledAbout(float value, float centre, double factor) {
    const double scaled = centre + (static_cast<double>(value) - centre) * factor;
    const float result = static_cast<float>(scaled);
    // Only a finite value that overflows is refused; one already infinite or NaN is passed on.
    if (std::isfinite(value) && !std::isfinite(result))
        return std::nullopt;
    return result;
}

// The float whose conversion into the scene gives `scene`: the rounded inverse,
// or one of its neighbours where rounding twice moved it by one step.
float storedCoordinate(float scene, float centre, const StoredConvention& convention) {
    const double inverse = convention.storedPerScene;
    const float candidate = *scaledAbout(scene, centre, inverse);
    const std::array<float, 3> tries = {candidate, std::nextafter(candidate, -INFINITY),
                                        std::nextafter(candidate, INFINITY)};
    for (float stored : tries) {
        const std::optional<float> back = scaledAbout(stored, centre, 1 / inverse);
        if (back && *back == scene)
            return stored;
    }
    // No try maps back exactly, so the nearest rounding stands.
    return candidate;
}

} // namespace

StoredConvention storedConventionOf(const FieldUnit* unit) {
    if (!unit || unit->storedScale == unit->scale)
        return {};
    // A stored scale of 3 against a scale of 2 gives 1.5: 4 from the centre is stored as 6.
    return {static_cast<double>(unit->storedScale) / static_cast<double>(unit->scale)};
}

std::optional<Vec3> sceneFromStored(const Vec3& stored, const StoredConvention& convention) {
    if (convention.storedPerScene == 1)
        return stored;
    const double factor = 1 / convention.storedPerScene;
    const std::optional<float> x = scaledAbout(stored.x, fieldSpace::centreX, factor);
    const std::optional<float> z = scaledAbout(stored.z, fieldSpace::centreZ, factor);
    // One coordinate out of range refuses the whole point.
    if (!x || !z)
        return std::nullopt;
    return Vec3{*x, stored.y, *z};
}

Vec3 storedFromScene(const Vec3& scene, const StoredConvention& convention) {
    if (convention.storedPerScene == 1)
        return scene;
    return {storedCoordinate(scene.x, fieldSpace::centreX, convention), scene.y,
            storedCoordinate(scene.z, fieldSpace::centreZ, convention)};
}
