/*
 * Turns the engine's index and vertex buffers into plain triangles. For each submesh the positions
 * are read first, then the index list is unrolled according to its operation type into corner
 * numbers, three to a triangle, which finally pick out the positions. Both buffers are only read,
 * each under its own lock.
 */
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
    // Without an index list the vertices are drawn in their own order, so four vertices give 0, 1,
    // 2, 3.
    if (!data || !data->indexBuffer || data->indexCount == 0) {
        for (std::uint32_t i = 0; i < vertexCount; ++i)
            indices.push_back(i);
        return indices;
    }
    const Ogre::HardwareIndexBufferSharedPtr& buffer = data->indexBuffer;
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    const auto* base = static_cast<const unsigned char*>(lock.pData);
    const bool wide = buffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT;
    // The submesh may use just a stretch of the buffer, hence the start at indexStart.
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

} // namespace

std::vector<std::uint32_t> triangleCornersOf(const Ogre::SubMesh& sub, std::size_t vertexCount) {
    const std::vector<std::uint32_t> indices = indicesOf(sub, vertexCount);
    std::vector<std::uint32_t> corners;
    // Drops a bad triangle whole, which keeps the corners in threes and every number usable as an
    // index into the points.
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (a < vertexCount && b < vertexCount && c < vertexCount)
            corners.insert(corners.end(), {a, b, c});
    };
    switch (sub.operationType) {
    case Ogre::RenderOperation::OT_TRIANGLE_LIST:
        // Adding to i rather than subtracting from the size keeps an empty list from wrapping
        // round. Seven indices give triangles at 0 and 3; the leftover one is ignored.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            add(indices[i], indices[i + 1], indices[i + 2]);
        break;
    // Indices 0 to 4 give (0,1,2), (2,1,3) and (2,3,4).
    case Ogre::RenderOperation::OT_TRIANGLE_STRIP:
        // Every other triangle of a strip is wound the other way round.
        for (std::size_t i = 0; i + 2 < indices.size(); ++i)
            if (i % 2 == 0)
                add(indices[i], indices[i + 1], indices[i + 2]);
            else
                add(indices[i + 1], indices[i], indices[i + 2]);
        break;
    case Ogre::RenderOperation::OT_TRIANGLE_FAN:
        // Every triangle shares the first index: 0 to 4 give (0,1,2), (0,2,3) and (0,3,4).
        for (std::size_t i = 1; i + 1 < indices.size(); ++i)
            add(indices[0], indices[i], indices[i + 1]);
        break;
    default:
        break; // lines and points block nothing
    }
    return corners;
}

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
        // Checked against the points really read: a list without positions has none, so all its
        // triangles drop out.
        const std::vector<std::uint32_t> corners = triangleCornersOf(*sub, points.size());
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
            triangles.push_back(
                {points[corners[i]], points[corners[i + 1]], points[corners[i + 2]]});
    }
    return triangles;
}
