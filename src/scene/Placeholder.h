#pragma once

#include <string>

namespace Ogre {
class SceneManager;
}

// What stands for a bunker whose model no loaded kit holds: a box in a warning
// colour, so the bunker can still be seen, picked, moved and saved.
namespace placeholder {
// The box's side in meters.
constexpr float sideMeters = 1.2f;
// The engine's mesh of the box, made on first use.
std::string meshName();
} // namespace placeholder
