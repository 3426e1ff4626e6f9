#include "view/SceneView.h"

#include <OgreCamera.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <algorithm>
#include <iterator>

void SceneView::rebuildScene() {
    log("Save Current View");
    storeView();
    if (refitViews) {
        std::fill(std::begin(storedViews), std::end(storedViews), CameraPose{});
        refitViews = false;
    }
    // Whoever replaced or resized the layout let the selection go before.
    log("Select None");
    log("Set Auto Tracking");
    stopAutoTracking();
    // The step's name stays in the log, which users read; the document keeps the
    // bunkers, so nothing is written.
    log("Save The Field");

    // The terrain goes before the scene it lives in.
    fieldTerrain.release();
    log("Remove All Children");
    sceneManager->getRootSceneNode()->removeAllChildren();
    log("Remove And Destroy All Children");
    sceneManager->getRootSceneNode()->removeAndDestroyAllChildren();
    log("Clear Scene");
    sceneManager->clearScene();
    sceneSync.forgetNodes();
    selectionBand = nullptr;
    measureLines = nullptr;
    warningMarks = nullptr;
    laneLines = nullptr;
    seenGround = nullptr;
    playLines = nullptr;
    underlayLayer.forgetObjects();
    // Clearing took the camera's node with it; the camera stays.
    Ogre::SceneNode* holder = sceneManager->getRootSceneNode()->createChildSceneNode();
    holder->attachObject(camera);
    holder->setFixedYawAxis(true, Ogre::Vector3::UNIT_Y);

    log("Create Scene");
    sceneDimensions = document.layout().dimensions;
    buildScene();
    log("Look View");
    restoreView();
    log("Load Field");
    sceneSync.showAll();
    showMeasurements();
    lanes.refresh();
    plays.refresh();
    showWarningMarks(std::vector<WarningMark>(warningRings));
    showUnderlay(underlayLayer.shownUnderlay(), underlayLayer.shownPixels());
    log("Done RE-Creating Scene");
}
