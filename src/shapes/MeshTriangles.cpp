#include "shapes/MeshTriangles.h"

#include "shapes/MeshVertices.h"

#include <OgreHardwareBuffer.h>
#include <OgreHardwareIndexBuffer.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>

#include <cstdint>
#include <cstring>

namespace {

// The vertex numbers the submesh draws, in its index list's order.
std::vector<std::uint32_t> indicesOf(const Ogre::SubMesh& sub, std::size_t vertexCount) {
    std::vector<std::uint32_t> indices;
    const Ogre::IndexData* data = sub.indexData;
    if (!data || !data->indexBuffer || data->indexCount == 0) {
        for (std::uint32_t i = 0; i < vertexCount; ++i)
            indices.push_back(i);
        return indices;
    }
    const Ogre::HardwareIndexBufferSharedPtr& buffer = data->indexBuffer;
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    const auto* base = static_cast<const unsigned char*>(lock.pData);
    const bool wide = buffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT;
    for (std::size_t i = data->indexStart; i < data->indexStart + data->indexCount; ++i) {
        std::uint32_t index = 0;
        if (wide) {
            std::memcpy(&index, base + i * 4, 4);
        } else {
            std::uint16_t narrow = 0;
            std::memcpy(&narrow, base + i * 2, 2);
            index = narrow;
        }
        indices.push_back(index);
    }
    return indices;
}

// Lists, strips and fans as separate triangles; indices past the vertices are dropped.
void addTriangles(const Ogre::SubMesh& sub, const std::vector<Vec3>& points,
                  std::vector<Triangle>& triangles) {
    const std::vector<std::uint32_t> indices = indicesOf(sub, points.size());
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (a < points.size() && b < points.size() && c < points.size())
            triangles.push_back({points[a], points[b], points[c]});
    };
    switch (sub.operationType) {
    case Ogre::RenderOperation::OT_TRIANGLE_LIST:
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            add(indices[i], indices[i + 1], indices[i + 2]);
        break;
    case Ogre::RenderOperation::OT_TRIANGLE_STRIP:
        for (std::size_t i = 0; i + 2 < indices.size(); ++i)
            add(indices[i], indices[i + 1], indices[i + 2]);
        break;
    case Ogre::RenderOperation::OT_TRIANGLE_FAN:
        for (std::size_t i = 1; i + 1 < indices.size(); ++i)
            add(indices[0], indices[i], indices[i + 1]);
        break;
    default:
        break; // lines and points block nothing
    }
}

} // namespace

std::vector<Triangle> trianglesOf(const Ogre::Mesh& mesh) {
    std::vector<Triangle> triangles;
    for (const Ogre::SubMesh* sub : mesh.getSubMeshes()) {
        const Ogre::VertexData* data =
            sub->useSharedVertices ? mesh.sharedVertexData : sub->vertexData;
        if (!data)
            continue;
        std::vector<Vec3> points;
        points.reserve(data->vertexCount);
        forEachVertex(*data, [&](const unsigned char*, const Vec3& p) { points.push_back(p); });
        addTriangles(*sub, points, triangles);
    }
    return triangles;
}
