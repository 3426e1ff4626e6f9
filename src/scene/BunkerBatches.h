#pragma once

#include "model/Layout.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

namespace Ogre {
class Entity;
class SceneManager;
class SceneNode;
class StaticGeometry;
} // namespace Ogre

// Draws the bunkers of one model in one region of the field as one batch of
// the engine's static geometry, so a thousand bunkers cost a few draw calls.
// Each bunker keeps its node and entity (picking, names, export read them); an
// entity is drawn only while its bunker is loose: added or changed since its
// batch was built. A batch a change broke is hidden and its bunkers drawn
// loose until it is rebuilt, once its region has been quiet a moment, so a
// gesture never waits for a rebuild. A batch all of whose bunkers moved by one
// step (a drag of a selection) moves whole instead.
class BunkerBatches {
public:
    using Clock = std::chrono::steady_clock;
    // How long a broken batch waits for the changes to its region to stop.
    static constexpr std::chrono::milliseconds quiet{300};
    // A region's side in scene lengths: thirty yards.
    static constexpr float regionSide = 180;

    explicit BunkerBatches(Ogre::SceneManager& scene) : scene(scene) {}
    // Destroys the batches: before the scene's nodes go.
    ~BunkerBatches();
    BunkerBatches(const BunkerBatches&) = delete;
    BunkerBatches& operator=(const BunkerBatches&) = delete;

    void added(BunkerId id, Ogre::SceneNode& node, Ogre::Entity& entity);
    void removed(BunkerId id);
    // The bunkers' nodes were posed anew.
    void posed(const std::vector<BunkerId>& ids);

    // Builds the batches that are due; how long until the first of those
    // still waiting for quiet is due, if any waits.
    std::optional<Clock::duration> rebuildDue(Clock::time_point now);
    // Whether a bunker is drawn by its batch rather than its entity.
    bool isBatched(BunkerId id) const;
    std::size_t batchCount() const;

private:
    // The model and the region's column and row.
    using Key = std::tuple<std::string, int, int>;
    struct Member {
        Ogre::SceneNode* node;
        Ogre::Entity* entity;
        Key key;
        // Where the batch drew it: set while batched.
        bool batched = false;
        Ogre::Vector3 position;
        Ogre::Quaternion orientation;
    };
    struct Batch {
        std::vector<BunkerId> members;
        Ogre::StaticGeometry* geometry = nullptr;
        // Members not in the geometry, or the geometry out of date.
        bool stale = true;
        Clock::time_point changed;
        Ogre::Vector3 moved = Ogre::Vector3::ZERO;
    };

    Key keyOf(const Ogre::SceneNode& node, const Ogre::Entity& entity) const;
    void breakUp(Batch& batch);
    bool movedWhole(Batch& batch, const std::vector<BunkerId>& ids);
    void build(Batch& batch);
    void leave(BunkerId id, const Key& key);
    void showLoose(Member& member);

    Ogre::SceneManager& scene;
    std::unordered_map<BunkerId, Member> members;
    std::map<Key, Batch> batches;
    unsigned long made = 0;
};
