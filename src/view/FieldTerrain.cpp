/*
 * Turns a configuration file and a raw heightmap into an Ogre terrain, in stages that put off the
 * costly work. load() only reads the input and leaves it in `pending`; prepare() builds the
 * terrain from it when a ray query or makeDrawable() first needs one; makeDrawable() then loads
 * what rendering needs. Errors while reading reach the caller of load(), whereas Ogre's later ones
 * end in giveUp(), after which rays simply miss. release() returns the object to its empty state.
 */
#include "view/FieldTerrain.h"

#include "model/FieldSpace.h"

#include <OgreConfigFile.h>
#include <OgreDataStream.h>
#include <OgreException.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTerrain.h>
#include <OgreTerrainMaterialGeneratorA.h>
#include <OgreWorkQueue.h>

#include <vector>

namespace {

const Ogre::Vector3 fieldCentre(fieldSpace::centreX, 0, fieldSpace::centreZ);

struct TerrainConfig {
    std::string texture;
    std::string heightmap;
    Ogre::uint16 size = 0;
    Ogre::Real worldSize = 0;
    Ogre::Real maxHeight = 0;
};

TerrainConfig readConfig(const std::string& configFile) {
    Ogre::ConfigFile file;
    file.load(configFile, "=", true);
    TerrainConfig config;
    config.texture = file.getSetting("WorldTexture");
    config.heightmap = file.getSetting("Heightmap.image");
    // The "0" defaults let missing numbers convert without an exception, so that the check below
    // rejects them with a clearer message.
    config.size = static_cast<Ogre::uint16>(std::stoul(file.getSetting("PageSize", "", "0")));
    config.worldSize = std::stof(file.getSetting("PageWorldX", "", "0"));
    config.maxHeight = std::stof(file.getSetting("MaxHeight", "", "0"));
    // The bit test accepts only 2^n+1. For 513, 512 & 511 is 0 and passes; for 512, 511 & 510 is
    // 510 and fails. MaxHeight is not checked: if missing it is 0, and the ground is flat.
    if (config.heightmap.empty() || config.size < 65 || ((config.size - 1) & (config.size - 2)) ||
        config.worldSize <= 0 || file.getSetting("Heightmap.raw.bpp") != "2")
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "terrain.cfg needs a 16-bit raw heightmap of 2^n+1 samples, at least 65, and a "
                    "world size",
                    "FieldTerrain::load");
    return config;
}

// 16-bit little-endian samples, first row at the far edge (as the engine reads images).
std::vector<float> readHeights(const TerrainConfig& config) {
    Ogre::DataStreamPtr stream = Ogre::ResourceGroupManager::getSingleton().openResource(
        config.heightmap, Ogre::RGN_DEFAULT);
    const std::size_t count = std::size_t(config.size) * config.size;
    std::vector<unsigned char> bytes(count * 2);
    // Only a file that is too short fails; extra bytes are ignored. A size of 513 needs 263169
    // samples, or 526338 bytes.
    if (stream->read(bytes.data(), bytes.size()) != bytes.size())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "The heightmap is shorter than its size",
                    "FieldTerrain::load");
    std::vector<float> heights(count);
    for (std::size_t row = 0; row < config.size; ++row)
        for (std::size_t column = 0; column < config.size; ++column) {
            const std::size_t from = (row * config.size + column) * 2;
            const unsigned sample = bytes[from] | (bytes[from + 1] << 8);
            // Rows are flipped, because the terrain's heights start at the opposite edge: with
            // size 65, the first sample of the file lands at index 64 * 65 = 4160. Bytes 0x00 0x80
            // make 32768, about half of maxHeight.
            heights[(config.size - 1 - row) * config.size + column] =
                config.maxHeight * static_cast<float>(sample) / 65535.0f;
        }
    return heights;
}

void configureMaterialGenerator(Ogre::TerrainGlobalOptions& options) {
    // The cast relies on Ogre's default generator being TerrainMaterialGeneratorA with its
    // SM2Profile active; installing another generator would make it invalid.
    auto* profile = static_cast<Ogre::TerrainMaterialGeneratorA::SM2Profile*>(
        options.getDefaultMaterialGenerator()->getActiveProfile());
    // One diffuse layer, no lighting data to compute: the terrain loads in a tenth of a second.
    profile->setLayerNormalMappingEnabled(false);
    profile->setLayerParallaxMappingEnabled(false);
    profile->setLayerSpecularMappingEnabled(false);
    profile->setLightmapEnabled(false);
    profile->setCompositeMapEnabled(false);
    profile->setReceiveDynamicShadowsEnabled(false);
}

} // namespace

