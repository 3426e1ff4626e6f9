#include "EditorFixture.h"

#include "document/LaneFile.h"
#include "kits/KitShelf.h"
#include "model/FieldCodec.h"

#include <OgreManualObject.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>

#include <fstream>
#include <sstream>

namespace {

// A layout with a bunker of the default kit and one of the user's own kit, which
// is not loaded: the own kit sits in the user's kit folder.
class MissingModels : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        std::filesystem::create_directories(home.path / "userkits");
        editorApp.paths.userKits = (home.path / "userkits").string();
    }

    // A kit "own.tvk" holding a real mesh "Tall.mesh".
    std::string makeOwnKit() {
        Ogre::ManualObject box("tall");
        box.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
        box.position(-3, 0, -3);
        box.position(3, 20, 3);
        box.position(3, 0, -3);
        box.end();
        Ogre::MeshPtr mesh = box.convertToMesh("scratch-tall.mesh");
        const std::string meshFile = home.file("Tall.mesh");
        Ogre::MeshSerializer().exportMesh(mesh.get(), meshFile);
        Ogre::MeshManager::getSingleton().remove(mesh);
        const std::string path = (home.path / "userkits" / "own.tvk").string();
        writeZip(path, {{"info.txt", "Version:1:Name:My Kit:Author:Me:Notes:none:\r\n"
                                     "<Tall,Tall.bmp,Tall.mesh,Tall.material>"},
                        {"Tall.bmp", bitmap()},
                        {"Tall.material", material("Test/Tall")},
                        {"Tall.mesh", home.read("Tall.mesh")}});
        return path;
    }

    std::string layoutBytes() const {
        Layout layout;
        layout.place(defaultKitModel(0), {{1200, 0, 1200}, {}});
        layout.place("Tall.mesh", {{1230, 0, 1210}, {0.9f, 0, 0.43589f, 0}});
        std::string error;
        return encodeField(layout.dimensions, layout.bunkers(), error);
    }
    std::string recovered(const char* name) const { return home.read(std::string("tmp/") + name); }
};

TEST_F(MissingModels, ABunkerWithoutItsKitIsKeptThroughEveryEditAndCopyByteForByte) {
    const std::string original = layoutBytes();
    home.write("l.field", original);
    ASSERT_TRUE(open(home.file("l.field")));
    EXPECT_EQ(told,
              std::vector<std::string>{
                  "Error While Loading Field, You Could Not Have A Field Kit That Is Required To "
                  "Load The Field. Failed To Find: Tall.mesh, "});
    ASSERT_EQ(bunkerCount(), 2u);
    EXPECT_EQ(editorApp.sceneSync.placeholders(), std::set<BunkerId>{1});
    ASSERT_NE(bunkerNode(1), nullptr); // drawn, so it can be picked and moved

    // Moved, mirrored and all of it undone: as it was.
    editorApp.document.setPoses("Move", {1}, {{{1220, 0, 1300}, {}}}, 0);
    ASSERT_TRUE(mirrorField(editorApp.document));
    EXPECT_EQ(bunkerCount(), 4u);
    EXPECT_EQ(editorApp.sceneSync.placeholders().size(), 2u);
    editorApp.document.undoStack().undo();
    editorApp.document.undoStack().undo();
    ASSERT_TRUE(save(home.file("again.field")));
    EXPECT_EQ(home.read("again.field"), original);
    editorApp.document.setPoses("Move", {0}, {{{1201, 0, 1200}, {}}}, 0);
    editorApp.document.undoStack().undo();
    ASSERT_TRUE(recovery.autosave());
    EXPECT_EQ(recovered("autosave.field"), original);
    writeRecoveryCopy();
    EXPECT_EQ(recovered("recovery.field"), original);
    // The kit it could not find is not known by name: only the loaded one is recorded.
    std::string error;
    const auto companion = readCompanionBeside(home.file("again.field"), FieldDimensions{}, error);
    ASSERT_TRUE(companion) << error;
    EXPECT_EQ(companion->kits, (std::vector<KitReference>{{"default", "default.tvk"}}));
}

TEST_F(MissingModels, LoadingTheKitGivesThePlaceholderItsModelAndTheLayoutRemembersTheKit) {
    const std::string ownKit = makeOwnKit();
    home.write("l.field", layoutBytes());
    ASSERT_TRUE(open(home.file("l.field")));
    ASSERT_EQ(editorApp.sceneSync.placeholders().size(), 1u);
    ASSERT_TRUE(kits.add(ownKit));
    editorApp.sceneSync.showFoundModels();
    EXPECT_TRUE(editorApp.sceneSync.placeholders().empty());
    const auto* entity =
        static_cast<Ogre::Entity*>(bunkerNode(1)->getAttachedObject(0));
    EXPECT_EQ(entity->getMesh()->getName(), "Tall.mesh");
    ASSERT_TRUE(save(home.file("kept.field")));
    std::string error;
    const auto companion = readCompanionBeside(home.file("kept.field"), FieldDimensions{}, error);
    ASSERT_TRUE(companion) << error;
    EXPECT_EQ(companion->kits, (std::vector<KitReference>{{"default", "default.tvk"},
                                                          {"My Kit", "own.tvk"}}));

    // Opened on a fresh start, the layout loads the kit it names from the user's folder.
    restart();
    editorApp.paths.userKits = (home.path / "userkits").string();
    told.clear();
    ASSERT_TRUE(open(home.file("kept.field")));
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(platform.boxes.empty()); // nor had the kits anything to say
    EXPECT_TRUE(editorApp.sceneSync.placeholders().empty());
    ASSERT_EQ(kits.size(), 2u);
    EXPECT_EQ(kits.kit(1).headerText2, "My Kit");
}

} // namespace
