// The bunkers drawn in batches on a real engine and window: what is seen,
// picked and boxed is what drawing each bunker by its own entity shows.

#include "editor/EditorParts.h"
#include "editor/FieldSize.h"
#include "kits/KitShelf.h"
#include "model/Mirror.h"
#include "scene/BunkerBatches.h"
#include "scene/SelectionBoxes.h"

#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int width = 640, height = 480;
// Two pictures match when at most this share of their pixels differ by more
// than `channelTolerance` in a channel: the batches' vertices are placed on
// the processor, the entities' by the renderer, so an edge may fall a pixel over.
constexpr double differingShare = 0.002;
constexpr int channelTolerance = 48;

// Each test runs with both render choices: fixed-function OpenGL and OpenGL 3+
// through the shader generator.
class BatchedDrawing : public ::testing::TestWithParam<std::uint8_t> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tarvex-batches-XXXXXX").string();
        home = mkdtemp(pattern.data());
        for (const char* name : {"plugins.cfg", "resources.cfg", "terrain.cfg", "media"})
            fs::create_symlink(fs::path(TARVEX_STAGE_BIN) / name, home / name);
        fs::create_directory(home / "tmp");
        parts.paths.home = parts.paths.writable = parts.paths.settings = home.string();
        parts.waits = {0, 0, 0};
        window.setAttribute(Qt::WA_NativeWindow);
        window.setAttribute(Qt::WA_PaintOnScreen);
        window.resize(width, height);
        window.show();
        QApplication::processEvents();
        view().setRenderParentWindow(static_cast<std::uintptr_t>(window.winId()));
        view().rendererChoice = GetParam();
        ASSERT_TRUE(view().start());
        view().resizeRenderWindow(width, height);
        ASSERT_TRUE(parts.kits.add(std::string(TARVEX_STAGE_BIN) + "/../fieldkits/default.tvk"));
        view().renderingEnabled = true;
        view().restoreView();
    }
    void TearDown() override {
        view().renderingEnabled = false;
        parts.kits.clear();
        view().destroyRoot();
        fs::remove_all(home);
    }

    SceneView& view() { return parts.scene; }
    LayoutDocument& document() { return view().document; }
    const BunkerBatches& batches() { return *view().sceneSync.batches(); }

    // Every model of the default kit, each turned its own way on the near
    // half, their mirrors across the 50, and a bunker of a model no kit holds.
    std::vector<Bunker> everyModelTurnedAndMirrored() {
        const FieldKit& kit = parts.kits.kit(0);
        std::vector<Bunker> bunkers;
        for (std::size_t i = 0; i < kit.itemCount(); ++i) {
            const Ogre::Quaternion turn(Ogre::Degree(37.0f * static_cast<float>(i)),
                                        Ogre::Vector3::UNIT_Y);
            bunkers.push_back({0,
                               kit.item(i)->modelName,
                               {1060 + 36.0f * static_cast<float>(i % 5), 0,
                                1190 + 36.0f * static_cast<float>(i / 5)},
                               {turn.w, turn.x, turn.y, turn.z}});
        }
        bunkers.push_back({0, "no such model.mesh", {1220, 0, 1300}, {}});
        const std::size_t near = bunkers.size();
        for (std::size_t i = 0; i < near; ++i)
            bunkers.push_back(mirroredAcrossFifty(bunkers[i]));
        return bunkers;
    }

    std::vector<BunkerId> place(std::vector<Bunker> bunkers,
                                CameraView seenFrom = CameraView::Perspective) {
        newField(parts, FieldDimensions{});
        view().switchView(seenFrom);
        return document().addBunkers("Place", std::move(bunkers), false);
    }

    QImage picture() {
        view().redraw();
        QImage image(width, height, QImage::Format_RGBA8888);
        view().renderWindow->copyContentsToMemory(
            Ogre::Box(0, 0, width, height),
            Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, image.bits()));
        return image;
    }

    bool allBatched(const std::vector<BunkerId>& ids, bool batched) {
        for (BunkerId id : ids)
            if (batches().isBatched(id) != batched)
                return false;
        return true;
    }

    // A frame after the batches' quiet moment, its timer run by the event loop.
    void waitForRebuild() {
        QTest::qWait(static_cast<int>(BunkerBatches::quiet.count()) + 100);
        view().frames.drawPending();
    }

    // The viewport point (0 to 1) above a bunker's middle.
    ViewPoint onScreen(BunkerId id) {
        const Ogre::Vector3 middle = view().sceneSync.nodeOf(id)->_getWorldAABB().getCenter();
        const Ogre::Camera& camera = *view().camera;
        const Ogre::Vector3 at = camera.getProjectionMatrix() * (camera.getViewMatrix() * middle);
        return {(at.x + 1) / 2, (1 - at.y) / 2};
    }

    fs::path home;
    EditorParts parts;
    QWidget window;
};

