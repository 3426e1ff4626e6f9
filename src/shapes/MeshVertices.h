#pragma once

#include "model/Geometry.h"

#include <OgreMesh.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Ogre {
class VertexData;
}

// The model of that name in a resource group, loaded; null when the group has
// none (a damaged mesh counts as a missing one).
Ogre::MeshPtr loadModel(const std::string& name, const std::string& group);

// Calls `each` with every vertex of the list: its bytes (for its other
// elements, which share the position's buffer) and its position at the
// bunkers' scale. Nothing for a list without positions.
void forEachVertex(
    const Ogre::VertexData& data,
    const std::function<void(const unsigned char* vertex, const Vec3& position)>& each);

// The smallest box round every vertex of the model at the bunkers' scale (the
// engine's own bounds are padded); nothing for a model without vertices.
std::optional<std::pair<Vec3, Vec3>> vertexBoundsOf(const Ogre::Mesh& mesh);

// The buffer that holds the list's positions, for elements read beside them.
const void* positionBufferOf(const Ogre::VertexData& data);
