/*
 * Poses the one camera for the four views and moves it within their limits. `switchView` files the
 * current pose in `storedViews`, applies the new view's default and lays that view's stored pose
 * over it; a stored position of zero means the view has none yet. The default poses are fitted to
 * `sceneDimensions`, and Perspective also tracks the 50-yard line's node, so the base scene must
 * exist first. Moves and turns end in `clampCameraPosition`, which also turns a tracking camera
 * back to its target.
 */
#include "view/SceneView.h"

#include "model/FieldSpace.h"
#include "model/Lane.h"
#include "view/CameraRig.h"

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace cameraRig;

// The Plan view looks down from above everything; its zoom is the ortho window.
constexpr float planCameraHeight = 500;
constexpr float planMargin = 1.1f;

// Centre + 0.3 × the unit's scale × (L + 10): in yards the integer (L + 10) × 20 times
// the single-precision 0.3, as it always stood; in feet as far in feet.
float perspectiveX(const FieldDimensions& d) {
    // A field length of 50 at a unit scale of 20 gives 1200 steps, so at a scene scale of 0.3 the
    // camera stands 360 from the centre.
    const float steps = static_cast<float>(d.fieldLength + 10) * d.unitScale;
    return fieldSpace::sceneScale * steps + fieldSpace::centreX;
}

} // namespace

// The camera must already hang on a node: the functions here use the result unchecked.
Ogre::SceneNode* SceneView::cameraNode() const {
    return camera->getParentSceneNode();
}

Ogre::Vector3 SceneView::cameraPosition() const {
    return cameraNode()->getPosition();
}

Ogre::Quaternion SceneView::cameraOrientation() const {
    return cameraNode()->getOrientation();
}

void SceneView::stopAutoTracking() {
    cameraNode()->setAutoTracking(false);
}

// Does nothing once `stopAutoTracking` has run, as Ogre then holds no target.
void SceneView::faceTrackedTarget() {
    // The engine tracks only while it renders; the view must face its target
    // after every change, drawn or not.
    if (cameraNode()->getAutoTrackTarget())
        cameraNode()->_autoTrack();
}

float cameraRig::groundDistanceToCentre(const Ogre::Vector3& position) {
    // Height is left out: a camera 40 to the side and 300 up counts as 40 away, inside the least
    // orbit distance of 50.
    return Ogre::Vector3(position.x - fieldCentre.x, 0, position.z - fieldCentre.z).length();
}

void cameraRig::moveAroundCentre(Ogre::SceneNode* node, const Ogre::Vector3& delta,
                                 Ogre::Node::TransformSpace space) {
    // Kept for the undo, because a move along the node's own axes shows where it ends only once
    // made.
    const Ogre::Vector3 position = node->getPosition();
    const Ogre::Quaternion orientation = node->getOrientation();
    node->translate(delta, space);
    if (groundDistanceToCentre(node->getPosition()) < minimumOrbitDistance) {
        node->setPosition(position);
        node->setOrientation(orientation);
    }
}

void SceneView::applyTopView() {
    // Comes before the new pose, since a target still tracked would turn the camera away from it
    // at the next frame.
    stopAutoTracking();
    // A hair off the vertical: straight down, looking would have no up.
    cameraNode()->setPosition(fieldCentre.x + 1, fittedTopHeight(), fieldCentre.z);
    cameraNode()->lookAt(Ogre::Vector3(fieldCentre.x, 1, fieldCentre.z), Ogre::Node::TS_WORLD);
}

void SceneView::applyFirstPersonView() {
    stopAutoTracking();
    // On the near back line, in the middle of it, down the field.
    const float backLine = fieldCentre.x + static_cast<float>(sceneDimensions.fieldLength / 2.0 *
                                                              sceneLengthOfUnit(sceneDimensions));
    const float eye = eyeHeightInScene(lanes.stance());
    cameraNode()->setPosition(backLine, eye, fieldCentre.z);
    // The target is at eye height, so the gaze is level.
    cameraNode()->lookAt(Ogre::Vector3(fieldCentre.x, eye, fieldCentre.z), Ogre::Node::TS_WORLD);
    clampCameraPosition();
}

