
/*
 * Builds scenes through the editor fixture, runs an operation on the document, then checks both
 * the document and the Ogre nodes that show it. The first group rebuilds the scene, by a resize,
 * an undo or directly, and expects bunkers, ids and camera to come through. The second group
 * mirrors bunkers across the fifty and checks the copies' poses, ids, selection and undo. Ids
 * count up from 0 in the order of placing, so the tests address bunkers by number.
 */
#include "EditorFixture.h"

#include <OgreCamera.h>

namespace {

using Rebuild = EditorFixture;

// Reads the scene graph rather than the document. A child of the root counts when its name starts
// with the prefix, which rfind at position 0 tests, and when it has an object attached, so an
// empty bunker node left behind is not counted.
std::vector<Ogre::SceneNode*> liveBunkers(Ogre::SceneManager& scene) {
    std::vector<Ogre::SceneNode*> found;
    for (Ogre::Node* child : scene.getRootSceneNode()->getChildren())
        if (child->getName().rfind("node_bunker_", 0) == 0 &&
            static_cast<Ogre::SceneNode*>(child)->numAttachedObjects() > 0)
            found.push_back(static_cast<Ogre::SceneNode*>(child));
    return found;
}

TEST_F(Rebuild, KeepsEveryBunkerAndItsIdAndLogsItsSteps) {
    std::vector<std::pair<Ogre::Vector3, Ogre::Quaternion>> poses;
    // Each bunker gets its own position and turn, so a rebuild that swapped two ids would show up.
    for (int i = 0; i < 5; ++i) {
        Ogre::SceneNode* n =
            placeBunkerAt({1200.0f + 20 * i, 0, 1240.0f + i},
                          Ogre::Quaternion(Ogre::Radian(0.3f * i), Ogre::Vector3::UNIT_Y));
        poses.emplace_back(n->getPosition(), n->getOrientation());
    }
    // This sixth bunker has id 5 and is deleted before the rebuild, which must not bring it back.
    placeBunkerAt({1250, 0, 1300});
    editorApp.document.setSelection({5});
    deleteSelected(editorApp.document);
    // With a bunker selected here, the later check for no selected node proves that the rebuild
    // cleared it.
    editorApp.document.setSelection({0});
    // Dropping the log keeps the entries of the placing and deleting out of the steps compared
    // below.
    std::filesystem::remove(home.file("Tarvex.log"));

    FieldDimensions longer = editorApp.document.layout().dimensions;
    longer.fieldLength = 40;
    resizeField(parts, longer);

    const auto bunkers = liveBunkers(scene());
    ASSERT_EQ(bunkers.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        Ogre::SceneNode* n = bunkerNode(i);
        ASSERT_NE(n, nullptr) << i;
        EXPECT_EQ(n->getPosition(), poses[i].first);
        EXPECT_TRUE(n->getOrientation().equals(poses[i].second, Ogre::Radian(1e-5f)));
        EXPECT_EQ(n->getScale(), Ogre::Vector3(0.3f, 0.3f, 0.3f));
    }
    EXPECT_EQ(bunkerNode(5), nullptr);
    EXPECT_EQ(selectedNode(), nullptr);
    EXPECT_EQ(node("field_node")->getScale().x, 0.3f * 40);

    std::vector<std::string> steps;
    for (const std::string& entry : logEntries())
        if (entry.find(".mesh") == std::string::npos)
            steps.push_back(entry);
    const std::vector<std::string> expectedStart = {
        "Save Current View", "Select None",         "Set Auto Tracking",
        "Save The Field",    "Remove All Children", "Remove And Destroy All Children",
        "Clear Scene",       "Create Scene",        "Creating Terrain"};
    // Only the first nine and the last four steps are pinned; what is logged between them may
    // vary.
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 9), expectedStart);
    const std::vector<std::string> expectedEnd = {"Rendered Scene", "Look View", "Load Field",
                                                  "Done RE-Creating Scene"};
    EXPECT_EQ(std::vector<std::string>(steps.end() - 4, steps.end()), expectedEnd);

    // "Save The Field" names a step only: the document keeps the layout, no file does.
    EXPECT_FALSE(home.exists("tmp/tmp.field"));
}

