/*
 * Drawing is swapped between a batch's static geometry and its bunkers' own entities by switching
 * the entities' visibility flags. `members` holds each bunker's state by id and `batches` groups
 * the ids by mesh and region. Adding, removing and posing only mark a batch stale, shift it or
 * break it up; building is left to `rebuildDue`, which the owner has to keep calling with the
 * current time.
 */
#include "scene/BunkerBatches.h"

#include "model/FieldSpace.h"

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStaticGeometry.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace {

// How far apart two bunkers' steps may be and still be one step: the rounding
// of a move at the field's coordinates, far below what a pixel shows.
constexpr float sameStep = 0.01f;
// Far enough round a batch's bunkers that the engine keeps them in one region.
constexpr float regionMargin = 100;

// Zero flags match no viewport's visibility mask, so a hidden entity is not drawn though it stays
// attached to its node.
void setDrawn(Ogre::Entity& entity, bool drawn) {
    entity.setVisibilityFlags(drawn ? Ogre::MovableObject::getDefaultVisibilityFlags() : 0u);
}

} // namespace

// Only the geometry goes: entities a batch had hidden stay hidden.
BunkerBatches::~BunkerBatches() {
    for (const auto& [key, batch] : batches)
        if (batch.geometry)
            scene.destroyStaticGeometry(batch.geometry);
}

BunkerBatches::Key BunkerBatches::keyOf(const Ogre::SceneNode& node,
                                        const Ogre::Entity& entity) const {
    const Ogre::Vector3& at = node.getPosition();
    // Regions centred on the field's centre, so a small field is one region.
    const auto cell = [](float along, float centre) {
        // The half shifts the cells so that cell 0 straddles the centre: an offset of -90 or 89
        // gives 0, 90 gives 1 and -91 gives -1.
        return static_cast<int>(std::floor((along - centre) / regionSide + 0.5f));
    };
    return {entity.getMesh()->getName(), cell(at.x, fieldSpace::centreX),
            cell(at.z, fieldSpace::centreZ)};
}

// The newcomer starts loose while geometry already built goes on drawing the others until the
// rebuild. `changed` is left alone, so adding a bunker does not restart the quiet wait.
void BunkerBatches::added(BunkerId id, Ogre::SceneNode& node, Ogre::Entity& entity) {
    const Key key = keyOf(node, entity);
    members[id] =
        Member{&node, &entity, key, false, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY};
    Batch& batch = batches[key];
    batch.members.push_back(id);
    batch.stale = true;
}

void BunkerBatches::removed(BunkerId id) {
    const auto found = members.find(id);
    if (found == members.end())
        return;
    const Key key = found->second.key;
    Batch& batch = batches[key];
    // A batched bunker is baked into the geometry, so the whole batch comes apart; a loose one
    // leaves the geometry in use. `breakUp` reads the member's entry and sets flags on its entity,
    // so it must run before the entry is erased and while the entity still exists.
    if (found->second.batched)
        breakUp(batch);
    batch.changed = Clock::now();
    leave(id, key);
    members.erase(found);
}

// Edits the batch's list only: the member's own key is the caller's to change or erase, and a
// batch left empty stays in the map until `rebuildDue` drops it.
void BunkerBatches::leave(BunkerId id, const Key& key) {
    Batch& batch = batches[key];
    batch.members.erase(std::remove(batch.members.begin(), batch.members.end(), id),
                        batch.members.end());
    batch.stale = true;
}

void BunkerBatches::posed(const std::vector<BunkerId>& ids) {
    // Grouped by batch first, because `movedWhole` must see all the moved ids of a batch at once
    // to tell a shared step from a single bunker's move.
    std::map<Key, std::vector<BunkerId>> byBatch;
    for (BunkerId id : ids)
        if (const auto found = members.find(id); found != members.end())
            byBatch[found->second.key].push_back(id);
    const Clock::time_point now = Clock::now();
    for (const auto& [key, posedIds] : byBatch) {
        Batch& batch = batches[key];
        if (batch.geometry && movedWhole(batch, posedIds))
            continue;
        // The wait restarts even when only loose bunkers moved, but the geometry is broken up only
        // if it draws one of them.
        batch.changed = now;
        for (BunkerId id : posedIds)
            if (members.at(id).batched) {
                breakUp(batch);
                break;
            }
    }
}

// Succeeds only if every batched member was posed, kept its orientation and moved by the same
// step; loose members are ignored, as their entities follow their nodes anyway. The step is
// measured from where the batch draws the bunker now: built at x = 10 with `moved` at 5, a node
// now at 18 gives a step of 3, and `moved` becomes 8.
bool BunkerBatches::movedWhole(Batch& batch, const std::vector<BunkerId>& ids) {
    const std::unordered_set<BunkerId> posed(ids.begin(), ids.end());
    std::optional<Ogre::Vector3> step;
    for (BunkerId id : batch.members) {
        const Member& member = members.at(id);
        if (!member.batched)
            continue;
        if (!posed.count(id) || member.node->getOrientation() != member.orientation)
            return false;
        const Ogre::Vector3 by = member.node->getPosition() - (member.position + batch.moved);
        if (!step)
            step = by;
        else if (!by.positionEquals(*step, sameStep))
            return false;
    }
    if (!step)
        return false;
    batch.moved += *step;
    for (const auto& [index, region] : batch.geometry->getRegions())
        region->getParentSceneNode()->translate(*step);
    return true;
}