void SceneView::eyeHeightFollowsStance() {
    const float eye = eyeHeightInScene(lanes.stance());
    CameraPose& stored = storedViews[indexOf(CameraView::FirstPerson)];
    // When First Person is not showing, its stored pose is changed instead, or `restoreView` would
    // bring back the old height. With no pose stored, `applyFirstPersonView` reads the stance
    // itself.
    if (camera && cameraView == CameraView::FirstPerson) {
        const Ogre::Vector3 at = cameraPosition();
        cameraNode()->setPosition(at.x, eye, at.z);
        requestFrame();
    } else if (stored.position != Ogre::Vector3::ZERO) {
        stored.position.y = eye;
    }
}

void SceneView::applyPerspectiveView() {
    stopAutoTracking();
    cameraNode()->setPosition(perspectiveX(sceneDimensions), 120.00001f, fieldCentre.z);
    cameraNode()->lookAt(Ogre::Vector3(fieldCentre.x, 1, fieldCentre.z), Ogre::Node::TS_WORLD);
    // Ogre throws if the tracked node does not exist. The clamp below then turns the camera to
    // this target, a little above the line, in place of the `lookAt` point.
    cameraNode()->setAutoTracking(true, sceneManager->getSceneNode(trackedNodeName),
                                  Ogre::Vector3::NEGATIVE_UNIT_Z, trackingOffset);
    clampCameraPosition();
}

void SceneView::applyPlanView() {
    stopAutoTracking();
    cameraNode()->setPosition(fieldCentre.x, planCameraHeight, fieldCentre.z);
    // Straight down, the far end of the field up the screen as in the Top view.
    cameraNode()->setOrientation(Ogre::Quaternion(
        Ogre::Vector3::NEGATIVE_UNIT_Z, Ogre::Vector3::NEGATIVE_UNIT_X, Ogre::Vector3::UNIT_Y));
    camera->setOrthoWindowHeight(fittedPlanHeight());
}

float SceneView::fittedPlanHeight() const {
    // Down the screen runs the field's length, across it its width.
    const double unit = sceneLengthOfUnit(sceneDimensions);
    const auto length = static_cast<float>(unit * sceneDimensions.fieldLength);
    const auto width = static_cast<float>(unit * sceneDimensions.fieldWidth);
    const float aspect = camera->getAspectRatio() > 0 ? camera->getAspectRatio() : 1;
    // The width over the aspect is the height needed to show that width: length 300 and width 240
    // at aspect 1.5 give max(300, 160) * 1.1 = 330.
    const float height = std::max(length, width / aspect) * planMargin;
    // An empty field or a broken number falls back to a usable height, so the ortho window is not
    // set to zero.
    return height > 0 && std::isfinite(height) ? height : largestPlanHeight;
}

float SceneView::fittedTopHeight() const {
    // Looking down from h, the view's height spans 2 h tan(fovY / 2) of ground.
    const float halfAngle = camera->getFOVy().valueRadians() / 2;
    // 330 of ground in a 45 degree view needs a height of about 398.
    return std::max(fittedPlanHeight() / (2 * std::tan(halfAngle)), lowestZoomHeight);
}

void SceneView::useProjectionOf(CameraView view) {
    camera->setProjectionType(view == CameraView::Plan ? Ogre::PT_ORTHOGRAPHIC
                                                       : Ogre::PT_PERSPECTIVE);
}

void SceneView::applyDefaultPose(CameraView view) {
    useProjectionOf(view);
    switch (view) {
    case CameraView::Top:
        applyTopView();
        break;
    case CameraView::FirstPerson:
        applyFirstPersonView();
        break;
    case CameraView::Perspective:
        applyPerspectiveView();
        break;
    case CameraView::Plan:
        applyPlanView();
        break;
    }
}

void SceneView::switchView(CameraView view) {
    // Must come before `cameraView` changes, as the pose is filed under the current view.
    storeView();
    cameraView = view;
    restoreView();
}

