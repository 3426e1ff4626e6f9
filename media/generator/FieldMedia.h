#pragma once

#include <string>

// Writes the base scene's media into `folder` (the program's media folder): the
// four field meshes, their textures, the terrain's heightmap and texture and the
// sky box faces; "terrain.cfg" goes to the folder above it, the home directory.
bool writeFieldMedia(const std::string& folder);