// Also valid for a batch without geometry, which it just marks stale and loose. `moved` is an
// offset of the destroyed geometry, so it must return to zero before the next build.
void BunkerBatches::breakUp(Batch& batch) {
    if (batch.geometry) {
        scene.destroyStaticGeometry(batch.geometry);
        batch.geometry = nullptr;
    }
    for (BunkerId id : batch.members)
        showLoose(members.at(id));
    batch.stale = true;
    batch.moved = Ogre::Vector3::ZERO;
}

void BunkerBatches::showLoose(Member& member) {
    member.batched = false;
    setDrawn(*member.entity, true);
}

std::optional<BunkerBatches::Clock::duration> BunkerBatches::rebuildDue(Clock::time_point now) {
    // Keys are gathered first because the later steps add and erase entries in `batches`.
    std::vector<Key> due;
    std::optional<Clock::duration> waiting;
    for (const auto& [key, batch] : batches) {
        if (!batch.stale)
            continue;
        // A batch changed 100 ms ago has 200 ms left and waits; at zero or less it is due. The
        // shortest remainder is what the caller gets back.
        if (const Clock::duration left = batch.changed + quiet - now;
            left > Clock::duration::zero())
            waiting = std::min(waiting.value_or(left), left);
        else
            due.push_back(key);
    }
    // Bunkers that moved to another region join that region's batch.
    std::vector<Key> joined;
    for (const Key& key : due) {
        Batch& batch = batches[key];
        breakUp(batch);
        // A copy, since `leave` erases from the list being walked.
        const std::vector<BunkerId> staying = batch.members;
        for (BunkerId id : staying) {
            Member& member = members.at(id);
            const Key current = keyOf(*member.node, *member.entity);
            if (current == key)
                continue;
            leave(id, key);
            member.key = current;
            batches[current].members.push_back(id);
            // The receiving batch is rebuilt in this same call, even if its own quiet wait is not
            // over.
            batches[current].stale = true;
            joined.push_back(current);
        }
    }
    due.insert(due.end(), joined.begin(), joined.end());
    for (const Key& key : due) {
        const auto found = batches.find(key);
        // A key can be listed twice, as due and as joined. The first visit builds the batch or
        // erases it, and this test skips the second.
        if (found == batches.end() || !found->second.stale)
            continue;
        if (found->second.members.empty()) {
            breakUp(found->second);
            batches.erase(found);
        } else {
            build(found->second);
        }
    }
    return waiting;
}

void BunkerBatches::build(Batch& batch) {
    breakUp(batch);
    Ogre::AxisAlignedBox around;
    for (BunkerId id : batch.members)
        around.merge(members.at(id).node->getPosition());
    // The box spans the nodes' positions only, so the margin must cover the models' extent.
    // Bunkers 120 apart along x give a side of 320, and the origin, the region's lower corner,
    // lies 160 before their centre.
    const Ogre::Vector3 side = around.getSize() + Ogre::Vector3(2 * regionMargin);
    // No bunker's name: picking and the export pass batches by.
    batch.geometry = scene.createStaticGeometry("Batch " + std::to_string(++made));
    batch.geometry->setRegionDimensions(side);
    batch.geometry->setOrigin(around.getCenter() - side / 2);
    // Shadow casting is set for the geometry as a whole, so the first member decides. The list
    // must not be empty, which `rebuildDue` checks before calling.
    batch.geometry->setCastShadows(members.at(batch.members.front()).entity->getCastShadows());
    batch.geometry->setVisibilityFlags(Ogre::MovableObject::getDefaultVisibilityFlags());
    for (BunkerId id : batch.members) {
        Member& member = members.at(id);
        // The pose kept here is what `movedWhole` later measures against.
        member.position = member.node->getPosition();
        member.orientation = member.node->getOrientation();
        batch.geometry->addEntity(member.entity, member.position, member.orientation,
                                  member.node->getScale());
    }
    // `addEntity` only queues; the geometry exists from here on, so the entities are hidden after
    // this call and not before.
    batch.geometry->build();
    for (BunkerId id : batch.members) {
        Member& member = members.at(id);
        member.batched = true;
        setDrawn(*member.entity, false);
    }
    batch.stale = false;
}

bool BunkerBatches::isBatched(BunkerId id) const {
    const auto found = members.find(id);
    return found != members.end() && found->second.batched;
}

// Counts batches that have geometry; a broken one waiting for its rebuild does not count.
std::size_t BunkerBatches::batchCount() const {
    std::size_t built = 0;
    for (const auto& [key, batch] : batches)
        built += batch.geometry != nullptr;
    return built;
}
