/*
 * Turns cursor positions into bunkers or ground points, and places new bunkers. A click runs a ray
 * query and a rectangle runs a volume query; both filter the entities by name and translate scene
 * nodes to ids through sceneSync. Placing goes through the document instead of creating scene
 * objects here.
 */
#include "view/EditorApp.h"

#include "kits/KitShelf.h"
#include "shell/AppPaths.h"
#include "view/BunkerNames.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSceneQuery.h>

#include <algorithm>

namespace {
// Ground this high or higher is no place for a bunker.
constexpr float highestGround = 1.5f;

bool isBunkerEntity(const Ogre::MovableObject* object) {
    return object && object->getMovableType() == "Entity" && isBunkerName(object->getName());
}
} // namespace

bool EditorApp::isSceneReady() const {
    return sceneManager && sceneManager->hasSceneNode("Terrain");
}

// Needs a ready scene, which bunkerAt checks first; gives null when the ray meets no bunker.
Ogre::SceneNode* EditorApp::bunkerNodeAt(float x, float y) {
    // Ray queries read cached bounds: bring them up to date with what moved.
    sceneManager->_updateSceneGraph(camera);
    rayQuery->setRay(cursorRay(x, y));
    rayQuery->setQueryTypeMask(Ogre::SceneManager::ENTITY_TYPE_MASK);
    // Nearest first, with 0 for no limit on results: the first bunker met is the front one, and
    // other entities before it are passed over.
    rayQuery->setSortByDistance(true, 0);
    Ogre::SceneNode* found = nullptr;
    for (const Ogre::RaySceneQueryResultEntry& result : rayQuery->execute()) {
        if (!isBunkerEntity(result.movable))
            continue;
        found = result.movable->getParentSceneNode();
        break;
    }
    // The query object is a member that outlives this call, so sorting is switched off again for
    // its next use.
    rayQuery->setSortByDistance(false, 0);
    return found;
}

std::optional<BunkerId> EditorApp::bunkerAt(float x, float y) {
    if (!isSceneReady())
        return std::nullopt;
    return sceneSync.bunkerOf(bunkerNodeAt(x, y));
}

std::vector<BunkerId> EditorApp::bunkersInRect(float x0, float y0, float x1, float y1) {
    std::vector<BunkerId> found;
    if (!isSceneReady())
        return found;
    // The corners may come in any order: x from 0.6 to 0.2 gives left 0.2 and right 0.6.
    const float left = std::min(x0, x1), right = std::max(x0, x1);
    const float top = std::min(y0, y1), bottom = std::max(y0, y1);
    // A rectangle without width or height encloses no volume, so it selects nothing.
    if (right - left <= 0 || bottom - top <= 0)
        return found;
    sceneManager->_updateSceneGraph(camera);
    Ogre::PlaneBoundedVolumeList volumes{
        camera->getCameraToViewportBoxVolume(left, top, right, bottom, true)};
    Ogre::PlaneBoundedVolumeListSceneQuery* query = sceneManager->createPlaneBoundedVolumeQuery(
        volumes, Ogre::SceneManager::ENTITY_TYPE_MASK);
    for (Ogre::MovableObject* object : query->execute().movables)
        if (isBunkerEntity(object))
            if (const auto id = sceneSync.bunkerOf(object->getParentSceneNode()))
                found.push_back(*id);
    // The results belong to the query, so it is destroyed only after the loop has read them; the
    // scene manager that made it must free it.
    sceneManager->destroyQuery(query);
    return found;
}

bool EditorApp::groundPointAt(float x, float y, Ogre::Vector3& point) {
    // The terrain answers for itself, shown or hidden, whatever stands in front.
    const auto hit = fieldTerrain.rayIntersects(cursorRay(x, y));
    if (!hit.first || !(hit.second.y < highestGround))
        return false;
    // The terrain's height is dropped: a hit at height 1.2 gives a point at 0.
    point = Ogre::Vector3(hit.second.x, 0, hit.second.z);
    return true;
}

void EditorApp::createBunkerAt(float x, float y) {
    if (!isSceneReady())
        return;
    const KitItem* item = kits ? kits->chosenItem() : nullptr;
    if (!item)
        return;
    if (reselectAt(x, y))
        return;
    Ogre::Vector3 ground;
    // A model no mounted kit provides makes no bunker.
    if (!groundPointAt(x, y, ground) || !SceneSync::canShow(item->modelName)) {
        redrawIfEnabled();
        return;
    }
    document.place(item->modelName,
                   BunkerPose{snappedGroundPoint({ground.x, ground.y, ground.z}), {}}, gesture);
    // Relies on place leaving a selection that is not empty, since begin() is dereferenced
    // unchecked.
    anchor = *document.selection().begin();
    redrawIfEnabled();
}
