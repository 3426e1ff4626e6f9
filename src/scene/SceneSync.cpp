#include "scene/SceneSync.h"

#include "model/FieldSpace.h"
#include "scene/Placeholder.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

std::string bunkerEntityName(BunkerId id) {
    return "bunker_" + std::to_string(id);
}

std::string bunkerNodeName(BunkerId id) {
    return "node_" + bunkerEntityName(id);
}

void SceneSync::attach(Ogre::SceneManager* manager) {
    scene = manager;
    forgetNodes();
}

void SceneSync::showAll() {
    for (const Bunker& bunker : document.layout().bunkers())
        bunkerAdded(bunker);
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

void SceneSync::bunkerAdded(const Bunker& bunker) {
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
    nodes[bunker.id] = node;
    ids[node] = bunker.id;
    bunkerPosed(bunker);
    markSelected(bunker.id, document.selection().count(bunker.id) > 0);
}

void SceneSync::bunkerRemoved(BunkerId id) {
    Ogre::SceneNode* node = nodeOf(id);
    if (!node)
        return;
    nodes.erase(id);
    ids.erase(node);
    placeholderIds.erase(id);
    for (Ogre::MovableObject* object : node->getAttachedObjects())
        scene->destroyMovableObject(object);
    scene->destroySceneNode(node);
}

void SceneSync::bunkerPosed(const Bunker& bunker) {
    if (Ogre::SceneNode* node = nodeOf(bunker.id)) {
        node->setPosition(bunker.position.x, bunker.position.y, bunker.position.z);
        node->setOrientation(bunker.orientation.w, bunker.orientation.x, bunker.orientation.y,
                             bunker.orientation.z);
    }
}

void SceneSync::bunkerRemodelled(const Bunker& bunker) {
    bunkerRemoved(bunker.id);
    bunkerAdded(bunker);
}

void SceneSync::showFoundModels() {
    std::vector<BunkerId> found;
    for (BunkerId id : placeholderIds)
        if (const Bunker* bunker = document.layout().find(id); bunker && canShow(bunker->mesh))
            found.push_back(id);
    for (BunkerId id : found)
        bunkerRemodelled(*document.layout().find(id));
}

void SceneSync::selectionChanged(const Selection& before, const Selection& after) {
    for (BunkerId id : before)
        if (!after.count(id))
            markSelected(id, false);
    for (BunkerId id : after)
        markSelected(id, true);
}

void SceneSync::layoutReplaced() {
    if (onLayoutReplaced)
        onLayoutReplaced();
}

void SceneSync::markSelected(BunkerId id, bool selected) {
    if (Ogre::SceneNode* node = nodeOf(id))
        node->showBoundingBox(selected);
}
