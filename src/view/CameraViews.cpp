#include "view/EditorApp.h"

#include "model/FieldSpace.h"
#include "shell/ShellState.h"
#include "view/FieldDimensions.h"

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace {

const Ogre::Vector3 fieldCentre(fieldSpace::centreX, 0, fieldSpace::centreZ);
const Ogre::Vector3 trackingOffset(0, 9.6f, 0);
constexpr float minimumOrbitDistance = 50;

float groundDistanceToCentre(const Ogre::Vector3& position) {
    return Ogre::Vector3(position.x - fieldCentre.x, 0, position.z - fieldCentre.z).length();
}

// Perspective: a move in the camera's frame that would end closer than 50 to
// the field centre is undone whole.
void moveAroundCentre(Ogre::SceneNode* node, const Ogre::Vector3& delta) {
    const Ogre::Vector3 position = node->getPosition();
    const Ogre::Quaternion orientation = node->getOrientation();
    node->translate(delta, Ogre::Node::TS_LOCAL);
    if (groundDistanceToCentre(node->getPosition()) < minimumOrbitDistance) {
        node->setPosition(position);
        node->setOrientation(orientation);
    }
}

// Centre + 0.3 × 20 × (L + 10): the integer (L + 10) × 20 times the single-precision 0.3.
float firstPersonX() {
    const std::uint32_t steps = (fieldDimensions.fieldLength + 10) * 20;
    return fieldSpace::sceneScale * static_cast<float>(steps) + fieldSpace::centreX;
}

} // namespace

Ogre::SceneNode* EditorApp::cameraNode() const {
    return camera->getParentSceneNode();
}

Ogre::Vector3 EditorApp::cameraPosition() const {
    return cameraNode()->getPosition();
}

Ogre::Quaternion EditorApp::cameraOrientation() const {
    return cameraNode()->getOrientation();
}

void EditorApp::stopAutoTracking() {
    cameraNode()->setAutoTracking(false);
}

void EditorApp::faceTrackedTarget() {
    // The engine tracks only while it renders; the view must face its target
    // after every change, drawn or not.
    if (cameraNode()->getAutoTrackTarget())
        cameraNode()->_autoTrack();
}

void EditorApp::applyTopView() {
    stopAutoTracking();
    cameraNode()->setPosition(fieldCentre.x + 1, 420.00003f, fieldCentre.z);
    cameraNode()->lookAt(Ogre::Vector3(fieldCentre.x, 1, fieldCentre.z), Ogre::Node::TS_WORLD);
}

void EditorApp::applyFirstPersonView() {
    stopAutoTracking();
    cameraNode()->setPosition(firstPersonX(), 9, fieldCentre.z);
    cameraNode()->lookAt(Ogre::Vector3(fieldCentre.x, 9, fieldCentre.z), Ogre::Node::TS_WORLD);
    clampCameraPosition();
}

void EditorApp::applyPerspectiveView() {
    stopAutoTracking();
    cameraNode()->setPosition(firstPersonX(), 120.00001f, fieldCentre.z);
    cameraNode()->lookAt(Ogre::Vector3(fieldCentre.x, 1, fieldCentre.z), Ogre::Node::TS_WORLD);
    cameraNode()->setAutoTracking(true, sceneManager->getSceneNode("50yrdline_node"),
                                  Ogre::Vector3::NEGATIVE_UNIT_Z, trackingOffset);
    clampCameraPosition();
}

void EditorApp::applyDefaultPose(std::int32_t mode) {
    switch (mode) {
    case 0:
        applyTopView();
        break;
    case 1:
        applyFirstPersonView();
        break;
    case 2:
        applyPerspectiveView();
        break;
    default:
        break;
    }
}

void EditorApp::storeView() {
    if (cameraViewMode < 0 || cameraViewMode > 2)
        return;
    storedViews[cameraViewMode] = {cameraPosition(), cameraOrientation()};
}

void EditorApp::restoreView() {
    if (cameraViewMode >= 0 && cameraViewMode <= 2) {
        applyDefaultPose(cameraViewMode);
        const CameraPose& stored = storedViews[cameraViewMode];
        if (stored.position != Ogre::Vector3::ZERO) {
            cameraNode()->setPosition(stored.position);
            cameraNode()->setOrientation(stored.orientation);
        }
        faceTrackedTarget();
    }
    redrawIfEnabled();
}

void EditorApp::resetView() {
    applyDefaultPose(cameraViewMode);
    faceTrackedTarget();
    storeView();
    redrawIfEnabled();
}

void EditorApp::clampCameraPosition() {
    Ogre::Vector3 p = cameraPosition();
    p.x = Ogre::Math::Clamp(p.x, 750.0f, 1750.0f);
    p.y = Ogre::Math::Clamp(p.y, 6.0f, 1000.0f);
    p.z = Ogre::Math::Clamp(p.z, 750.0f, 1750.0f);
    cameraNode()->setPosition(p);
    faceTrackedTarget();
}

void EditorApp::moveCamera(float dx, float dy, float dz) {
    Ogre::SceneNode* node = cameraNode();
    switch (cameraViewMode) {
    case 0:
        node->translate(Ogre::Vector3(dx, 0, dy), Ogre::Node::TS_LOCAL);
        break;
    case 1: {
        node->translate(Ogre::Vector3(dx, dz, dy), Ogre::Node::TS_LOCAL);
        Ogre::Vector3 p = node->getPosition();
        if (p.y > 18)
            node->setPosition(p.x, 18, p.z);
        break;
    }
    case 2:
        moveAroundCentre(node, Ogre::Vector3(dx, 0, dy));
        faceTrackedTarget();
        break;
    default:
        break;
    }
    clampCameraPosition();
    redrawIfEnabled();
}

void EditorApp::rotateCamera(float dx, float dy) {
    Ogre::SceneNode* node = cameraNode();
    switch (cameraViewMode) {
    case 0:
    case 1: {
        const float perPixel = cameraViewMode == 0 ? -0.001f : -0.005f;
        node->rotate(Ogre::Quaternion(Ogre::Radian(dx * perPixel), Ogre::Vector3::UNIT_Y),
                     Ogre::Node::TS_PARENT);
        break;
    }
    case 2:
        moveAroundCentre(node, Ogre::Vector3(dx, dy, 0));
        faceTrackedTarget();
        break;
    default:
        break;
    }
    clampCameraPosition();
    redrawIfEnabled();
}
