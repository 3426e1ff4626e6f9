#pragma once

#include <OgreRay.h>

#include <string>
#include <utility>

namespace Ogre {
class SceneManager;
class SceneNode;
class Terrain;
class TerrainGlobalOptions;
} // namespace Ogre

// The ground around the field, built from "terrain.cfg" (heightmap, world size,
// maximum height, texture) with the engine's terrain component, under the
// scene node "Terrain".
class FieldTerrain {
public:
    FieldTerrain();
    ~FieldTerrain();
    FieldTerrain(const FieldTerrain&) = delete;
    FieldTerrain& operator=(const FieldTerrain&) = delete;

    // Prepares the terrain, which is enough for ray queries; with a render
    // system it can then be made drawable. Engine errors propagate.
    void load(Ogre::SceneManager* sceneManager, const std::string& configFile, bool renderable);
    // Loads what drawing it needs, once: the terrain starts hidden, and its
    // buffers, texture and normals cost more than the rest of the start-up.
    void makeDrawable();
    // Must happen before the scene is cleared.
    void release();

    // The point where the ray meets the ground, shown or hidden.
    std::pair<bool, Ogre::Vector3> rayIntersects(const Ogre::Ray& ray) const;
    bool isLoaded() const { return terrain != nullptr; }

private:
    Ogre::TerrainGlobalOptions* options = nullptr;
    Ogre::Terrain* terrain = nullptr;
    bool awaitingLoad = false; // prepared with a render system, not loaded yet
};
