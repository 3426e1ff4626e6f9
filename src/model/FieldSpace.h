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
} // namespace fieldSpace
