#include "document/LaneFile.h"
#include "shapes/EngineSolids.h"

#include "EditorFixture.h"

#include <filesystem>
#include <fstream>

namespace {

// The editor's lanes traced against the default kit's models.
class EditorLanes : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        edits.lanes.setTriangleSource(
            [this](const std::string& mesh) { return models.triangles(mesh); });
    }
    void TearDown() override {
        edits.lanes.setTriangleSource(nullptr);
        edits.lanes.forgetGestures();
        EditorFixture::TearDown();
    }
    // A prone lane along the field through its centre, 16 yards long.
    LaneId laneThroughTheCentre() {
        return editorApp.document.addLane(
            Lane{0, {1250 - 48, 0, 1250}, {1250 + 48, 0, 1250}, Stance::Prone});
    }
    bool blocked() {
        edits.lanes.refresh();
        return edits.lanes.shownLanes().at(0).trace.blocked;
    }
    std::string fileText(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    EngineSolids models{Ogre::RGN_DEFAULT};
};

TEST_F(EditorLanes, ALaneFollowsTheBunkersThroughMovesAndUndo) {
    laneThroughTheCentre();
    EXPECT_FALSE(blocked());
    placeBunkerAt({1250, 0, 1250});
    EXPECT_TRUE(blocked());
    const BunkerId id = editorApp.document.layout().bunkers().front().id;
    editorApp.document.setPoses("Move", {id}, {{{1250, 0, 1280}, {}}}, 1);
    EXPECT_FALSE(blocked());
    editorApp.document.undoStack().undo();
    EXPECT_TRUE(blocked());
    // The 16-yard lane meets the kit's first model, the 8-ft brick, at its near end.
    ASSERT_EQ(defaultKitModel(0), "Brick.mesh");
    EXPECT_NEAR(edits.lanes.shownLanes()[0].trace.blockedAt, (8 - 4.0 / 3) / 16, 0.01);
}

TEST_F(EditorLanes, ALanesTextEndsWithTheBallsFlightOverItsLength) {
    laneThroughTheCentre();
    edits.lanes.refresh();
    // 16 yd is 14.63 m: a 3 g ball of 0.68 in at 280 ft/s, slowed by drag as
    // v = v0 e^(-k s) with k = 0.0225 /m, takes (e^(k s) - 1) / (k v0) = 0.20 s
    // and falls g t^2 / 2 = 0.2 m meanwhile.
    const std::string text = edits.lanes.laneText(edits.lanes.shownLanes().at(0));
    EXPECT_EQ(text.substr(0, 25), "16.0 yd, clear, ball 0.20") << text;
    EXPECT_EQ(text.substr(25), " s, drops 0.2 m");
}

TEST_F(EditorLanes, SavingWritesClearsAndNeverOverwritesAnUnreadLanesFile) {
    const std::string field = home.file("lanes.field");
    const std::string lanes = lanesFileOf(field);
    ASSERT_TRUE(save(field)); // no lanes: no lanes file
    EXPECT_FALSE(std::filesystem::exists(lanes));
    laneThroughTheCentre();
    ASSERT_TRUE(save(field));
    std::string error;
    EXPECT_EQ(decodeLanes(fileText(lanes), error)->size(), 1u);

    clearLanes(editorApp.document); // the file is emptied, so the lanes do not come back
    ASSERT_TRUE(save(field));
    EXPECT_EQ(decodeLanes(fileText(lanes), error)->size(), 0u);

    std::ofstream(lanes) << "{\"version\": 9}";
    ASSERT_TRUE(open(field));
    EXPECT_TRUE(editorApp.document.lanes().empty());
    ASSERT_TRUE(save(field)); // still no lanes: the file is left alone
    EXPECT_EQ(fileText(lanes), "{\"version\": 9}");
    laneThroughTheCentre(); // new lanes: the unread file is kept aside
    ASSERT_TRUE(save(field));
    EXPECT_EQ(fileText(lanes + ".unread"), "{\"version\": 9}");
    EXPECT_EQ(decodeLanes(fileText(lanes), error)->size(), 1u);
}

TEST_F(EditorLanes, TheAutosaveCopyKeepsTheLanesForALostSession) {
    laneThroughTheCentre();
    ASSERT_TRUE(recovery.autosave());
    const std::string copy = recovery.lostSessionCopy();
    ASSERT_FALSE(copy.empty());
    const std::optional<Layout> recovered = FieldFiles::readQuietly(copy);
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->lanes.size(), 1u);
    recovery.removeAutosave();
    EXPECT_FALSE(std::filesystem::exists(lanesFileOf(copy)));
}

TEST_F(EditorLanes, TheSeenFromPointStaysOnTheField) {
    edits.lanes.showSeenFrom({0, 0, 5000});
    ASSERT_TRUE(edits.lanes.seenFrom());
    const GroundRect field = groundRectOf(editorApp.document.layout().dimensions);
    EXPECT_EQ(edits.lanes.seenFrom()->x, field.minX);
    EXPECT_EQ(edits.lanes.seenFrom()->z, field.maxZ);
    newField(parts, FieldDimensions{});
    EXPECT_FALSE(edits.lanes.seenFrom());
}

} // namespace