void SceneView::storeView() {
    // Zero tells `restoreView` that there is no zoom to bring back.
    const float planHeight = cameraView == CameraView::Plan ? camera->getOrthoWindowHeight() : 0;
    storedViews[indexOf(cameraView)] = {cameraPosition(), cameraOrientation(), planHeight};
}

void SceneView::restoreView() {
    // Needed even when a stored pose follows: projection and tracking are set here and are not
    // part of the pose.
    applyDefaultPose(cameraView);
    const CameraPose& stored = storedViews[indexOf(cameraView)];
    if (stored.position != Ogre::Vector3::ZERO) {
        cameraNode()->setPosition(stored.position);
        cameraNode()->setOrientation(stored.orientation);
        if (stored.planHeight > 0)
            camera->setOrthoWindowHeight(stored.planHeight);
    }
    faceTrackedTarget();
    requestFrame();
}

void SceneView::resetView() {
    applyDefaultPose(cameraView);
    faceTrackedTarget();
    // Replaces the stored pose, or a later `restoreView` without a switch would undo the reset.
    storeView();
    requestFrame();
}

void SceneView::clampCameraPosition() {
    Ogre::Vector3 p = cameraPosition();
    p.x = Ogre::Math::Clamp(p.x, 750.0f, 1750.0f);
    // No lower than the lowest eyes, a prone player's.
    p.y = Ogre::Math::Clamp(p.y, eyeHeightInScene(Stance::Prone),
                            std::max(highestZoomHeight, fittedTopHeight()));
    p.z = Ogre::Math::Clamp(p.z, 750.0f, 1750.0f);
    // Moving the camera changes its angle to a tracked target, so it faces that again afterwards.
    cameraNode()->setPosition(p);
    faceTrackedTarget();
}

void SceneView::moveCamera(float dx, float dy, float dz) {
    Ogre::SceneNode* node = cameraNode();
    switch (cameraView) {
    case CameraView::Top:
    case CameraView::Plan:
        // The camera looks down, so its own z axis points up: `dy` changes the height and `dx`
        // slides it across the screen.
        node->translate(Ogre::Vector3(dx, 0, dy), Ogre::Node::TS_LOCAL);
        break;
    case CameraView::FirstPerson: {
        node->translate(Ogre::Vector3(dx, dz, dy), Ogre::Node::TS_LOCAL);
        Ogre::Vector3 p = node->getPosition();
        // Keeps this view near the ground; the clamp below would allow at least
        // `highestZoomHeight`.
        if (p.y > 18)
            node->setPosition(p.x, 18, p.z);
        break;
    }
    case CameraView::Perspective:
        // A sideways step followed by facing the target makes an orbit that widens slightly: 30
        // sideways from 400 away ends about 401 away.
        moveAroundCentre(node, Ogre::Vector3(dx, 0, dy));
        faceTrackedTarget();
        break;
    }
    clampCameraPosition();
    requestFrame();
}

void SceneView::rotateCamera(float dx, float dy) {
    Ogre::SceneNode* node = cameraNode();
    switch (cameraView) {
    case CameraView::Top:
    case CameraView::Plan:
    case CameraView::FirstPerson: {
        // A `dx` of 100 turns First Person by half a radian, about 29 degrees, and the views from
        // above by about 6; `dy` has no effect in these three.
        const float perPixel = cameraView == CameraView::FirstPerson ? -0.005f : -0.001f;
        // Turns about the parent's y axis, not the camera's own, so a level gaze stays level.
        node->rotate(Ogre::Quaternion(Ogre::Radian(dx * perPixel), Ogre::Vector3::UNIT_Y),
                     Ogre::Node::TS_PARENT);
        break;
    }
    case CameraView::Perspective:
        // Here `dy` moves along the camera's own up axis, taking it over the field or down towards
        // the ground.
        moveAroundCentre(node, Ogre::Vector3(dx, dy, 0));
        faceTrackedTarget();
        break;
    }
    clampCameraPosition();
    requestFrame();
}
