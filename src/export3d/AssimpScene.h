#pragma once

#include "export3d/FieldModel.h"

#include <memory>
#include <string>
#include <vector>

struct aiScene;

// The field as Assimp's scene: a root named after the field with one child
// node a placement, one mesh a surface, and each model's meshes shared by its
// nodes. `textureFiles` names each material's picture as a file beside the
// scene (empty names: none); without it the pictures are embedded. Throws
// std::invalid_argument naming what does not hold together.
std::unique_ptr<aiScene> assimpSceneOf(const FieldModel& field,
                                       const std::vector<std::string>& textureFiles = {});
