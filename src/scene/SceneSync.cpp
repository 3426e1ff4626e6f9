/*
 * Keeps one scene node and entity for each bunker of the document by answering the document's
 * signals, and emits `sceneChanged` after each batch of changes. `nodes` and `ids` map bunkers to
 * nodes and back and are changed together in `add` and `remove`; `placeholderIds` remembers
 * bunkers shown as a box because their model would not load. No node is made until `attach` has
 * given a scene, and `showAll` then fills it from the document.
 */
#include "scene/SceneSync.h"

#include "model/FieldSpace.h"
#include "scene/DetachChildren.h"
#include "scene/Placeholder.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace {

// Ids the layout does not hold are passed over silently.
template <class Act>
void forEachFound(const Layout& layout, const std::vector<BunkerId>& ids, const Act& act) {
    for (BunkerId id : ids)
        if (const Bunker* bunker = layout.find(id))
            act(*bunker);
}

} // namespace

// The id keeps the name unique, which the engine demands of the entities in a scene.
std::string bunkerEntityName(BunkerId id) {
    return "bunker_" + std::to_string(id);
}

std::string bunkerNodeName(BunkerId id) {
    return "node_" + bunkerEntityName(id);
}

// Qt drops these connections when either object is destroyed.
SceneSync::SceneSync(const LayoutDocument& document) : document(document) {
    connect(&document, &LayoutDocument::bunkersAdded, this, &SceneSync::bunkersAdded);
    connect(&document, &LayoutDocument::bunkersRemoved, this, &SceneSync::bunkersRemoved);
    connect(&document, &LayoutDocument::bunkersPosed, this, &SceneSync::bunkersPosed);
    connect(&document, &LayoutDocument::bunkersRemodelled, this, &SceneSync::bunkersRemodelled);
    connect(&document, &LayoutDocument::selectionChanged, this, &SceneSync::selectionChanged);
}

void SceneSync::attach(Ogre::SceneManager* manager) {
    scene = manager;
    forgetNodes();
}

// Bunkers that already have a node are skipped by `add`, so a repeated call adds only what is
// missing.
void SceneSync::showAll() {
    for (const Bunker& bunker : document.layout().bunkers())
        add(bunker);
    emit sceneChanged();
}

void SceneSync::bunkersAdded(const std::vector<BunkerId>& added) {
    forEachFound(document.layout(), added, [this](const Bunker& bunker) { add(bunker); });
    emit sceneChanged();
}

void SceneSync::bunkersRemoved(const std::vector<BunkerId>& removed) {
    if (scene) {
        // All leaving nodes come off the root in one pass first; otherwise destroying each in
        // `remove` would make the engine search the root's long child list for it.
        std::unordered_set<const Ogre::Node*> leaving;
        for (BunkerId id : removed)
            if (Ogre::SceneNode* node = nodeOf(id))
                leaving.insert(node);
        detachChildren(*scene->getRootSceneNode(), leaving);
    }
    for (BunkerId id : removed)
        remove(id);
    emit sceneChanged();
}

void SceneSync::bunkersPosed(const std::vector<BunkerId>& posed) {
    forEachFound(document.layout(), posed, [this](const Bunker& bunker) { pose(bunker); });
    emit sceneChanged();
}

void SceneSync::bunkersRemodelled(const std::vector<BunkerId>& remodelled) {
    forEachFound(document.layout(), remodelled, [this](const Bunker& bunker) { remodel(bunker); });
    emit sceneChanged();
}

Ogre::SceneNode* SceneSync::nodeOf(BunkerId id) const {
    const auto found = nodes.find(id);
    return found == nodes.end() ? nullptr : found->second;
}

std::optional<BunkerId> SceneSync::bunkerOf(const Ogre::SceneNode* node) const {
    const auto found = ids.find(node);
    if (found == ids.end())
        return std::nullopt;
    return found->second;
}

// This really loads the mesh rather than just looking for it, and a model that fails to load
// counts as one that cannot be shown.
bool SceneSync::canShow(const std::string& mesh) {
    if (mesh.empty())
        return false;
    try {
        Ogre::MeshManager::getSingleton().load(
            mesh, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    }
}

void SceneSync::add(const Bunker& bunker) {
    // Without a scene there is nothing to add to, and a second node for the same id would clash
    // with the first one's names.
    if (!scene || nodes.count(bunker.id))
        return;
    Ogre::Entity* entity = nullptr;
    try {
        entity = scene->createEntity(bunkerEntityName(bunker.id), bunker.mesh);
    } catch (const Ogre::Exception&) {
        // No loaded kit holds the model: the bunker stays, as a placeholder.
        entity = scene->createEntity(bunkerEntityName(bunker.id), placeholder::meshName(),
                                     Ogre::RGN_INTERNAL);
        placeholderIds.insert(bunker.id);
    }
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(
        bunkerNodeName(bunker.id), Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    node->attachObject(entity);
    constexpr float scale = fieldSpace::sceneScale;
    node->setScale(scale, scale, scale);
    // Both maps must be filled before the next two calls, which find the node through `nodeOf`.
    nodes[bunker.id] = node;
    ids[node] = bunker.id;
    pose(bunker);
    // A new node shows no selection box, so a selected bunker that was just remodelled gets its
    // box back here.
    markSelected(bunker.id, document.selection().count(bunker.id) > 0);
}

void SceneSync::remove(BunkerId id) {
    Ogre::SceneNode* node = nodeOf(id);
    if (!node)
        return;
    // The maps forget the node before it is destroyed, so no lookup can return a dangling pointer.
    nodes.erase(id);
    ids.erase(node);
    placeholderIds.erase(id);
    for (Ogre::MovableObject* object : node->getAttachedObjects())
        scene->destroyMovableObject(object);
    scene->destroySceneNode(node);
}

void SceneSync::pose(const Bunker& bunker) {
    if (Ogre::SceneNode* node = nodeOf(bunker.id)) {
        node->setPosition(bunker.position.x, bunker.position.y, bunker.position.z);
        // The engine's quaternion takes w first.
        node->setOrientation(bunker.orientation.w, bunker.orientation.x, bunker.orientation.y,
                             bunker.orientation.z);
    }
}

// Going through `add` again chooses afresh between model and placeholder. The bunker gets a new
// node, so a pointer from an earlier `nodeOf` is no longer valid.
void SceneSync::remodel(const Bunker& bunker) {
    remove(bunker.id);
    add(bunker);
}

void SceneSync::showFoundModels() {
    // Collected first because `remodel` changes `placeholderIds`, which must not happen while it
    // is being walked.
    std::vector<BunkerId> found;
    for (BunkerId id : placeholderIds)
        if (const Bunker* bunker = document.layout().find(id); bunker && canShow(bunker->mesh))
            found.push_back(id);
    for (BunkerId id : found)
        remodel(*document.layout().find(id));
    if (!found.empty())
        emit sceneChanged();
}

// Going from {1, 2} to {2, 3} clears the box of 1 and sets those of 2 and 3; setting 2 again
// changes nothing.
void SceneSync::selectionChanged(const Selection& before, const Selection& after) {
    for (BunkerId id : before)
        if (!after.count(id))
            markSelected(id, false);
    for (BunkerId id : after)
        markSelected(id, true);
    emit sceneChanged();
}

// An id without a node is ignored, as when a bunker in the old selection has since been removed.
void SceneSync::markSelected(BunkerId id, bool selected) {
    if (Ogre::SceneNode* node = nodeOf(id))
        node->showBoundingBox(selected);
}