FieldTerrain::FieldTerrain() = default;

FieldTerrain::~FieldTerrain() {
    release();
}

void FieldTerrain::load(Ogre::SceneManager* sceneManager, const std::string& configFile,
                        bool renderable, std::function<void(const std::string&)> tellFailure) {
    // Released before anything is read, so if reading throws, no old terrain remains and nothing
    // is pending.
    release();
    tell = std::move(tellFailure);
    const TerrainConfig config = readConfig(configFile);
    heights = readHeights(config);
    scene = sceneManager;
    drawable = renderable;

    pending = std::make_unique<Ogre::Terrain::ImportData>();
    Ogre::Terrain::ImportData& data = *pending;
    data.terrainAlign = Ogre::Terrain::ALIGN_X_Z;
    data.terrainSize = config.size;
    data.worldSize = config.worldSize;
    data.minBatchSize = 33;
    data.maxBatchSize = 65;
    data.pos = fieldCentre;
    // The import data only points into `heights`, which keeps ownership; the vector must not be
    // resized until prepare() has used it.
    data.inputFloat = heights.data();
    data.deleteInputData = false;
    data.layerList.resize(1);
    // World units covered by one repeat of the texture: ground 600 wide would show it 10 times.
    data.layerList[0].worldSize = 60;
    data.layerList[0].textureNames.push_back(config.texture);
    // The view settings find the terrain below "Terrain", which keeps the
    // identity transform, before it is prepared.
    sceneManager->getRootSceneNode()->createChildSceneNode("Terrain");
}

void FieldTerrain::prepare() {
    if (!pending)
        return;
    // Taking the data out of `pending` first means that a failed attempt is not repeated by the
    // next query or frame.
    const std::unique_ptr<Ogre::Terrain::ImportData> data = std::move(pending);
    try {
        // The terrain reads these options through a singleton, so they must exist before it is
        // constructed and outlive it.
        options = new Ogre::TerrainGlobalOptions;
        options->setMaxPixelError(4);
        options->setCastsDynamicShadows(false);
        if (drawable)
            configureMaterialGenerator(*options);

        terrain = new Ogre::Terrain(scene);
        // The terrain makes its own node under the scene root.
        Ogre::SceneNode* own = terrain->_getRootSceneNode();
        // Ogre refuses to add a node that still has a parent, so it is detached first.
        if (own->getParent())
            own->getParent()->removeChild(own);
        scene->getSceneNode("Terrain")->addChild(own);

        // Reads the samples through inputFloat, so `heights` may be emptied only after this call.
        const bool prepared = terrain->prepare(*data);
        heights = {}; // the terrain keeps its own copy
        if (!prepared)
            OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "The terrain could not be prepared",
                        "FieldTerrain::prepare");
        // Without a render system the prepared heights are enough for ray queries, and loading is
        // never asked for.
        awaitingLoad = drawable;
    } catch (const Ogre::Exception& e) {
        giveUp("Failed To Prepare Terrain: " + e.getDescription());
    }
}

void FieldTerrain::giveUp(const std::string& why) {
    // With the terrain null and nothing pending, later calls do no work until load() is called
    // again.
    delete terrain;
    terrain = nullptr;
    awaitingLoad = false;
    failure_ = why;
    if (tell)
        tell(why);
}

void FieldTerrain::makeDrawable() {
    prepare();
    // False when there is no render system, when preparing failed and when the terrain is already
    // loaded, so repeated calls cost little.
    if (!awaitingLoad)
        return;
    awaitingLoad = false;
    try {
        terrain->load();
        // The first frame would be dark while derived data is still being computed.
        while (terrain->isDerivedDataUpdateInProgress()) {
            // Background results are only taken in when this thread processes the responses;
            // without this call the wait would not end.
            Ogre::Root::getSingleton().getWorkQueue()->processResponses();
            OGRE_THREAD_SLEEP(1);
        }
    } catch (const Ogre::Exception& e) {
        giveUp("Failed To Load Terrain: " + e.getDescription());
    }
}

void FieldTerrain::release() {
    // The terrain is deleted before the options it uses, and the pending import before the heights
    // it points into.
    delete terrain;
    terrain = nullptr;
    awaitingLoad = false;
    failure_.clear();
    pending.reset();
    heights.clear();
    delete options;
    options = nullptr;
}

std::pair<bool, Ogre::Vector3> FieldTerrain::rayIntersects(const Ogre::Ray& ray) {
    prepare();
    // The zero vector is only a filler here; callers must look at the flag first.
    if (!terrain)
        return {false, Ogre::Vector3::ZERO};
    return terrain->rayIntersects(ray);
}
