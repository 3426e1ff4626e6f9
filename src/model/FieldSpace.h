#pragma once

// Where the field stands in the scene; one place for these numbers.
namespace fieldSpace {
// The field's centre; the 50-yard line runs across the field through x = centre.
constexpr float centreX = 1250;
constexpr float centreZ = 1250;
// The scale of the whole field and of every bunker in the scene.
constexpr float sceneScale = 0.3f;
// Bunkers standing this close to the 50 (in scene units) belong to neither half.
constexpr float halfwayBand = 6;
// No bunker stands farther from the centre than this, in scene lengths: far past
// any field, and near enough that the engine's bounds never overflow.
constexpr float reach = 1e7f;
} // namespace fieldSpace

// Whether a bunker may stand at this scene point.
inline bool withinReach(float x, float y, float z) {
    const auto near = [](float value, float centre) {
        return value - centre <= fieldSpace::reach && centre - value <= fieldSpace::reach;
    };
    // Written so that NaN, which compares false, is never within reach.
    return near(x, fieldSpace::centreX) && near(y, 0) && near(z, fieldSpace::centreZ);
}
