/*
 * Moves the camera for the wheel and the dragging hand. Both zoomAt and panView cast rays through
 * view points onto the plane y = 0 to find the ground that should stay under the cursor, except
 * where the view steps or orbits instead. Each then moves the camera's node in the way the current
 * view calls for, clamps its position and asks for a frame. A drag that finds no ground is handed
 * to moveCamera.
 */
#include "view/SceneView.h"

#include "view/CameraRig.h"

#include <OgreCamera.h>
#include <OgrePlane.h>
#include <OgreViewport.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace cameraRig;

// One wheel notch brings the camera this share of the way closer.
constexpr float notchScale = 0.8f;
constexpr float firstPersonStep = 10;
constexpr float closestOrbit = minimumOrbitDistance;
constexpr float farthestOrbit = 1200;
// Ground farther away than this (near the horizon) is no hold for the hand.
constexpr float farthestHold = 3000;
// Without a hold, a step moves the camera as a key press does, at most this far.
constexpr float handStepLimit = 12.5f;

// One step gives 0.8, two give 0.64 and minus one gives 1.25, so equal steps in and out cancel, as
// long as no limit is met.
float notchFactor(float steps) {
    return std::pow(notchScale, steps);
}

} // namespace

Ogre::Ray SceneView::cursorRay(float x, float y) const {
    return camera->getCameraToViewportRay(x, y);
}

std::optional<Ogre::Vector3> SceneView::groundPlanePointAt(float x, float y) const {
    const Ogre::Ray ray = cursorRay(x, y);
    const auto hit = ray.intersects(Ogre::Plane(Ogre::Vector3::UNIT_Y, 0));
    // A ray that runs level or upwards has no hit; the limit is measured along the ray, not over
    // the ground.
    if (!hit.first || hit.second > farthestHold)
        return std::nullopt;
    return ray.getPoint(hit.second);
}

void SceneView::zoomAt(float x, float y, float steps) {
    if (!camera || steps == 0)
        return;
    Ogre::SceneNode* node = cameraNode();
    const Ogre::Vector3 position = node->getPosition();
    switch (cameraView) {
    case CameraView::Top: {
        // Along the ray through the cursor: the point there stays there.
        const std::optional<Ogre::Vector3> target = groundPlanePointAt(x, y);
        if (!target)
            break;
        float share = 1 - notchFactor(steps);
        const float height = position.y + (target->y - position.y) * share;
        const float bounded =
            std::clamp(height, lowestZoomHeight, std::max(highestZoomHeight, fittedTopHeight()));
        // The share is worked out again from the bounded height, so the camera stops at the limit
        // while still on the cursor's ray. From height 100, one step wants 80 with a share of 0.2;
        // a limit of 90 would make the share 0.1.
        if (height != bounded)
            share = (bounded - position.y) / (target->y - position.y);
        node->setPosition(position + (*target - position) * share);
        break;
    }
    case CameraView::FirstPerson: {
        Ogre::Vector3 forward = node->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
        forward.y = 0;
        // normalise returns the length before scaling: looking straight up or down leaves no level
        // direction, and no step is taken.
        if (forward.normalise() > 0)
            node->translate(forward * firstPersonStep * steps, Ogre::Node::TS_WORLD);
        break;
    }
    case CameraView::Perspective: {
        const Ogre::Vector3 target =
            sceneManager->getSceneNode(trackedNodeName)->_getDerivedPosition() + trackingOffset;
        Ogre::Vector3 away = position - target;
        const float distance = away.normalise();
        const float wanted =
            std::clamp(distance * notchFactor(steps), closestOrbit, farthestOrbit);
        const Ogre::Vector3 moved = target + away * wanted;
        // A move that ends too close to the centre is dropped whole, not shortened.
        if (groundDistanceToCentre(moved) >= minimumOrbitDistance)
            node->setPosition(moved);
        break;
    }
    case CameraView::Plan: {
        const float height = camera->getOrthoWindowHeight();
        const float wanted = std::clamp(height * notchFactor(steps), smallestPlanHeight,
                                        std::max(largestPlanHeight, fittedPlanHeight()));
        // The ground under the cursor keeps its place on the screen.
        if (const std::optional<Ogre::Vector3> held = groundPlanePointAt(x, y)) {
            // Distances from the held point shrink as the window does: with the hold at x = 30,
            // the camera at x = 10 and a share of 0.8, the camera goes to x = 14.
            const float share = wanted / height;
            node->setPosition(held->x + (position.x - held->x) * share, position.y,
                              held->z + (position.z - held->z) * share);
        }
        // Set only after the hold is found, because the cursor's ray depends on the window's size.
        camera->setOrthoWindowHeight(wanted);
        break;
    }
    }
    clampCameraPosition();
    requestFrame();
}

void SceneView::panView(ViewPoint fromPoint, ViewPoint toPoint) {
    const float fromX = fromPoint.x, fromY = fromPoint.y, toX = toPoint.x, toY = toPoint.y;
    if (!camera)
        return;
    const std::optional<Ogre::Vector3> from = groundPlanePointAt(fromX, fromY);
    const std::optional<Ogre::Vector3> to = groundPlanePointAt(toX, toY);
    if (!from || !to) {
        // Above the horizon: the view follows the hand without a hold on the ground.
        const Ogre::Viewport* viewport = camera->getViewport();
        // View points are shares of the view, so they are multiplied by its size in pixels, or by
        // 1000 when there is no viewport.
        const float width = viewport ? static_cast<float>(viewport->getActualWidth()) : 1000;
        const float height = viewport ? static_cast<float>(viewport->getActualHeight()) : 1000;
        moveCamera(std::clamp((fromX - toX) * width, -handStepLimit, handStepLimit),
                   std::clamp((fromY - toY) * height, -handStepLimit, handStepLimit), 0);
        return;
    }
    // The camera moves against the hand: dragging from ground x = 5 to x = 8 shifts it by -3,
    // which brings the ground at 5 under the cursor.
    const Ogre::Vector3 shift(from->x - to->x, 0, from->z - to->z);
    if (cameraView == CameraView::Perspective) {
        moveAroundCentre(cameraNode(), shift, Ogre::Node::TS_WORLD);
        faceTrackedTarget();
    } else {
        cameraNode()->translate(shift, Ogre::Node::TS_WORLD);
    }
    clampCameraPosition();
    requestFrame();
}