double shareDiffering(const QImage& a, const QImage& b) {
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > channelTolerance ||
                std::abs(qGreen(p) - qGreen(q)) > channelTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > channelTolerance)
                ++differing;
        }
    return double(differing) / double(a.width() * a.height());
}

TEST_P(BatchedDrawing, EveryModelTurnedAndMirroredLooksAsDrawnBunkerByBunker) {
    const std::vector<BunkerId> ids = place(everyModelTurnedAndMirrored());
    const QImage batched = picture();
    ASSERT_TRUE(allBatched(ids, true));
    EXPECT_LT(batches().batchCount(), ids.size());

    // Undone and redone, the bunkers are drawn loose until their batches' quiet moment.
    document().undoStack().undo();
    document().undoStack().redo();
    const std::vector<BunkerId> again = [&] {
        std::vector<BunkerId> all;
        for (const Bunker& bunker : document().layout().bunkers())
            all.push_back(bunker.id);
        return all;
    }();
    const QImage loose = picture();
    ASSERT_TRUE(allBatched(again, false));
    EXPECT_LE(shareDiffering(batched, loose), differingShare);

    waitForRebuild();
    EXPECT_TRUE(allBatched(again, true));
    EXPECT_LE(shareDiffering(batched, picture()), differingShare);
}

TEST_P(BatchedDrawing, ABatchMovedWholeLooksAsOneBuiltWhereItStands) {
    std::vector<Bunker> bunkers = everyModelTurnedAndMirrored();
    const std::vector<BunkerId> ids = place(bunkers);
    picture();
    ASSERT_TRUE(allBatched(ids, true));
    std::vector<BunkerPose> moved;
    for (Bunker& bunker : bunkers) {
        bunker.position.x += 13.5f;
        bunker.position.z -= 7.25f;
        moved.push_back({bunker.position, bunker.orientation});
    }
    document().setPoses("Move", ids, moved, 0);
    const QImage movedWhole = picture();
    EXPECT_TRUE(allBatched(ids, true)); // moved, not rebuilt

    const std::vector<BunkerId> built = place(bunkers);
    const QImage builtThere = picture();
    ASSERT_TRUE(allBatched(built, true));
    EXPECT_LE(shareDiffering(movedWhole, builtThere), differingShare);
}

// Picking and the selection's boxes where the bunkers stand after each change.
TEST_P(BatchedDrawing, PickingAndBoxesFollowMovesUndoAndAResize) {
    // From above, where no bunker stands in front of another.
    const std::vector<BunkerId> ids = place(everyModelTurnedAndMirrored(), CameraView::Top);
    document().selectAll();
    const auto expectPickedAndBoxed = [&](const char* step) {
        SCOPED_TRACE(step);
        view().frames.drawPending();
        for (BunkerId id : ids)
            EXPECT_EQ(view().bunkerAt(onScreen(id)), id);
        const std::vector<Ogre::AxisAlignedBox>& boxes = view().sceneSync.selectionBoxes()->shown();
        ASSERT_EQ(boxes.size(), document().selection().size());
        std::size_t i = 0;
        for (BunkerId id : document().selection()) {
            const Ogre::AxisAlignedBox& own = view().sceneSync.nodeOf(id)->_getWorldAABB();
            EXPECT_TRUE(boxes[i].getMinimum().positionEquals(own.getMinimum(), 1e-3f)) << id;
            EXPECT_TRUE(boxes[i].getMaximum().positionEquals(own.getMaximum(), 1e-3f)) << id;
            ++i;
        }
    };
    expectPickedAndBoxed("placed");

    // The whole selection moved, then one bunker alone (its batch broken).
    std::vector<BunkerPose> poses;
    for (const Bunker& bunker : document().layout().bunkers())
        poses.push_back({{bunker.position.x + 20, 0, bunker.position.z + 10}, bunker.orientation});
    document().setPoses("Move", ids, poses, 0);
    expectPickedAndBoxed("all moved");
    document().setPoses("Move", {ids[4]}, {{{1120, 0, 1300}, {}}}, 0);
    expectPickedAndBoxed("one moved");
    EXPECT_FALSE(batches().isBatched(ids[4]));

    document().undoStack().undo();
    expectPickedAndBoxed("one move undone");
    document().undoStack().undo();
    expectPickedAndBoxed("all moves undone");

    view().resizeRenderWindow(width / 2, height);
    expectPickedAndBoxed("resized");
    waitForRebuild();
    EXPECT_TRUE(allBatched(ids, true));
    expectPickedAndBoxed("rebuilt");
}

INSTANTIATE_TEST_SUITE_P(RenderChoices, BatchedDrawing,
                         ::testing::Values(renderer::OpenGL, renderer::Shader));

} // namespace
