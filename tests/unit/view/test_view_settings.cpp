/*
 * Checks the switches that show or hide parts of a built scene, and that each change costs one
 * frame. The fixture builds the default scene first, and the tests then flip a switch and read the
 * result from the Ogre nodes, the camera or the scene manager.
 */
#include "HeadlessEditor.h"

#include "view/ViewSettings.h"

#include <OgreCamera.h>
#include <OgreEntity.h>

#include <functional>

namespace {

class ViewSettingsTest : public HeadlessEditor {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, as the scene is built on its editor.
        HeadlessEditor::SetUp();
        editorApp.buildScene();
    }

    // Whether the entity on this node would be drawn.
    bool shown(const std::string& nodeName) const {
        // Needs an existing node with something attached, since neither is checked here.
        return node(nodeName)->getAttachedObject(0)->getVisible();
    }
};

TEST_F(ViewSettingsTest, YardLinesAreFoundByTheirPrefixOnly) {
    // A root child with the prefix that is also a bunker's name is left alone.
    Ogre::SceneNode* impostor =
        scene().getRootSceneNode()->createChildSceneNode("sceneobject_mainyardline_node_bunker_1");
    // The entity's name, not the node's, is what marks this one as a bunker.
    impostor->attachObject(scene().createEntity("bunker_1", "yardline.mesh"));

    editorApp.showYardLines(false);
    EXPECT_FALSE(shown("sceneobject_mainyardline_node_h_0"));
    // With the default field this is the last of the three length lines, and h_600 below is the
    // last of the seven width lines.
    EXPECT_FALSE(shown("sceneobject_mainyardline_node_w_260"));
    for (const char* untouched : {"field_node", "50yrdline_node", "C_yrdline_node",
                                  "sceneobject_mainyardline_node_bunker_1"})
        EXPECT_TRUE(shown(untouched)) << untouched;

    editorApp.showYardLines(true);
    EXPECT_TRUE(shown("sceneobject_mainyardline_node_h_600"));
}

TEST_F(ViewSettingsTest, LineSwitchesCascade) {
    editorApp.showFiftyYardLine(false);
    editorApp.showCentreYardLine(false);
    EXPECT_FALSE(shown("50yrdline_node"));
    EXPECT_FALSE(shown("C_yrdline_node"));
    // Hiding the two middle lines leaves the ordinary yard lines alone.
    EXPECT_TRUE(shown("sceneobject_mainyardline_node_h_0"));

    // Missing nodes are not an error.
    scene().destroySceneNode("50yrdline_node");
    EXPECT_NO_THROW(editorApp.showFiftyYardLine(true));
}

TEST_F(ViewSettingsTest, SkyDrawingModeAndBackground) {
    editorApp.showSkyBox(true);
    EXPECT_TRUE(scene().isSkyBoxEnabled());
    editorApp.showSkyBox(false);
    EXPECT_FALSE(scene().isSkyBoxEnabled());

    // Stencil shadows need a render system: the end-to-end tests switch them.
    editorApp.showSolid(false);
    // Wireframe is checked first because solid is Ogre's default for a camera and would prove
    // nothing by itself.
    EXPECT_EQ(editorApp.camera->getPolygonMode(), Ogre::PM_WIREFRAME);
    editorApp.showSolid(true);
    EXPECT_EQ(editorApp.camera->getPolygonMode(), Ogre::PM_SOLID);

    editorApp.applyBackgroundColour(1, 128 / 255.0f, 0, 1);
    EXPECT_EQ(editorApp.sceneBackgroundColour, Ogre::ColourValue(1, 128 / 255.0f, 0, 1));
}

// Both solidView and the camera say wireframe beforehand, yet the camera ends up solid, so
// solidView is not what decides when settings are reapplied. The yard line and sky box settings
// are followed as stored.
TEST_F(ViewSettingsTest, ReapplyingTakesTheDrawingModeFromTextureMapping) {
    editorApp.viewSettings.solidView = false;
    editorApp.viewSettings.yardLinesVisible = false;
    editorApp.viewSettings.skyBoxVisible = true;
    editorApp.showSolid(false);
    editorApp.reapplyViewSettings();
    EXPECT_EQ(editorApp.camera->getPolygonMode(), Ogre::PM_SOLID);
    EXPECT_FALSE(shown("sceneobject_mainyardline_node_h_100"));
    EXPECT_TRUE(shown("50yrdline_node"));
    EXPECT_TRUE(scene().isSkyBoxEnabled());
}

TEST_F(ViewSettingsTest, EachChangeDrawsOneFrame) {
    // Frames are only of interest in this test, so rendering is switched on here and off again at
    // the end.
    editorApp.renderingEnabled = true;
    // A thousand bunkers, all selected, moved by one drag step.
    const std::vector<BunkerId> all = editorApp.document.addBunkers(
        "Place", std::vector<Bunker>(1000, Bunker{0, "no such.mesh", {1250, 0, 1250}, {}}), true);
    const std::vector<BunkerPose> moved(all.size(), BunkerPose{{1260, 0, 1250}, {}});
    // Draws what adding the bunkers asked for, so that this frame is not counted with the first
    // change.
    editorApp.frames.drawPending();
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a drag step of 1,000 bunkers",
         [&] { editorApp.document.setPoses("Move", all, moved, 1); }},
        {"one switch", [this] { editorApp.showSkyBox(false); }},
        {"every setting again", [this] { editorApp.reapplyViewSettings(); }},
        {"another layout", [this] { editorApp.document.replace(Layout{}); }},
        {"the same size again",
         [this] { resizeField(parts, editorApp.document.layout().dimensions); }},
    };
    for (const auto& c : changes) {
        // The counter keeps running over all cases, so each is measured as a difference. A change
        // that asks for many frames, such as 1,000 moved bunkers, must still add exactly 1.
        const std::uint64_t before = editorApp.framesDrawn;
        c.make();
        editorApp.frames.drawPending(); // the end of the event loop's pass
        EXPECT_EQ(editorApp.framesDrawn - before, 1u) << c.change;
    }
    editorApp.renderingEnabled = false;
}

} // namespace
