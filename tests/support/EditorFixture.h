#pragma once

#include "kits/KitShelf.h"
#include "tools/ToolSet.h"

#include "KitFixture.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreResourceGroupManager.h>

#include <fstream>

// The built base scene in the Top view of a 650 by 600 view, the default kit current.
class EditorFixture : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        editorApp.camera->setAspectRatio(650.0f / 600.0f);
        prepareTerrain();
        editorApp.buildScene();
        editorApp.restoreView();
        ASSERT_TRUE(kits.add(std::string(TARVEX_STAGE_BIN) + "/../fieldkits/default.tvk"));
        kits.chosen = KitItemRef{0, 0};
    }

    // The default kit's model of this item.
    std::string defaultKitModel(std::size_t item) const {
        return kits.kit(0).items.at(item).modelName;
    }
    // Tests may replace the terrain before the scene is built.
    virtual void prepareTerrain() {}

    Ogre::SceneNode* bunkerNode(int number) const {
        return node("node_bunker_" + std::to_string(number));
    }
    // The viewport point above a world position on the ground.
    Ogre::Vector2 screenPointOf(const Ogre::Vector3& world) const {
        const Ogre::Vector3 projected =
            editorApp.camera->getProjectionMatrix() * (editorApp.camera->getViewMatrix() * world);
        return Ogre::Vector2((projected.x + 1) / 2, (1 - projected.y) / 2);
    }
    // Adds a bunker of the default kit's first model to the layout; its node.
    Ogre::SceneNode* placeBunkerAt(const Ogre::Vector3& position,
                                   const Ogre::Quaternion& turn = Ogre::Quaternion::IDENTITY) {
        const auto ids = editorApp.document.addBunkers("Place",
                                                       {Bunker{0,
                                                               defaultKitModel(0),
                                                               {position.x, position.y, position.z},
                                                               {turn.w, turn.x, turn.y, turn.z}}},
                                                       false);
        return editorApp.sceneSync.nodeOf(ids.front());
    }
    // The node of the one selected bunker; null when none or several are selected.
    Ogre::SceneNode* selectedNode() const {
        const Selection& selection = editorApp.document.selection();
        return selection.size() == 1 ? editorApp.sceneSync.nodeOf(*selection.begin()) : nullptr;
    }
    std::size_t bunkerCount() const { return editorApp.document.layout().bunkers().size(); }

    // The object tools' steps on the real scene, as their presses and drags take them.
    void createBunkerAt(float x, float y) {
        placeChosenModelAt(tools, {x, y}, snapIgnored, drag.gesture());
    }
    void selectAt(float x, float y) { ::selectAt(tools, {x, y}); }
    void toggleAt(float x, float y) { ::toggleAt(tools, {x, y}); }
    void pickAt(float x, float y) { ::pickAt(tools, {x, y}); }
    void selectInRect(float x0, float y0, float x1, float y1, bool addToSelection) {
        Selection chosen = addToSelection ? editorApp.document.selection() : Selection{};
        for (BunkerId id : editorApp.bunkersInRect({x0, y0}, {x1, y1}))
            chosen.insert(id);
        editorApp.document.setSelection(std::move(chosen));
    }
    void beginGesture() { drag.begin(); }
    void moveSelectedTo(float x, float y) { drag.moveTo({x, y}, snapIgnored); }
    void rotateSelected(float dx, float) { drag.turnBy(dx, snapHeadings); }
    void cloneSelected() {
        editorApp.document.addBunkers(QStringLiteral("Clone"), selectedBunkers(editorApp.document),
                                      false);
    }
    // The button let go: the drag and its reading end.
    void endDrag() {
        drag.end();
        edits.readout.setActivity({});
    }

    BunkerDrag drag{tools};
    bool snapIgnored = false;
    bool snapHeadings = false;
};
