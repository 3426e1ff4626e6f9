#include "view/EditorApp.h"

#include "kits/FieldKit.h"
#include "shell/ShellState.h"
#include "view/BunkerNames.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSceneQuery.h>

namespace {
// Ground this high or higher is no place for a bunker.
constexpr float highestGround = 1.5f;
} // namespace

Ogre::Ray EditorApp::cursorRay(float x, float y) const {
    return camera->getCameraToViewportRay(x, y);
}

bool EditorApp::isSceneReady() const {
    return sceneManager && sceneManager->hasSceneNode("Terrain");
}

Ogre::SceneNode* EditorApp::bunkerNodeAt(float x, float y) {
    // Ray queries read cached bounds: bring them up to date with what moved.
    sceneManager->_updateSceneGraph(camera);
    rayQuery->setRay(cursorRay(x, y));
    rayQuery->setQueryTypeMask(Ogre::SceneManager::ENTITY_TYPE_MASK);
    rayQuery->setSortByDistance(true, 0);
    Ogre::SceneNode* found = nullptr;
    for (const Ogre::RaySceneQueryResultEntry& result : rayQuery->execute()) {
        Ogre::MovableObject* object = result.movable;
        if (!object || object->getMovableType() != "Entity" || !isBunkerName(object->getName()))
            continue;
        found = object->getParentSceneNode();
        break;
    }
    rayQuery->setSortByDistance(false, 0);
    return found;
}

bool EditorApp::groundPointAt(float x, float y, Ogre::Vector3& point) {
    // The terrain answers for itself, shown or hidden, whatever stands in front.
    const auto hit = fieldTerrain.rayIntersects(cursorRay(x, y));
    if (!hit.first || !(hit.second.y < highestGround))
        return false;
    point = Ogre::Vector3(hit.second.x, 0, hit.second.z);
    return true;
}

std::string EditorApp::takeBunkerName() {
    return "bunker_" + std::to_string(bunkerCounter++);
}

void EditorApp::createBunkerAt(float x, float y) {
    if (!isSceneReady())
        return;
    const KitItem* item = fieldKit.item(currentKitItem);
    if (!item)
        return;
    if (reselectAt(x, y))
        return;
    Ogre::Vector3 ground;
    if (!groundPointAt(x, y, ground)) {
        redrawIfEnabled();
        return;
    }
    try {
        createBunker(item->modelName, ground, Ogre::Quaternion::IDENTITY);
    } catch (const Ogre::Exception&) {
        // A model no mounted kit provides: no bunker; the number stays taken.
        return;
    }
    selectNone();
    selectAt(x, y);
    redrawIfEnabled();
}
