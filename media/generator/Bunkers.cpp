/*
 * Builds a solid for each bunker of the tournament set, scales it to its listed size in feet,
 * bakes a fixed light into its vertex colours and exports it with an unlit material script. The
 * set's table follows from the same definitions once the meshes are out. Ogre's managers are
 * singletons, so the engine has to be up before the first mesh is built and stay up until the last
 * is removed.
 */
#include "Bunkers.h"

#include "BunkerSet.h"

#include "engine/HeadlessEngine.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreRoot.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>

namespace {

using Ogre::Vector3;

// Bunkers stand at scale 0.3 on a field where one foot is two world units.
constexpr float foot = 2.0f / 0.3f;

// Light from above, to the front right: faces keep their shape unlit.
Ogre::ColourValue shaded(const Ogre::ColourValue& base, const Vector3& normal) {
    static const Vector3 light = Vector3(0.4f, 0.8f, 0.45f).normalisedCopy();
    // A face turned away from the light keeps 0.45 of its colour, so it never goes black; one
    // facing straight up gets about 0.45 + 0.55 × 0.8 = 0.89.
    const float shade = 0.45f + 0.55f * std::max(0.0f, normal.dotProduct(light));
    return Ogre::ColourValue(base.r * shade, base.g * shade, base.b * shade, 1);
}

void writeMesh(const BunkerDefinition& bunker, const std::string& folder) {
    bunkerShapes::Shape shape;
    bunker.build(shape, bunker);
    shape.fitTo(bunker.longSide, bunker.shortSide, bunker.height);
    const std::string material = std::string("Bunker/") + bunker.model;
    Ogre::MaterialManager::getSingleton().createOrRetrieve(material, Ogre::RGN_DEFAULT);
    Ogre::ManualObject builder(bunker.model);
    builder.begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST);
    // Corners that two triangles of one face share are one vertex: fewer to
    // transform in every frame.
    std::map<std::array<float, 9>, Ogre::uint32> vertices;
    for (const bunkerShapes::Triangle& t : shape.triangles()) {
        // The normal follows from the order of the corners, so a triangle wound the other way
        // would be shaded as if it faced inwards.
        const Vector3 normal = (t.b - t.a).crossProduct(t.c - t.a).normalisedCopy();
        const Ogre::ColourValue colour = shaded(t.detail ? bunker.detail : bunker.body, normal);
        for (const Vector3& corner : {t.a, t.b, t.c}) {
            // Feet become mesh units here: 3 ft is 20 units, which the scale of 0.3 turns into 6
            // world units.
            const Vector3 at = corner * foot;
            // Normal and colour belong to the key, so corners at one point stay separate where
            // faces meet at an angle or the detail colour begins, and edges stay crisp.
            const std::array<float, 9> key{at.x,     at.y,     at.z,     normal.x, normal.y,
                                           normal.z, colour.r, colour.g, colour.b};
            // The size is read before the insertion, so a new vertex gets the next free index, in
            // step with the order of the position() calls; a known one keeps its old index.
            const auto [entry, added] =
                vertices.emplace(key, static_cast<Ogre::uint32>(vertices.size()));
            if (added) {
                builder.position(at);
                builder.normal(normal);
                builder.colour(colour);
            }
            builder.index(entry->second);
        }
    }
    builder.end();
    const std::string file = std::string(bunker.model) + ".mesh";
    Ogre::MeshPtr mesh = builder.convertToMesh(file);
    Ogre::MeshSerializer().exportMesh(mesh.get(), folder + "/" + file);
    Ogre::MeshManager::getSingleton().remove(mesh);

    std::ofstream script(folder + "/" + bunker.model + ".material");
    script << "material " << material
           << "\n{\n    technique\n    {\n        pass\n        {\n"
              "            lighting off\n            diffuse vertexcolour\n"
              "            ambient vertexcolour\n        }\n    }\n}\n";
}

// The kit's table of codes and true sizes, from the same definitions as the
// meshes so that each size is written once.
bool writeBunkerTable(const std::string& folder) {
    std::ofstream table(folder + "/bunkers.csv", std::ios::binary);
    table << "# The tournament set: footprints measured on published 150 x 120 ft layouts,\n"
             "# heights from sellers' listings where they give one.\n"
             "model,code,family,long,short,height,unit,footprint_source,height_source\n";
    char row[256];
    for (const BunkerDefinition& b : tournamentSet()) {
        std::snprintf(row, sizeof row, "%s,%s,%s,%.2f,%.2f,%.2f,ft,%s,%s\n", b.model, b.code,
                      b.family, b.longSide, b.shortSide, b.height, b.footprintSource,
                      b.heightSource);
        table << row;
    }
    // Flushing first lets a write that fails only when the buffer empties show in the result.
    return static_cast<bool>(table.flush());
}

} // namespace

bool writeBunkerModels(const std::string& folder) {
    const HeadlessEngine engine;
    for (const BunkerDefinition& bunker : tournamentSet())
        writeMesh(bunker, folder);
    return writeBunkerTable(folder);
}
