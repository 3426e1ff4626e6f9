/*
 * Draws a small picture of a mesh file without rendering it on the graphics card. The mesh is
 * loaded through the engine, its triangles are copied out of the vertex and index buffers, and the
 * temporary mesh is removed again. The copies are then turned towards the viewer, fitted to the
 * image, sorted by depth and painted with Qt from back to front. The engine's mesh manager must
 * exist before the call. An unreadable file or one without usable triangles gives a null image.
 */
#include "Thumbnail.h"

#include <OgreException.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreSubMesh.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <fstream>

namespace {

using Ogre::Vector3;

// Corners start in the mesh's own space and are turned into view space in place by
// drawMeshThumbnail. The one colour is the average of the corners.
struct Face {
    Vector3 corners[3];
    Ogre::ColourValue colour;
};

constexpr int thumbnailSize = 128;
// Kept free on every side, in pixels, which leaves 128 - 2 * 12 = 104 for the model.
constexpr int margin = 12;

// How to read one vertex. Position and colour must lie in the same buffer, as both are read from a
// single vertex pointer.
struct VertexSource {
    const Ogre::VertexData* data;
    const Ogre::VertexElement* position;
    const Ogre::VertexElement* colour;
    Ogre::ColourValue plain; // where the vertices carry no colour
};

Vector3 readPosition(const VertexSource& source, const unsigned char* vertex) {
    float* xyz = nullptr;
    // The engine's call wants a pointer it could write through, hence the cast, but the buffer is
    // locked for reading and is just read. The result points into the buffer, so it is copied
    // while the lock holds.
    source.position->baseVertexPointerToElement(const_cast<unsigned char*>(vertex), &xyz);
    return Vector3(xyz[0], xyz[1], xyz[2]);
}

Ogre::ColourValue readColour(const VertexSource& source, const unsigned char* vertex) {
    if (!source.colour)
        return source.plain;
    Ogre::RGBA* packed = nullptr;
    source.colour->baseVertexPointerToElement(const_cast<unsigned char*>(vertex), &packed);
    Ogre::ColourValue colour;
    colour.setAsABGR(*packed);
    return colour;
}

// Appends the triangles of every submesh that is a triangle list with positions and skips the
// others. Nothing in the result points into the mesh, so the mesh may go afterwards.
void collectFaces(const Ogre::Mesh& mesh, const Ogre::ColourValue& plain,
                  std::vector<Face>& faces) {
    for (const Ogre::SubMesh* sub : mesh.getSubMeshes()) {
        const Ogre::VertexData* vertices =
            sub->useSharedVertices ? mesh.sharedVertexData : sub->vertexData;
        const Ogre::IndexData* indices = sub->indexData;
        if (!vertices || !indices || sub->operationType != Ogre::RenderOperation::OT_TRIANGLE_LIST)
            continue;
        const auto* declaration = vertices->vertexDeclaration;
        const auto* position = declaration->findElementBySemantic(Ogre::VES_POSITION);
        if (!position)
            continue;
        const auto* colour = declaration->findElementBySemantic(Ogre::VES_DIFFUSE);
        // A colour kept in another buffer would need a second lock and pointer; such a mesh is
        // drawn in the plain colour.
        if (colour && colour->getSource() != position->getSource())
            colour = nullptr;
        const VertexSource source{vertices, position, colour, plain};
        auto buffer = vertices->vertexBufferBinding->getBuffer(position->getSource());
        const auto* base =
            static_cast<const unsigned char*>(buffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY));
        // Meshes without an index buffer list their triangles' vertices in order.
        auto indexBuffer = indices->indexBuffer;
        const void* indexBase =
            indexBuffer ? indexBuffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY) : nullptr;
        // Indices come in 16 or 32 bits, and reading them at the wrong width would give wrong
        // vertices.
        const bool wide =
            indexBuffer && indexBuffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT;
        const std::size_t count = indexBuffer ? indices->indexCount : vertices->vertexCount;
        auto indexAt = [&](std::size_t i) -> std::size_t {
            if (!indexBase)
                return i;
            const std::size_t at = indices->indexStart + i;
            return wide ? static_cast<const Ogre::uint32*>(indexBase)[at]
                        : static_cast<const Ogre::uint16*>(indexBase)[at];
        };
        // Stops before an incomplete triangle: a count of 7 gives two triangles and leaves the
        // last index unused.
        for (std::size_t i = 0; i + 2 < count; i += 3) {
            Face face;
            Ogre::ColourValue sum(0, 0, 0, 0);
            bool inside = true;
            for (int corner = 0; corner < 3; ++corner) {
                const std::size_t index = indexAt(i + corner) + vertices->vertexStart;
                // An index from the file may point past the vertices. The whole triangle is
                // dropped before its memory is read.
                if (index >= vertices->vertexCount + vertices->vertexStart) {
                    inside = false;
                    break;
                }
                const unsigned char* vertex = base + index * buffer->getVertexSize();
                face.corners[corner] = readPosition(source, vertex);
                sum += readColour(source, vertex);
            }
            if (!inside)
                continue;
            face.colour = sum / 3;
            faces.push_back(face);
        }
        if (indexBuffer)
            indexBuffer->unlock();
        buffer->unlock();
    }
}

