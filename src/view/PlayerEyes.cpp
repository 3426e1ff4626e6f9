/*
 * Puts the camera at a player's eye and stores that pose; the view is switched first, so the pose
 * set and stored afterwards is First Person's.
 */
#include "view/PlayerEyes.h"

#include "view/SceneView.h"

#include <OgreSceneNode.h>

void lookFromPlayer(SceneView& scene, const PlayerAt& where, float direction) {
    if (!scene.camera)
        return;
    scene.switchView(CameraView::FirstPerson);
    const Ogre::Vector3 eye(where.eye.x, where.eye.y, where.eye.z);
    Ogre::SceneNode* node = scene.cameraNode();
    node->setPosition(eye);
    node->lookAt(eye + Ogre::Vector3(direction * 100, 0, 0), Ogre::Node::TS_WORLD);
    scene.clampCameraPosition();
    scene.storeView();
    scene.requestFrame();
}
