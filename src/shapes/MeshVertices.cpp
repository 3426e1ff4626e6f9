/*
 * Loads meshes and walks their vertices in place. The walk finds the position element, locks the
 * buffer that holds it and hands each vertex to a callback, scaled to scene lengths; the bounds
 * are built on that same walk. Callers after another element of the vertex must first compare its
 * buffer with the position's, since only that one is locked.
 */
#include "shapes/MeshVertices.h"

#include "model/FieldSpace.h"

#include <OgreException.h>
#include <OgreHardwareBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <algorithm>
#include <cstring>

namespace {

const Ogre::VertexElement* positionOf(const Ogre::VertexData& data) {
    return data.vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
}

} // namespace

Ogre::MeshPtr loadModel(const std::string& name, const std::string& group) {
    try {
        // Asking first keeps an absent model from costing an exception; the catch is left for
        // meshes that exist but fail to load.
        if (name.empty() || !Ogre::ResourceGroupManager::getSingleton().resourceExists(group, name))
            return {};
        return Ogre::MeshManager::getSingleton().load(name, group);
    } catch (const Ogre::Exception&) {
        return {};
    }
}

// Serves as an identity to compare with other buffers; null when the list has no positions.
const void* positionBufferOf(const Ogre::VertexData& data) {
    const Ogre::VertexElement* position = positionOf(data);
    return position ? data.vertexBufferBinding->getBuffer(position->getSource()).get() : nullptr;
}

void forEachVertex(
    const Ogre::VertexData& data,
    const std::function<void(const unsigned char* vertex, const Vec3& position)>& each) {
    const Ogre::VertexElement* position = positionOf(data);
    if (!position || data.vertexCount == 0)
        return;
    const Ogre::HardwareVertexBufferSharedPtr& buffer =
        data.vertexBufferBinding->getBuffer(position->getSource());
    // The lock lasts until the function returns, so the callback must not keep the vertex pointer.
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    const auto* base = static_cast<const unsigned char*>(lock.pData);
    const std::size_t stride = buffer->getVertexSize();
    constexpr float scale = fieldSpace::sceneScale;
    // vertexStart shifts where reading begins: with a start of 10 and a count of 4, vertices 10 to
    // 13 are visited.
    for (std::size_t i = data.vertexStart; i < data.vertexStart + data.vertexCount; ++i) {
        const unsigned char* vertex = base + i * stride;
        float xyz[3];
        std::memcpy(xyz, vertex + position->getOffset(), sizeof xyz);
        each(vertex, Vec3{xyz[0] * scale, xyz[1] * scale, xyz[2] * scale});
    }
}

std::optional<std::pair<Vec3, Vec3>> vertexBoundsOf(const Ogre::Mesh& mesh) {
    std::optional<std::pair<Vec3, Vec3>> bounds;
    // The first vertex sets both corners, so no artificial starting extremes are needed and a mesh
    // without vertices leaves the bounds empty.
    const auto merge = [&bounds](const unsigned char*, const Vec3& p) {
        if (!bounds) {
            bounds.emplace(p, p);
            return;
        }
        bounds->first = {std::min(bounds->first.x, p.x), std::min(bounds->first.y, p.y),
                         std::min(bounds->first.z, p.z)};
        bounds->second = {std::max(bounds->second.x, p.x), std::max(bounds->second.y, p.y),
                          std::max(bounds->second.z, p.z)};
    };
    // Shared vertices are merged once here, and the submeshes that use them are passed over below.
    if (mesh.sharedVertexData)
        forEachVertex(*mesh.sharedVertexData, merge);
    for (const Ogre::SubMesh* sub : mesh.getSubMeshes())
        if (!sub->useSharedVertices && sub->vertexData)
            forEachVertex(*sub->vertexData, merge);
    return bounds;
}
