#pragma once

#include <OgreRay.h>
#include <OgreTerrain.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ogre {
class SceneManager;
class SceneNode;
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

    // Reads the configuration and the heights, whose errors propagate; the
    // terrain itself is prepared when first asked for (a ray query or drawing):
    // it starts hidden, and preparing it is 15-20 ms of every start. Should
    // that or loading it fail, `tellFailure` hears why, once, and there is no
    // terrain until the next load.
    void load(Ogre::SceneManager* sceneManager, const std::string& configFile, bool renderable,
              std::function<void(const std::string&)> tellFailure = {});
    // With a render system: loads what drawing it needs, once.
    void makeDrawable();
    // Must happen before the scene is cleared.
    void release();

    // The point where the ray meets the ground, shown or hidden.
    std::pair<bool, Ogre::Vector3> rayIntersects(const Ogre::Ray& ray);
    // Why there is no terrain after all; empty while there is, or may be.
    const std::string& failure() const { return failure_; }

private:
    void prepare();
    void giveUp(const std::string& why);

    std::function<void(const std::string&)> tell;
    std::string failure_;
    Ogre::SceneManager* scene = nullptr;
    bool drawable = false;
    std::vector<float> heights;
    std::unique_ptr<Ogre::Terrain::ImportData> pending; // read, not prepared yet
    Ogre::TerrainGlobalOptions* options = nullptr;
    Ogre::Terrain* terrain = nullptr;
    bool awaitingLoad = false; // prepared with a render system, not loaded yet
};
