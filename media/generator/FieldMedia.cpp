/*
 * Generates the base scene's media from constants alone: flat meshes for the turf and its lines,
 * painted textures, sky box faces and a heightmap with its configuration. The meshes come first
 * and need Ogre's managers, which the engine object keeps alive; the images are painted with Qt
 * and the terrain is written as plain bytes. Steps run in sequence and the first one to report
 * failure ends the run, leaving the files already written in place.
 */
#include "FieldMedia.h"

#include "engine/HeadlessEngine.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgrePlane.h>
#include <OgreRoot.h>
#include <OgreSubMesh.h>

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

// Sizes in mesh units. The base scene scales the field by 0.3·L·S/20 (so a
// 20-unit mesh spans the field), the 50-yard and centre lines by 6.6 across,
// and yard lines by 3.6 across; heights keep every line above the turf.
struct FlatMesh {
    const char* file;
    const char* material;
    float sizeX;
    float sizeZ;
    float height;
    // How often the texture repeats across the mesh, the same in both directions.
    float tile;
};

const FlatMesh flatMeshes[] = {
    {"field.mesh", "Tarvex/Turf", 20, 20, 0, 6},
    {"50yardline.mesh", "Tarvex/FiftyYardLine", 1.5f / 6.6f, 20, 1.0f, 1},
    {"centeryardline.mesh", "Tarvex/CenterYardLine", 20, 1.5f / 6.6f, 0.9f, 1},
    {"yardline.mesh", "Tarvex/YardLine", 0.6f / 3.6f, 20, 1.0f, 1},
};

bool writeFlatMesh(const FlatMesh& flat, const std::string& folder) {
    auto& meshes = Ogre::MeshManager::getSingleton();
    // With the normal along Y and the up vector along Z, the plane's width falls on X and its
    // height on Z, which is why sizeX is passed first. The up vector must not be parallel to the
    // normal.
    Ogre::MeshPtr mesh = meshes.createPlane(
        flat.file, Ogre::RGN_DEFAULT,
        Ogre::Plane(Ogre::Vector3::UNIT_Y, Ogre::Vector3(0, flat.height, 0)), flat.sizeX,
        flat.sizeZ, 1, 1, true, 1, flat.tile, flat.tile, Ogre::Vector3::UNIT_Z);
    // The mesh keeps a material's name only while such a material exists.
    Ogre::MaterialManager::getSingleton().createOrRetrieve(flat.material, Ogre::RGN_DEFAULT);
    mesh->getSubMesh(0)->setMaterialName(flat.material);
    Ogre::MeshSerializer().exportMesh(mesh.get(), folder + "/" + flat.file);
    // The manager holds meshes by name, so the exported one is taken out again.
    meshes.remove(mesh);
    return true;
}

// A fixed seed gives the same picture on each run. Green takes the full shift and red and blue
// half of it, so the grain varies mostly in green: a shift of -14 turns (52, 132, 56) into (45,
// 118, 49).
QImage noisy(int size, QColor base, int spread, quint32 seed) {
    QImage image(size, size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The upper bound of bounded() is excluded, hence the + 1 to make the range symmetric.
            const int shift = random.bounded(-spread, spread + 1);
            image.setPixel(x, y,
                           qRgb(std::clamp(base.red() + shift / 2, 0, 255),
                                std::clamp(base.green() + shift, 0, 255),
                                std::clamp(base.blue() + shift / 2, 0, 255)));
        }
    return image;
}

// Mown turf: two greens in stripes, with grain.
QImage turf() {
    QImage image = noisy(256, QColor(52, 132, 56), 14, 7);
    QPainter painter(&image);
    // A faint white over the left half makes the lighter stripe, raising a green of 132 to about
    // 141. The field mesh repeats the picture 6 times, giving 12 stripes across.
    painter.fillRect(0, 0, 128, 256, QColor(255, 255, 255, 18));
    return image;
}

bool writeTextures(const std::string& folder) {
    const QString dir = QString::fromStdString(folder) + "/";
    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(Qt::white);
    return turf().save(dir + "turf.png") && white.save(dir + "line_white.png") &&
           noisy(256, QColor(78, 120, 52), 22, 11).save(dir + "terrain_grass.png");
}

