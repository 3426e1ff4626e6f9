/*
 * Reflects the bunkers of one half of the field across a centre line to fill the other half.
 * Bunker nodes are gathered from the scene and counted per half, and the mirroring goes on only
 * when exactly one half is occupied. Records of all copies are built before the first bunker is
 * created, so creation cannot disturb the reading.
 */
#include "editor/FieldFile.h"
#include "platform/Platform.h"
#include "view/BunkerNames.h"
#include "view/EditorApp.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace {

constexpr float mirrorLine = 1250;
// Bunkers in this band belong to neither half.
constexpr float bandLow = 1244;
// Both limits belong to the band, since halfOf compares strictly: 1256 is Neither, 1256.5 is High.
constexpr float bandHigh = 1256;

enum class Half { Neither, Low, High };

Half halfOf(float x) {
    if (x > bandHigh)
        return Half::High;
    if (x < bandLow)
        return Half::Low;
    return Half::Neither;
}

// The entity of a bunker node, or null for an emptied one.
Ogre::Entity* bunkerEntity(Ogre::SceneNode* node) {
    if (node->numAttachedObjects() == 0)
        return nullptr;
    Ogre::MovableObject* object = node->getAttachedObject(0);
    return isBunkerName(object->getName()) ? static_cast<Ogre::Entity*>(object) : nullptr;
}

} // namespace

bool EditorApp::mirrorField() {
    // The root's children as they are before any copy is made, looked up by name.
    std::vector<Ogre::SceneNode*> bunkers;
    Ogre::SceneNode* root = sceneManager->getRootSceneNode();
    const Ogre::Node::ChildNodeMap children = root->getChildren();
    for (Ogre::Node* child : children) {
        // A child whose name the scene manager does not know throws here and is passed over.
        try {
            Ogre::SceneNode* node = sceneManager->getSceneNode(child->getName());
            if (isBunkerName(node->getName()))
                bunkers.push_back(node);
        } catch (const Ogre::Exception&) {
        }
    }
    std::uint16_t high = 0, low = 0;
    for (Ogre::SceneNode* node : bunkers) {
        const Half half = halfOf(node->getPosition().x);
        if (half != Half::Neither && bunkerEntity(node))
            ++(half == Half::High ? high : low);
    }
    // Goes on only when one count is 0 and the other is not: 5 and 0 passes; 5 and 1, or 0 and 0,
    // returns false.
    if (high == low || (high > low && low >= 1) || (low > high && high >= 1))
        return false;
    const Half source = high > low ? Half::High : Half::Low;

    std::vector<BunkerRecord> copies;
    for (Ogre::SceneNode* node : bunkers) {
        if (halfOf(node->getPosition().x) != source)
            continue;
        BunkerRecord record;
        record.position = node->getPosition();
        record.orientation = node->getOrientation();
        // Adds twice the distance to the line: 1000 becomes 1000 + 250 * 2 = 1500.
        record.position.x = record.position.x + (mirrorLine - record.position.x) * 2;
        if (Ogre::Entity* entity = bunkerEntity(node))
            record.meshName = entity->getMesh()->getName();
        copies.push_back(record);
    }
    for (const BunkerRecord& copy : copies) {
        // An emptied node was recorded without a mesh name, so there is nothing to create.
        if (copy.meshName.empty())
            continue;
        // Caught per copy, so one failure does not stop the rest.
        try {
            createBunker(copy.meshName, copy.position, copy.orientation);
        } catch (const Ogre::Exception&) {
            platform().messageBox("Failed To Mirror Field", "", BoxOk | BoxTopmost);
        }
    }
    redrawIfEnabled();
    return true;
}