// The shade darkens all channels alike, and the clamp catches colours brighter than 1. Fractions
// are cut off: 0.7 at full shade is 178.5 and becomes 178. Alpha is ignored, so see-through meshes
// are drawn solid.
QColor toQColor(const Ogre::ColourValue& colour, float shade) {
    auto channel = [shade](float value) { return std::clamp(int(value * shade * 255), 0, 255); };
    return QColor(channel(colour.r), channel(colour.g), channel(colour.b));
}

} // namespace

// The surface colour applies where vertices carry no colour of their own; without it they are
// light grey.
QImage drawMeshThumbnail(const std::string& meshFile, const std::optional<QColor>& surface) {
    const Ogre::ColourValue plain =
        surface ? Ogre::ColourValue(static_cast<float>(surface->redF()),
                                    static_cast<float>(surface->greenF()),
                                    static_cast<float>(surface->blueF()))
                : Ogre::ColourValue(0.7f, 0.7f, 0.7f);
    std::vector<Face> faces;
    try {
        std::ifstream file(meshFile, std::ios::binary);
        if (!file)
            return {};
        // False leaves the file object to this function. It is declared before the stream, so it
        // outlives it.
        Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&file, false));
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual("thumbnail:" + meshFile,
                                                                            Ogre::RGN_DEFAULT);
        Ogre::MeshSerializer().importMesh(stream, mesh.get());
        collectFaces(*mesh, plain, faces);
        // Takes the temporary mesh and its name out of the manager, so the same file can be drawn
        // again.
        Ogre::MeshManager::getSingleton().remove(mesh);
    } catch (const Ogre::Exception&) {
        return {};
    }
    if (faces.empty())
        return {};

    // Seen from the front right and above.
    const Ogre::Quaternion view = Ogre::Quaternion(Ogre::Degree(28), Vector3::UNIT_X) *
                                  Ogre::Quaternion(Ogre::Degree(-35), Vector3::UNIT_Y);
    // After the turn the viewer looks along the Z axis, so a larger z is nearer, and x and y alone
    // give the place on the image. There is no perspective.
    const Vector3 towardsViewer = Vector3::UNIT_Z;
    float left = 1e30f, right = -1e30f, top = -1e30f, bottom = 1e30f;
    for (Face& face : faces)
        for (Vector3& corner : face.corners) {
            // Changed in place, since the depth sort and the normals below need the turned corners
            // too.
            corner = view * corner;
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            top = std::max(top, corner.y);
            bottom = std::min(bottom, corner.y);
        }
    // The larger side sets the scale for both axes, which keeps the proportions. The lower bound
    // avoids a division by zero when all points fall together.
    const float span = std::max({right - left, top - bottom, 1e-3f});
    // A span of 2 gives 104 / 2 = 52 pixels per length, so the widest points land at 64 - 52 = 12
    // and 64 + 52 = 116.
    const float scale = (thumbnailSize - 2 * margin) / span;
    const QPointF centre((left + right) / 2, (top + bottom) / 2);
    auto onScreen = [&](const Vector3& p) {
        // Height is subtracted because image rows count downwards while the model's y points up.
        return QPointF(thumbnailSize / 2.0 + (p.x - centre.x()) * scale,
                       thumbnailSize / 2.0 - (p.y - centre.y()) * scale);
    };
    // Far faces first, so nearer ones cover them.
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        // Comparing the sums orders the faces by their average depth without the division by 3.
        return a.corners[0].z + a.corners[1].z + a.corners[2].z <
               b.corners[0].z + b.corners[1].z + b.corners[2].z;
    });

    QImage image(thumbnailSize, thumbnailSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient backdrop(0, 0, 0, thumbnailSize);
    backdrop.setColorAt(0, QColor(236, 242, 248));
    backdrop.setColorAt(1, QColor(196, 214, 196));
    // A new QImage holds undefined pixels, so the backdrop has to cover all of it.
    painter.fillRect(image.rect(), backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Face& face : faces) {
        const Vector3 normal = (face.corners[1] - face.corners[0])
                                   .crossProduct(face.corners[2] - face.corners[0])
                                   .normalisedCopy();
        // Corners run anticlockwise as seen from the front, so a normal pointing away marks a back
        // face. A triangle without area has a zero normal and is skipped here as well.
        if (normal.dotProduct(towardsViewer) <= 0)
            continue;
        // Brightness runs from just above 0.8 for a face seen nearly edge-on to 1 for one that
        // faces the viewer.
        const QColor colour = toQColor(face.colour, 0.8f + 0.2f * normal.dotProduct(towardsViewer));
        // An outline in the fill colour closes the fine gaps that antialiasing leaves between
        // neighbouring triangles.
        painter.setPen(QPen(colour, 0.6));
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF(
            {onScreen(face.corners[0]), onScreen(face.corners[1]), onScreen(face.corners[2])}));
    }
    // Painting has to be finished before the image is handed out.
    painter.end();
    return image;
}
