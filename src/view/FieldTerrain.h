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

    // Builds the terrain; without a render system it is prepared only, which
    // is enough for ray queries. Engine errors propagate.
    void load(Ogre::SceneManager* sceneManager, const std::string& configFile, bool renderable);
    // Must happen before the scene is cleared.
    void release();

    // The point where the ray meets the ground, shown or hidden.
    std::pair<bool, Ogre::Vector3> rayIntersects(const Ogre::Ray& ray) const;
    bool isLoaded() const { return terrain != nullptr; }

private:
    Ogre::TerrainGlobalOptions* options = nullptr;
    Ogre::Terrain* terrain = nullptr;
};