TEST_F(Rebuild, PerspectiveStaysWhereItWasAndKeepsTracking) {
    editorApp.storeView();
    editorApp.switchView(CameraView::Perspective);
    editorApp.rotateCamera(12, 5);
    const Ogre::Vector3 before = editorApp.cameraPosition();
    editorApp.rebuildScene();
    EXPECT_EQ(editorApp.cameraPosition(), before);
    // The target is looked up by name after the rebuild, so the camera has to track the node now
    // in the scene.
    EXPECT_EQ(editorApp.cameraNode()->getAutoTrackTarget(), node("50yrdline_node"));
    EXPECT_TRUE(editorApp.isSceneReady());
}

TEST_F(Rebuild, UndoingAResizeBuildsTheFieldAgain) {
    placeBunkerAt({1300, 0, 1200});
    // The second value is the length: the node scale goes from 0.3 * 30 = 9 to 0.3 * 40 = 12, and
    // back on undo.
    resizeField(parts, {20, 40, 20, 40, 20});
    EXPECT_EQ(node("field_node")->getScale().x, 0.3f * 40);
    editorApp.document.undoStack().undo();
    EXPECT_EQ(editorApp.sceneDimensions.fieldLength, 30u);
    EXPECT_EQ(node("field_node")->getScale().x, 0.3f * 30);
    EXPECT_EQ(liveBunkers(scene()).size(), 1u);
    // The same size again rebuilds without a change to undo.
    const int changes = editorApp.document.undoStack().index();
    resizeField(parts, editorApp.document.layout().dimensions);
    EXPECT_EQ(editorApp.document.undoStack().index(), changes);
    EXPECT_EQ(editorApp.document.undoStack().undoText(), "Place");
}

TEST_F(Rebuild, ALayoutSurvivesATmpFolderThatCannotBeWritten) {
    placeBunkerAt({1300, 0, 1200});
    // The folder is removed altogether; the bunkers have to come from the document.
    std::filesystem::remove_all(home.path / "tmp");
    editorApp.rebuildScene();
    EXPECT_EQ(liveBunkers(scene()).size(), 1u);
    EXPECT_TRUE(platform.boxes.empty()); // a rebuild writes nothing, so it has nothing to tell
}

using Mirror = EditorFixture;

TEST_F(Mirror, FieldCopiesAreShownTurnedTheOtherWayAndUndoAsOne) {
    const Ogre::Quaternion turned(Ogre::Radian(0.7f), Ogre::Vector3::UNIT_Y);
    placeBunkerAt({1300, 0, 1260}, turned);
    placeBunkerAt({1350, 0, 1200});
    ASSERT_TRUE(mirrorField(editorApp.document));
    Ogre::SceneNode* copy = bunkerNode(2);
    ASSERT_NE(copy, nullptr);
    // The fifty lies at x = 1250, so x becomes 2 * 1250 - 1300 = 1200, while z stays and the turn
    // about the vertical changes sign.
    EXPECT_EQ(copy->getPosition(), Ogre::Vector3(1200, 0, 1260));
    EXPECT_TRUE(copy->getOrientation().equals(
        Ogre::Quaternion(Ogre::Radian(-0.7f), Ogre::Vector3::UNIT_Y), Ogre::Radian(1e-5f)));
    EXPECT_EQ(bunkerCount(), 4u);
    EXPECT_FALSE(mirrorField(editorApp.document)); // both halves are taken now
    editorApp.document.undoStack().undo();
    EXPECT_EQ(bunkerCount(), 2u);
    EXPECT_EQ(bunkerNode(2), nullptr);
}

TEST_F(Mirror, SelectionCopiesWhateverStandsOnTheOtherHalf) {
    placeBunkerAt({1300, 0, 1260});
    // This bunker already stands on the half the copy goes to, but on another spot, and does not
    // stop the copy.
    placeBunkerAt({1200, 0, 1200});
    EXPECT_FALSE(mirrorSelection(editorApp.document)); // nothing selected
    editorApp.document.setSelection({0});
    ASSERT_TRUE(mirrorSelection(editorApp.document));
    EXPECT_EQ(bunkerCount(), 3u);
    // The new copy, id 2, replaces its source as the selection.
    EXPECT_EQ(editorApp.document.selection(), Selection{2});
    EXPECT_EQ(bunkerNode(2)->getPosition(), Ogre::Vector3(1200, 0, 1260));
}

} // namespace
