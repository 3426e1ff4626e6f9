#include "view/EditorApp.h"

#include "shell/ShellState.h"
#include "view/BunkerNames.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace {

// Empties a bunker's node; the node itself stays under the scene root.
void emptyBunkerNode(Ogre::SceneNode* node) {
    node->detachAllObjects();
    node->removeAndDestroyAllChildren();
}

} // namespace

void EditorApp::selectAt(float x, float y) {
    if (!isSceneReady())
        return;
    Ogre::SceneNode* node = bunkerNodeAt(x, y);
    if (node == selectedNode && node) {
        node->showBoundingBox(false);
        selectedNode = nullptr;
    } else if (node) {
        if (selectedNode)
            selectedNode->showBoundingBox(false);
        node->showBoundingBox(true);
        selectedNode = node;
    }
    redrawIfEnabled();
}

void EditorApp::selectNone() {
    if (selectedNode) {
        selectedNode->showBoundingBox(false);
        selectedNode = nullptr;
    }
    redrawIfEnabled();
}

bool EditorApp::reselectAt(float x, float y) {
    selectNone();
    selectAt(x, y);
    return selectedNode != nullptr;
}

void EditorApp::moveSelectedTo(float x, float y) {
    if (!isSceneReady())
        return;
    if (!selectedNode) {
        selectAt(x, y);
        if (!selectedNode)
            return;
    }
    Ogre::Vector3 ground;
    if (groundPointAt(x, y, ground))
        selectedNode->setPosition(ground);
    redrawIfEnabled();
}

void EditorApp::rotateSelected(float dx, float) {
    if (selectedNode)
        selectedNode->rotate(Ogre::Vector3::UNIT_Y, Ogre::Radian(dx * -0.01f),
                             Ogre::Node::TS_LOCAL);
    redrawIfEnabled();
}

void EditorApp::cloneSelected() {
    if (!isSceneReady() || !selectedNode || selectedNode->numAttachedObjects() == 0)
        return;
    auto* source = static_cast<Ogre::Entity*>(selectedNode->getAttachedObject(0));
    try {
        // The copy stands on the original and takes its turn and scale.
        createBunker(source->getMesh()->getName(), selectedNode->getPosition(),
                     selectedNode->getOrientation())
            ->setScale(selectedNode->getScale());
    } catch (const Ogre::Exception&) {
        return;
    }
    redrawIfEnabled();
}

void EditorApp::deleteSelected() {
    if (selectedNode) {
        try {
            selectedNode->showBoundingBox(false);
            emptyBunkerNode(selectedNode);
        } catch (const Ogre::Exception&) {
        }
        selectedNode = nullptr;
    }
    redrawIfEnabled();
}

void EditorApp::removeAllBunkers() {
    Ogre::SceneNode* root = sceneManager->getRootSceneNode();
    const unsigned short count = root->numChildren();
    for (unsigned short i = 0; i < count; ++i) {
        try {
            Ogre::Node* child = root->getChild(i);
            if (child && isBunkerName(child->getName()))
                emptyBunkerNode(sceneManager->getSceneNode(child->getName()));
        } catch (const Ogre::Exception&) {
            // One child's failure does not stop the walk.
        }
    }
    redrawIfEnabled();
}
