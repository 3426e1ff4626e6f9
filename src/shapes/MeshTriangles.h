#pragma once

#include "lanes/LineOfSight.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ogre {
class Mesh;
class SubMesh;
} // namespace Ogre

// Every triangle the model draws (lists, strips and fans alike), at the
// bunkers' scale and in the model's own frame.
std::vector<Triangle> trianglesOf(const Ogre::Mesh& mesh);

// The corners of every triangle the submesh draws (lists, strips and fans
// alike), three vertex numbers each; triangles with a corner past
// `vertexCount` are dropped, lines and points give none.
std::vector<std::uint32_t> triangleCornersOf(const Ogre::SubMesh& sub, std::size_t vertexCount);