// A morning sky: blue above, hazy at the horizon, green-brown ground below.
bool writeSkyBox(const std::string& folder) {
    const QString dir = QString::fromStdString(folder) + "/";
    QImage side(256, 256, QImage::Format_RGB32);
    {
        // The painter lives in its own block because it must have finished with the image before
        // the image is saved.
        QPainter painter(&side);
        // The horizon is at half height, row 128 of 256; the close stops at 0.48 and 0.52 squeeze
        // the haze into some ten rows around it.
        QLinearGradient sky(0, 0, 0, 256);
        sky.setColorAt(0, QColor(92, 148, 214));
        sky.setColorAt(0.48, QColor(206, 224, 240));
        sky.setColorAt(0.5, QColor(232, 220, 196));
        sky.setColorAt(0.52, QColor(96, 118, 72));
        sky.setColorAt(1, QColor(70, 90, 52));
        painter.fillRect(side.rect(), sky);
    }
    QImage up(256, 256, QImage::Format_RGB32);
    // The same colour as the gradient's top stop, so no seam shows where the sides meet the top;
    // the bottom face matches the last stop likewise.
    up.fill(QColor(92, 148, 214));
    QImage down(256, 256, QImage::Format_RGB32);
    down.fill(QColor(70, 90, 52));
    bool ok = up.save(dir + "morning_up.png") && down.save(dir + "morning_dn.png");
    // One picture serves all four sides: it changes only from top to bottom, so neighbouring faces
    // match at their edges.
    for (const char* face : {"fr", "bk", "lf", "rt"})
        ok = ok && side.save(dir + QString("morning_%1.png").arg(face));
    return ok;
}

// Flat at 0 within 650 world units of the field centre (the camera box and
// more), then rising gently to the edge of a 3000-unit square.
bool writeTerrain(const std::string& folder) {
    // An odd count puts a sample exactly on the centre: column 128 gives 128 / 256 - 0.5 = 0.
    constexpr int samples = 257;
    constexpr float worldSize = 3000, flatHalf = 650, maxHeight = 150;
    // Binary mode matters: a translated newline byte would shift all the samples after it. The
    // full file is 257 × 257 × 2 = 132098 bytes.
    std::ofstream raw(folder + "/terrain.raw", std::ios::binary);
    for (int row = 0; row < samples; ++row)
        for (int column = 0; column < samples; ++column) {
            const float x = (column / float(samples - 1) - 0.5f) * worldSize;
            const float z = (row / float(samples - 1) - 0.5f) * worldSize;
            // The larger of the two distances makes the flat area a square, not a circle.
            const float reach = std::max(std::fabs(x), std::fabs(z));
            const float t = std::clamp((reach - flatHalf) / (worldSize / 2 - flatHalf), 0.0f, 1.0f);
            // Smoothstep has no slope at either end, so the ground leaves the flat without a
            // crease. At a reach of 1075, t and the rise are both 0.5, half of maxHeight.
            const float rise = t * t * (3 - 2 * t);
            const auto sample = static_cast<unsigned>(std::lround(rise * 65535));
            // Low byte first, as the configuration below declares.
            raw.put(static_cast<char>(sample & 0xFF)).put(static_cast<char>(sample >> 8));
        }
    std::ofstream config(folder + "/../terrain.cfg");
    config << "# The ground around the field: a square of PageWorldX world units centred on\n"
              "# the field, heights from a 16-bit little-endian raw heightmap.\n"
              "WorldTexture=terrain_grass.png\n"
              "Heightmap.image=terrain.raw\n"
              "Heightmap.raw.size="
           << samples << "\nHeightmap.raw.bpp=2\nPageSize=" << samples
           << "\nPageWorldX=" << worldSize << "\nPageWorldZ=" << worldSize
           << "\nMaxHeight=" << maxHeight << "\n";
    return bool(raw) && bool(config);
}

} // namespace

bool writeFieldMedia(const std::string& folder) {
    const HeadlessEngine engine;
    for (const FlatMesh& flat : flatMeshes)
        if (!writeFlatMesh(flat, folder))
            return false;
    return writeTextures(folder) && writeSkyBox(folder) && writeTerrain(folder);
}
