#include "editor/FieldFile.h"

#include "shell/FileSaving.h"
#include "platform/Platform.h"
#include "shell/ShellState.h"
#include "shell/Waits.h"
#include "view/EditorApp.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace {
// The largest file that means anything: the header and 65,535 records.
constexpr std::size_t largestField =
    fieldFormat::headerSize + fieldFormat::maxBunkers * fieldFormat::recordSize;
constexpr float bunkerScale = 0.3f;
} // namespace

std::vector<BunkerRecord> EditorApp::collectBunkers() {
    std::vector<BunkerRecord> bunkers;
    bunkers.reserve(sceneManager->getRootSceneNode()->getChildren().size());
    // Every child counts, not only the first 65,535 that a 16-bit count would see.
    for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren()) {
        try {
            if (child->getName().find("bunker_") == std::string::npos)
                continue;
            auto* node = static_cast<Ogre::SceneNode*>(child);
            Ogre::MovableObject* object = node->getAttachedObject(0);
            if (object->getMovableType() != "Entity")
                continue;
            BunkerRecord record;
            record.meshName = static_cast<Ogre::Entity*>(object)->getMesh()->getName();
            record.position = node->getPosition();
            record.orientation = node->getOrientation();
            if (!record.meshName.empty())
                bunkers.push_back(record);
        } catch (const Ogre::Exception&) {
            // An emptied bunker node holds no object: skipped.
        }
    }
    return bunkers;
}

void EditorApp::saveField(std::string path) {
    if (path.find(".field") == std::string::npos)
        path += ".field";
    waitMilliseconds(deliberateWaits.fieldFileMs);
    const std::vector<BunkerRecord> bunkers = collectBunkers();
    std::string error;
    const std::string bytes = encodeField(fieldDimensions, bunkers, error);
    if (bytes.empty()) {
        showErrorBox(error);
        return;
    }
    if (!replaceFileContents(path, bytes, error)) {
        showErrorBox("Failed To Save Field: " + path + " (" + error + ")");
        return;
    }
    std::vector<std::string> names;
    names.reserve(bunkers.size());
    for (const BunkerRecord& bunker : bunkers)
        names.push_back(bunker.meshName);
    logFile.writeEntries(names, true);
}

Ogre::SceneNode* EditorApp::createBunker(const std::string& mesh, const Ogre::Vector3& position,
                                         const Ogre::Quaternion& orientation) {
    const std::string name = takeBunkerName();
    Ogre::Entity* entity = sceneManager->createEntity(name, mesh);
    Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode(
        "node_" + name, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    node->attachObject(entity);
    node->setScale(bunkerScale, bunkerScale, bunkerScale);
    node->setPosition(position);
    node->setOrientation(orientation);
    return node;
}

void EditorApp::addBunkersFrom(const std::string& layoutBytes) {
    const FieldRead read = decodeField(layoutBytes, fieldDimensions);
    if (read.status != FieldReadStatus::Ok) {
        showErrorBox(fieldReadMessage(read.status));
        return;
    }
    fieldDimensions = read.dimensions;
    std::string missing = "Failed To Find: ";
    bool anyMissing = false;
    for (const FieldRecordRead& record : read.records) {
        try {
            if (!record.complete) {
                takeBunkerName(); // a record cut short still takes its number
                OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "record cut short", "loadField");
            }
            createBunker(record.bunker.meshName, record.bunker.position, record.bunker.orientation);
        } catch (const Ogre::Exception&) {
            missing += record.bunker.meshName + ", ";
            anyMissing = true;
        }
    }
    if (anyMissing)
        showErrorBox(
            "Error While Loading Field, You Could Not Have A Field Kit That Is Required To "
            "Load The Field. " +
            missing);
    redrawIfEnabled();
}

void EditorApp::loadField(const std::string& path) {
    waitMilliseconds(deliberateWaits.fieldFileMs);
    std::string bytes;
    // A file that cannot be opened reads as no bytes: a bad header.
    readFileBytes(path, largestField, bytes);
    addBunkersFrom(bytes);
}
