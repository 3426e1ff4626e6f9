/*
 * Turns view options into Ogre calls on named nodes, the scene manager, the camera or the render
 * system, then asks for a frame so that the change is seen. The switches do not write
 * viewSettings; reapplyViewSettings reads it and pushes the stored options through the same
 * switches again.
 */
#include "view/ViewSettings.h"

#include "shell/AppPaths.h"
#include "view/BunkerNames.h"
#include "view/SceneView.h"

#include <OgreCamera.h>
#include <OgreException.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

namespace {

const char* const yardLinePrefix = "sceneobject_mainyardline_node_";

// Ogre's getSceneNode throws for an unknown name, so a line the scene does not have is passed
// over.
void setNodeVisible(Ogre::SceneManager* scene, const char* name, bool on) {
    if (scene->hasSceneNode(name))
        scene->getSceneNode(name)->setVisible(on, true);
}

} // namespace

void SceneView::showTerrain(bool on) {
    // Prepared only when about to be seen, and before its node is made visible.
    if (on)
        fieldTerrain.makeDrawable();
    sceneManager->getSceneNode("Terrain")->setVisible(on, true);
    requestFrame();
}

void SceneView::showYardLines(bool on) {
    for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren()) {
        try {
            const std::string& name = child->getName();
            // Searching back from position 0 can match only there, so this tests the prefix. A
            // name that isBunkerName accepts is left alone even with that prefix.
            if (name.rfind(yardLinePrefix, 0) == 0 && !isBunkerName(name))
                static_cast<Ogre::SceneNode*>(child)->setVisible(on, true);
        } catch (const Ogre::Exception&) {
            // One child's failure does not stop the walk.
        }
    }
    requestFrame();
}

void SceneView::showFiftyYardLine(bool on) {
    setNodeVisible(sceneManager, "50yrdline_node", on);
    requestFrame();
}

void SceneView::showCentreYardLine(bool on) {
    setNodeVisible(sceneManager, "C_yrdline_node", on);
    requestFrame();
}

void SceneView::showSkyBox(bool on) {
    sceneManager->setSkyBox(on, "Examples/MorningSkyBox", 3500, true, Ogre::Quaternion::IDENTITY,
                            Ogre::RGN_DEFAULT);
    requestFrame();
}

void SceneView::enableShadows(bool on) {
    sceneManager->setShadowTechnique(on ? Ogre::SHADOWTYPE_STENCIL_MODULATIVE
                                        : Ogre::SHADOWTYPE_NONE);
    requestFrame();
}

void SceneView::enableGouraudShading(bool on) {
    // Null until a render system has been chosen; the setting is then skipped.
    if (Ogre::RenderSystem* renderSystem = root->getRenderSystem())
        renderSystem->setShadingType(on ? Ogre::SO_GOURAUD : Ogre::SO_FLAT);
    requestFrame();
}

void SceneView::showSolid(bool on) {
    camera->setPolygonMode(on ? Ogre::PM_SOLID : Ogre::PM_WIREFRAME);
    requestFrame();
}

void SceneView::applyBackgroundColour(float r, float g, float b, float a) {
    // Kept even while there is no window to paint.
    sceneBackgroundColour = Ogre::ColourValue(r, g, b, a);
    if (renderWindow)
        renderWindow->getViewport(0)->setBackgroundColour(sceneBackgroundColour);
    requestFrame();
}

// The background colour is not among these settings and is not set again here.
void SceneView::reapplyViewSettings() {
    const ViewSettings& v = viewSettings;
    showSkyBox(v.skyBoxVisible);
    showTerrain(v.terrainVisible);
    showCentreYardLine(v.centreYardLineVisible);
    showFiftyYardLine(v.fiftyYardLineVisible);
    enableGouraudShading(v.gouraudShading);
    enableShadows(v.shadowsEnabled);
    // The solid or wireframe mode follows textureMapping here, not solidView.
    showSolid(v.textureMapping);
    showYardLines(v.yardLinesVisible);
}
