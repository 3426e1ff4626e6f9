#include "view/ViewSettings.h"

#include "shell/AppPaths.h"
#include "view/BunkerNames.h"
#include "view/EditorApp.h"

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

void setNodeVisible(Ogre::SceneManager* scene, const char* name, bool on) {
    if (scene->hasSceneNode(name))
        scene->getSceneNode(name)->setVisible(on, true);
}

} // namespace

void EditorApp::showTerrain(bool on) {
    sceneManager->getSceneNode("Terrain")->setVisible(on, true);
    redrawIfEnabled();
}

void EditorApp::showYardLines(bool on) {
    for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren()) {
        try {
            const std::string& name = child->getName();
            if (name.rfind(yardLinePrefix, 0) == 0 && !isBunkerName(name))
                static_cast<Ogre::SceneNode*>(child)->setVisible(on, true);
        } catch (const Ogre::Exception&) {
            // One child's failure does not stop the walk.
        }
    }
    redrawIfEnabled();
}

void EditorApp::showFiftyYardLine(bool on) {
    setNodeVisible(sceneManager, "50yrdline_node", on);
    redrawIfEnabled();
}

void EditorApp::showCentreYardLine(bool on) {
    setNodeVisible(sceneManager, "C_yrdline_node", on);
    redrawIfEnabled();
}

void EditorApp::showSkyBox(bool on) {
    sceneManager->setSkyBox(on, "Examples/MorningSkyBox", 3500, true, Ogre::Quaternion::IDENTITY,
                            Ogre::RGN_DEFAULT);
    redrawIfEnabled();
}

void EditorApp::enableShadows(bool on) {
    sceneManager->setShadowTechnique(on ? Ogre::SHADOWTYPE_STENCIL_MODULATIVE
                                        : Ogre::SHADOWTYPE_NONE);
    redrawIfEnabled();
}

void EditorApp::enableGouraudShading(bool on) {
    if (Ogre::RenderSystem* renderSystem = root->getRenderSystem())
        renderSystem->setShadingType(on ? Ogre::SO_GOURAUD : Ogre::SO_FLAT);
    redrawIfEnabled();
}

void EditorApp::showSolid(bool on) {
    camera->setPolygonMode(on ? Ogre::PM_SOLID : Ogre::PM_WIREFRAME);
    redrawIfEnabled();
}

void EditorApp::applyBackgroundColour(float r, float g, float b, float a) {
    sceneBackgroundColour = Ogre::ColourValue(r, g, b, a);
    if (renderWindow)
        renderWindow->getViewport(0)->setBackgroundColour(sceneBackgroundColour);
    redrawIfEnabled();
}

void EditorApp::reapplyViewSettings() {
    const OneFrame drawnOnce(*this);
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
