/*
 * Draws a mesh file as a small picture with QPainter, using the engine to read the file but not to
 * render it. collectFaces turns the mesh's buffers into a flat list of triangles, each with an
 * averaged colour or a pointer to a tinted texture. drawMeshThumbnail then rotates them, fits them
 * to the picture, sorts them by depth and paints those that face the viewer. The faces own their
 * corners but not their textures, so the tinted surfaces must live until painting ends.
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
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

namespace {

using Ogre::Vector3;

struct Face {
    Vector3 corners[3];
    Ogre::ColourValue colour;
    const QImage* texture = nullptr; // tinted, drawn in place of the colour
    Ogre::Vector2 uv[3];
};

// With the margin on both sides, 128 - 2 * 12 = 104 pixels are left for the model.
constexpr int thumbnailSize = 128;
constexpr int margin = 12;
// Larger textures are shrunk first: a thumbnail shows a few of their texels.
constexpr int textureSize = 256;

// The vertex elements a face needs, each read from its own buffer.
class VertexReader {
public:
    explicit VertexReader(const Ogre::VertexData& data) : data(data) {
        const auto* declaration = data.vertexDeclaration;
        position = declaration->findElementBySemantic(Ogre::VES_POSITION);
        colour = declaration->findElementBySemantic(Ogre::VES_DIFFUSE);
        uv = declaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0);
        // uvAt reads two floats, so coordinates with a single component count as none.
        if (uv && Ogre::VertexElement::getTypeCount(uv->getType()) < 2)
            uv = nullptr;
        // Elements often share one interleaved buffer: it is locked once, under its source number,
        // and unlocked once by the destructor.
        for (const Ogre::VertexElement* element : {position, colour, uv})
            if (element && !locked.count(element->getSource())) {
                auto buffer = data.vertexBufferBinding->getBuffer(element->getSource());
                locked[element->getSource()] = {
                    buffer, static_cast<const unsigned char*>(
                                buffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY))};
            }
    }
    ~VertexReader() {
        for (auto& entry : locked)
            entry.second.buffer->unlock();
    }
    // A copy would unlock the same buffers a second time.
    VertexReader(const VertexReader&) = delete;
    VertexReader& operator=(const VertexReader&) = delete;

    bool hasPositions() const { return position != nullptr; }
    bool hasColours() const { return colour != nullptr; }
    bool hasUvs() const { return uv != nullptr; }

    // Needs hasPositions(), as colourAt and uvAt need their own checks. The index counts from the
    // start of the buffer, so the caller adds vertexStart and checks the range.
    Vector3 positionAt(std::size_t index) const {
        const float* xyz = elementAt<float>(*position, index);
        return Vector3(xyz[0], xyz[1], xyz[2]);
    }
    Ogre::ColourValue colourAt(std::size_t index) const {
        Ogre::ColourValue value;
        value.setAsABGR(*elementAt<Ogre::RGBA>(*colour, index));
        return value;
    }
    Ogre::Vector2 uvAt(std::size_t index) const {
        const float* st = elementAt<float>(*uv, index);
        return Ogre::Vector2(st[0], st[1]);
    }

private:
    template <typename T>
    const T* elementAt(const Ogre::VertexElement& element, std::size_t index) const {
        const Source& source = locked.at(element.getSource());
        // Vertices lie getVertexSize() bytes apart, whatever other elements they hold; the
        // element's own offset is added by baseVertexPointerToElement.
        const unsigned char* vertex = source.base + index * source.buffer->getVertexSize();
        T* value = nullptr;
        // The engine's call takes a pointer that is not const; the data, locked for reading, is
        // not written.
        element.baseVertexPointerToElement(const_cast<unsigned char*>(vertex), &value);
        return value;
    }

    struct Source {
        Ogre::HardwareVertexBufferSharedPtr buffer;
        const unsigned char* base;
    };
    const Ogre::VertexData& data;
    const Ogre::VertexElement* position = nullptr;
    const Ogre::VertexElement* colour = nullptr;
    const Ogre::VertexElement* uv = nullptr;
    std::map<unsigned short, Source> locked;
};

Ogre::ColourValue toColourValue(const QColor& colour) {
    return Ogre::ColourValue(static_cast<float>(colour.redF()), static_cast<float>(colour.greenF()),
                             static_cast<float>(colour.blueF()));
}

// The engine forgets a submesh's material name when no such material exists:
// the names are taken as the mesh is read, in the order of its submeshes.
class MaterialNames : public Ogre::MeshSerializerListener {
public:
    void processMaterialName(Ogre::Mesh*, Ogre::String* name) override { names.push_back(*name); }
    void processSkeletonName(Ogre::Mesh*, Ogre::String*) override {}
    void processMeshCompleted(Ogre::Mesh*) override {}
    std::vector<std::string> names;
};

// Appends to `faces`, whose texture pointers lead into `surfaces`: that map must outlive them
// unchanged. Submeshes that are not triangle lists, or have no positions, add nothing.
void collectFaces(const Ogre::Mesh& mesh, const std::vector<std::string>& materials,
                  const std::map<std::string, ThumbnailSurface>& surfaces,
                  std::vector<Face>& faces) {
    const Ogre::ColourValue grey(0.7f, 0.7f, 0.7f);
    for (unsigned s = 0; s < mesh.getNumSubMeshes(); ++s) {
        const Ogre::SubMesh* sub = mesh.getSubMesh(s);
        const Ogre::VertexData* vertices =
            sub->useSharedVertices ? mesh.sharedVertexData : sub->vertexData;
        const Ogre::IndexData* indices = sub->indexData;
        if (!vertices || !indices || sub->operationType != Ogre::RenderOperation::OT_TRIANGLE_LIST)
            continue;
        const VertexReader reader(*vertices);
        if (!reader.hasPositions())
            continue;
        // A submesh without a recorded name, or whose material has no surface, is drawn grey.
        const auto surface = s < materials.size() ? surfaces.find(materials[s]) : surfaces.end();
        const Ogre::ColourValue plain =
            surface != surfaces.end() ? toColourValue(surface->second.colour) : grey;
        const QImage* texture =
            surface != surfaces.end() && !surface->second.texture.isNull() && reader.hasUvs()
                ? &surface->second.texture
                : nullptr;
        // Meshes without an index buffer list their triangles' vertices in order.
        auto indexBuffer = indices->indexBuffer;
        // Unlocked after the triangle loop, so a new way out of that loop must not pass the unlock
        // by.
        const void* indexBase =
            indexBuffer ? indexBuffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY) : nullptr;
        const bool wide =
            indexBuffer && indexBuffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT;
        const std::size_t count = indexBuffer ? indices->indexCount : vertices->vertexCount;
        auto indexAt = [&](std::size_t i) -> std::size_t {
            if (!indexBase)
                return i;
            // The submesh may use just a part of a shared index buffer, which begins at
            // indexStart.
            const std::size_t at = indices->indexStart + i;
            return wide ? static_cast<const Ogre::uint32*>(indexBase)[at]
                        : static_cast<const Ogre::uint16*>(indexBase)[at];
        };
        // Leftover indices that make no whole triangle are dropped: with a count of 7, i takes 0
        // and 3, and the seventh index is not used.
        for (std::size_t i = 0; i + 2 < count; i += 3) {
            Face face;
            face.texture = texture;
            // Zeros are given because a default ColourValue is white, which would brighten the
            // average.
            Ogre::ColourValue sum(0, 0, 0, 0);
            bool inside = true;
            for (int corner = 0; corner < 3; ++corner) {
                const std::size_t index = indexAt(i + corner) + vertices->vertexStart;
                // Checked before any read: an index past the submesh's vertices would read outside
                // the buffer. One bad corner drops the whole triangle.
                if (index >= vertices->vertexCount + vertices->vertexStart) {
                    inside = false;
                    break;
                }
                face.corners[corner] = reader.positionAt(index);
                // Vertex colours win over the material's colour. Without them the three equal
                // terms average back to `plain`.
                sum += reader.hasColours() ? reader.colourAt(index) : plain;
                if (texture)
                    face.uv[corner] = reader.uvAt(index);
            }
            if (!inside)
                continue;
            face.colour = sum / 3;
            faces.push_back(face);
        }
        if (indexBuffer)
            indexBuffer->unlock();
    }
}

// The texture shrunk to a thumbnail's needs and tinted by its material's colour.
QImage tinted(const QImage& texture, const QColor& colour) {
    // The proportions are kept: 1024 by 512 becomes 256 by 128. Shrinking before tinting also
    // leaves fewer pixels to multiply.
    QImage image = texture.width() > textureSize || texture.height() > textureSize
                       ? texture.scaled(textureSize, textureSize, Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation)
                       : texture;
    // The cast of each row to QRgb below relies on this format's 32 bits a pixel.
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb(qRed(row[x]) * colour.red() / 255, qGreen(row[x]) * colour.green() / 255,
                          qBlue(row[x]) * colour.blue() / 255);
    }
    return image;
}

// The affine map that takes the three points `from` to the three `to`; none
// when `from` spans no area.
std::optional<QTransform> affineMap(const QPointF (&from)[3], const QPointF (&to)[3]) {
    // Takes (0,0), (1,0) and (0,1) to p[0], p[1] and p[2]. It has no inverse when the three points
    // lie on one line.
    auto basis = [](const QPointF(&p)[3]) {
        return QTransform(p[1].x() - p[0].x(), p[1].y() - p[0].y(), p[2].x() - p[0].x(),
                          p[2].y() - p[0].y(), p[0].x(), p[0].y());
    };
    bool invertible = false;
    const QTransform unit = basis(from).inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    // Qt applies the left factor first: from `from` back to the unit triangle, then on to `to`.
    return unit * basis(to);
}

QColor toQColor(const Ogre::ColourValue& colour, float shade) {
    // Clamped because vertex colours may add up to values out of range after shading. At full
    // shade 0.7 becomes 178.
    auto channel = [shade](float value) { return std::clamp(int(value * shade * 255), 0, 255); };
    return QColor(channel(colour.r), channel(colour.g), channel(colour.b));
}

// The face's texture laid on it as its texture coordinates say, then shaded.
void drawTextured(QPainter& painter, const Face& face, const QPointF (&corners)[3], float shade) {
    const QImage& texture = *face.texture;
    // In pixels of the texture, the brush's own units. Coordinates outside 0 to 1 need no care
    // here, since a texture brush repeats its image.
    const QPointF texels[3] = {{face.uv[0].x * texture.width(), face.uv[0].y * texture.height()},
                               {face.uv[1].x * texture.width(), face.uv[1].y * texture.height()},
                               {face.uv[2].x * texture.width(), face.uv[2].y * texture.height()}};
    QBrush brush;
    if (const auto map = affineMap(texels, corners)) {
        brush = QBrush(texture);
        brush.setTransform(*map);
    } else {
        // All three corners at one texel: the face takes its colour.
        const auto wrap = [](double at, int size) {
            // The remainder of a negative number is negative in C++, hence the second step: -1
            // with size 256 gives -1, then 255, the last texel.
            return ((static_cast<int>(std::floor(at)) % size) + size) % size;
        };
        brush = QBrush(texture.pixelColor(wrap(texels[0].x(), texture.width()),
                                          wrap(texels[0].y(), texture.height())));
    }
    const QPolygonF outline({corners[0], corners[1], corners[2]});
    // The thin outline in the face's own brush covers the seams that antialiasing would leave
    // between neighbouring faces.
    painter.setPen(QPen(brush, 0.6));
    painter.setBrush(brush);
    painter.drawPolygon(outline);
    // A texture brush cannot be scaled by `shade` as a colour can, so black is laid over it: a
    // shade of 0.9 gives an alpha of 25, which darkens by about a tenth.
    const QColor dark(0, 0, 0, std::clamp(int((1 - shade) * 255), 0, 255));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark);
    painter.drawPolygon(outline);
}

} // namespace

QImage drawMeshThumbnail(const std::string& meshFile, const ThumbnailSurfaces& surfaces) {
    // A copy, so that each texture is tinted once and not for each face. It is declared outside
    // the try block because the faces point into it until the painting is done.
    ThumbnailSurfaces shown = surfaces;
    for (auto& entry : shown)
        if (!entry.second.texture.isNull())
            entry.second.texture = tinted(entry.second.texture, entry.second.colour);
    std::vector<Face> faces;
    try {
        std::ifstream file(meshFile, std::ios::binary);
        if (!file)
            return {};
        // False keeps the stream from deleting `file`, which lives on the stack.
        Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(&file, false));
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual("thumbnail:" + meshFile,
                                                                            Ogre::RGN_DEFAULT);
        MaterialNames materials;
        Ogre::MeshSerializer serializer;
        // Set before the import, as the names arrive while the mesh is being read.
        serializer.setListener(&materials);
        serializer.importMesh(stream, mesh.get());
        collectFaces(*mesh, materials.names, shown, faces);
        // Frees the name for a later call with the same file. The faces hold copies of the
        // vertices, so they don't need the mesh any more.
        Ogre::MeshManager::getSingleton().remove(mesh);
    } catch (const Ogre::Exception&) {
        return {};
    }
    if (faces.empty())
        return {};

    // Seen from the front right and above.
    const Ogre::Quaternion view = Ogre::Quaternion(Ogre::Degree(28), Vector3::UNIT_X) *
                                  Ogre::Quaternion(Ogre::Degree(-35), Vector3::UNIT_Y);
    const Vector3 towardsViewer = Vector3::UNIT_Z;
    // The bounds start inside out, so the first corner replaces all four.
    float left = 1e30f, right = -1e30f, top = -1e30f, bottom = 1e30f;
    for (Face& face : faces)
        for (Vector3& corner : face.corners) {
            corner = view * corner;
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            top = std::max(top, corner.y);
            bottom = std::min(bottom, corner.y);
        }
    // The larger side sets the scale, so the model fits without being stretched; the minimum
    // avoids dividing by zero. A view 4 wide and 2 high gets 104 / 4 = 26 pixels a unit and covers
    // 104 by 52.
    const float span = std::max({right - left, top - bottom, 1e-3f});
    const float scale = (thumbnailSize - 2 * margin) / span;
    const QPointF centre((left + right) / 2, (top + bottom) / 2);
    // Height is subtracted because image rows count downwards. The centre lands at (64, 64); in a
    // view 4 wide at 26 pixels a unit, the right edge lands at 64 + 2 * 26 = 116, the margin's
    // inner side.
    auto onScreen = [&](const Vector3& p) {
        return QPointF(thumbnailSize / 2.0 + (p.x - centre.x()) * scale,
                       thumbnailSize / 2.0 - (p.y - centre.y()) * scale);
    };
    // Far faces first, so nearer ones cover them.
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        return a.corners[0].z + a.corners[1].z + a.corners[2].z <
               b.corners[0].z + b.corners[1].z + b.corners[2].z;
    });

    QImage image(thumbnailSize, thumbnailSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient backdrop(0, 0, 0, thumbnailSize);
    backdrop.setColorAt(0, QColor(236, 242, 248));
    backdrop.setColorAt(1, QColor(196, 214, 196));
    painter.fillRect(image.rect(), backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Face& face : faces) {
        // Counterclockwise corners give a normal towards the viewer. Faces turned away or edge-on
        // are skipped, as are those without area, whose normal is zero.
        const Vector3 normal = (face.corners[1] - face.corners[0])
                                   .crossProduct(face.corners[2] - face.corners[0])
                                   .normalisedCopy();
        if (normal.dotProduct(towardsViewer) <= 0)
            continue;
        // Ranges from just above 0.8 for a face nearly edge-on to 1 for one seen straight on; at
        // 60 degrees it is 0.8 + 0.2 * 0.5 = 0.9.
        const float shade = 0.8f + 0.2f * normal.dotProduct(towardsViewer);
        const QPointF corners[3] = {onScreen(face.corners[0]), onScreen(face.corners[1]),
                                    onScreen(face.corners[2])};
        const QPolygonF outline({corners[0], corners[1], corners[2]});
        if (face.texture) {
            drawTextured(painter, face, corners, shade);
            continue;
        }
        const QColor colour = toQColor(face.colour, shade);
        painter.setPen(QPen(colour, 0.6));
        painter.setBrush(colour);
        painter.drawPolygon(outline);
    }
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}
