/*
 * Finds what lies under a view point or inside a dragged rectangle. Bunkers come from engine
 * queries filtered by isBunkerEntity, and sceneSync turns their nodes into ids. Ground comes from
 * the terrain's own ray test, or from the plane y = 0 when the terrain reports a failure. These
 * lookups give nothing until the "Terrain" node exists; planePointAt makes no such check and needs
 * a camera.
 */
#include "view/SceneView.h"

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

bool SceneView::isSceneReady() const {
    return sceneManager && sceneManager->hasSceneNode("Terrain");
}

Ogre::SceneNode* SceneView::bunkerNodeAt(float x, float y) {
    // Ray queries read cached bounds: bring them up to date with what moved.
    sceneManager->_updateSceneGraph(camera);
    rayQuery->setRay(cursorRay(x, y));
    rayQuery->setQueryTypeMask(Ogre::SceneManager::ENTITY_TYPE_MASK);
    // Nearest first and with no limit on the count, so the first bunker met in the loop is the
    // nearest, even with other entities in front of it.
    rayQuery->setSortByDistance(true, 0);
    Ogre::SceneNode* found = nullptr;
    for (const Ogre::RaySceneQueryResultEntry& result : rayQuery->execute()) {
        if (!isBunkerEntity(result.movable))
            continue;
        found = result.movable->getParentSceneNode();
        break;
    }
    // The query is kept between calls, so its sorting is put back.
    rayQuery->setSortByDistance(false, 0);
    return found;
}

std::optional<BunkerId> SceneView::bunkerAt(ViewPoint at) {
    if (!isSceneReady())
        return std::nullopt;
    return sceneSync.bunkerOf(bunkerNodeAt(at.x, at.y));
}

std::vector<BunkerId> SceneView::bunkersInRect(ViewPoint a, ViewPoint b) {
    std::vector<BunkerId> found;
    if (!isSceneReady())
        return found;
    // The corners may come in any order, as a drag can run in any direction.
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    if (right - left <= 0 || bottom - top <= 0)
        return found;
    sceneManager->_updateSceneGraph(camera);
    Ogre::PlaneBoundedVolumeList volumes{
        camera->getCameraToViewportBoxVolume(left, top, right, bottom, true)};
    Ogre::PlaneBoundedVolumeListSceneQuery* query =
        sceneManager->createPlaneBoundedVolumeQuery(volumes, Ogre::SceneManager::ENTITY_TYPE_MASK);
    for (Ogre::MovableObject* object : query->execute().movables)
        if (isBunkerEntity(object))
            if (const auto id = sceneSync.bunkerOf(object->getParentSceneNode()))
                found.push_back(*id);
    // The scene manager owns the query until it is destroyed here; the result's list lives inside
    // it, so the ids are gathered first.
    sceneManager->destroyQuery(query);
    return found;
}

std::optional<Vec3> SceneView::groundPointAt(ViewPoint at) {
    if (!isSceneReady())
        return std::nullopt;
    // The terrain answers for itself, shown or hidden, whatever stands in front.
    const auto hit = fieldTerrain.rayIntersects(cursorRay(at.x, at.y));
    if (!fieldTerrain.failure().empty())
        return planePointAt(at); // without its terrain the ground is the field's plane
    // Written as "not below" so that a height that is not a number is refused too.
    if (!hit.first || !(hit.second.y < highestGround))
        return std::nullopt;
    return Vec3{hit.second.x, 0, hit.second.z};
}

std::optional<Vec3> SceneView::planePointAt(ViewPoint at) {
    const auto ground = groundPlanePointAt(at.x, at.y);
    if (!ground)
        return std::nullopt;
    return Vec3{ground->x, ground->y, ground->z};
}
