#pragma once

#include <string>

// Writes the default kit's bunker models into `folder`: for each shape a mesh
// ("Can.mesh") with its shading baked into vertex colours, and a material
// script ("Can.material") drawing it unlit, so it reads the same with or
// without a light in the scene; and the table of their codes and true sizes
// ("bunkers.csv").
bool writeBunkerModels(const std::string& folder);
