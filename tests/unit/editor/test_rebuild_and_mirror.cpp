#include "editor/FieldFile.h"

#include "EditorFixture.h"

#include <OgreCamera.h>

namespace {

using Rebuild = EditorFixture;

std::vector<Ogre::SceneNode*> liveBunkers(Ogre::SceneManager& scene) {
    std::vector<Ogre::SceneNode*> found;
    for (Ogre::Node* child : scene.getRootSceneNode()->getChildren())
        if (child->getName().rfind("node_bunker_", 0) == 0 &&
            static_cast<Ogre::SceneNode*>(child)->numAttachedObjects() > 0)
            found.push_back(static_cast<Ogre::SceneNode*>(child));
    return found;
}

TEST_F(Rebuild, KeepsEveryBunkerUnderNewNamesAndLogsItsSteps) {
    std::vector<std::pair<Ogre::Vector3, Ogre::Quaternion>> poses;
    for (int i = 0; i < 5; ++i) {
        Ogre::SceneNode* n = placeBunkerAt({1200.0f + 20 * i, 0, 1240.0f + i});
        n->setOrientation(Ogre::Quaternion(Ogre::Radian(0.3f * i), Ogre::Vector3::UNIT_Y));
        poses.emplace_back(n->getPosition(), n->getOrientation());
    }
    Ogre::SceneNode* deleted = placeBunkerAt({1250, 0, 1300});
    editorApp.selectedNode = deleted;
    editorApp.deleteSelected();
    editorApp.selectedNode = bunkerNode(0);
    std::filesystem::remove(home.file("Tarvex.log"));

    fieldDimensions.fieldLength = 40;
    editorApp.rebuildScene();

    const auto bunkers = liveBunkers(scene());
    ASSERT_EQ(bunkers.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        Ogre::SceneNode* n = bunkerNode(6 + i);
        ASSERT_NE(n, nullptr) << i;
        EXPECT_EQ(n->getPosition(), poses[i].first);
        EXPECT_TRUE(n->getOrientation().equals(poses[i].second, Ogre::Radian(1e-5f)));
        EXPECT_EQ(n->getScale(), Ogre::Vector3(0.3f, 0.3f, 0.3f));
    }
    EXPECT_EQ(bunkerNode(0), nullptr);
    EXPECT_EQ(editorApp.selectedNode, nullptr);
    EXPECT_EQ(node("field_node")->getScale().x, 0.3f * 40);

    std::vector<std::string> steps;
    for (const std::string& entry : logEntries())
        if (entry.find(".mesh") == std::string::npos)
            steps.push_back(entry);
    const std::vector<std::string> expectedStart = {
        "Save Current View", "Select None",         "Set Auto Tracking",
        "Save The Field",    "Remove All Children", "Remove And Destroy All Children",
        "Clear Scene",       "Create Scene",        "Creating Terrain"};
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 9), expectedStart);
    const std::vector<std::string> expectedEnd = {"Rendered Scene", "Look View", "Load Field",
                                                  "Done RE-Creating Scene"};
    EXPECT_EQ(std::vector<std::string>(steps.end() - 4, steps.end()), expectedEnd);

    // tmp.field holds the layout as it was, dimensions included.
    const FieldRead saved = decodeField(home.read("tmp/tmp.field"), FieldDimensions{});
    ASSERT_EQ(saved.status, FieldReadStatus::Ok);
    EXPECT_EQ(saved.records.size(), 5u);
    EXPECT_EQ(saved.dimensions.fieldLength, 40u);
}

TEST_F(Rebuild, PerspectiveStaysWhereItWasAndKeepsTracking) {
    editorApp.storeView();
    cameraViewMode = 2;
    editorApp.restoreView();
    editorApp.rotateCamera(12, 5);
    const Ogre::Vector3 before = editorApp.cameraPosition();
    editorApp.rebuildScene();
    EXPECT_EQ(editorApp.cameraPosition(), before);
    EXPECT_EQ(editorApp.cameraNode()->getAutoTrackTarget(), node("50yrdline_node"));
    EXPECT_TRUE(editorApp.isSceneReady());
}

TEST_F(Rebuild, ALayoutSurvivesATmpFolderThatCannotBeWritten) {
    placeBunkerAt({1300, 0, 1200});
    std::filesystem::remove_all(home.path / "tmp");
    editorApp.rebuildScene();
    EXPECT_EQ(liveBunkers(scene()).size(), 1u);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxTexts()[0].rfind("Failed To Save Field: tmp/tmp.field", 0), 0u);
}

using Mirror = EditorFixture;

TEST_F(Mirror, CopiesOneHalfOntoTheOther) {
    const struct {
        const char* name;
        std::vector<float> xs; // bunkers at these x, z 1200 + 20 × index
        bool result;
        std::vector<float> copies;
    } cases[] = {
        {"the high half", {1300, 1280}, true, {1200, 1220}},
        {"the low half", {1200}, true, {1300}},
        {"1257 is on the high half", {1257}, true, {1243}},
        {"the centre band belongs to neither", {1256, 1244, 1250}, false, {}},
        {"one on each half", {1300, 1200}, false, {}},
        {"no bunkers", {}, false, {}},
        {"a bunker in the band is not copied", {1300, 1256}, true, {1200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        for (std::size_t i = 0; i < c.xs.size(); ++i)
            placeBunkerAt({c.xs[i], 0, 1200.0f + 20 * i});
        const std::int32_t next = editorApp.bunkerCounter;
        EXPECT_EQ(editorApp.mirrorField(), c.result);
        EXPECT_EQ(editorApp.bunkerCounter - next, static_cast<std::int32_t>(c.copies.size()));
        for (std::size_t i = 0; i < c.copies.size(); ++i)
            EXPECT_FLOAT_EQ(bunkerNode(next + static_cast<int>(i))->getPosition().x, c.copies[i]);
    }
}

TEST_F(Mirror, CopiesKeepHeightDepthAndTurnAndASecondMirrorFails) {
    Ogre::SceneNode* source = placeBunkerAt({1300, 0, 1260});
    source->setOrientation(Ogre::Quaternion(Ogre::Radian(0.7f), Ogre::Vector3::UNIT_Y));
    Ogre::SceneNode* emptied = placeBunkerAt({1350, 0, 1200});
    editorApp.selectedNode = emptied;
    editorApp.deleteSelected();
    ASSERT_TRUE(editorApp.mirrorField());
    Ogre::SceneNode* copy = bunkerNode(2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPosition(), Ogre::Vector3(1200, 0, 1260));
    EXPECT_EQ(copy->getOrientation(), source->getOrientation());
    EXPECT_EQ(editorApp.bunkerCounter, 3); // the emptied node takes no number
    EXPECT_FALSE(editorApp.mirrorField());
}

} // namespace
