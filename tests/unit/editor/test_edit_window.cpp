#include "editor/EditWindowProc.h"

#include "EditorFixture.h"

namespace {

// Drives the edit window's procedure as the toolkit would, with a scripted
// cursor, buttons and clock.
class EditWindowInput : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        lastMouseX = lastMouseY = 0;
        lastDragTick = 0;
        platform.tick = 1000;
    }
    void cursorAt(const Ogre::Vector2& at) {
        const int px = static_cast<int>(at.x * 650), py = static_cast<int>(at.y * 600);
        platform.cursor = {170 + px, 32 + py};
        lastPoint = packPoint(px, py);
    }
    void press(const Ogre::Vector2& at, InputKey button = InputKey::LeftButton,
               std::uintptr_t modifiers = 0) {
        cursorAt(at);
        platform.down.insert(button);
        editWindowProc({button == InputKey::LeftButton ? msg::LButtonDown : msg::RButtonDown,
                        modifiers, lastPoint});
    }
    void moveTo(const Ogre::Vector2& at, std::uint32_t afterMs = 10) {
        platform.tick += afterMs;
        cursorAt(at);
        editWindowProc({msg::MouseMove, 0, lastPoint});
    }
    // The main loop's view of a release.
    void release() {
        platform.down.clear();
        leftButtonReleased();
        clickArmed = true;
        rightClickArmed = true;
        dragState = 0;
    }
    Ogre::Vector2 at(float x, float z) const { return screenPointOf({x, 0, z}); }
    float turnOf(Ogre::SceneNode* n) const { return n->getOrientation().getYaw().valueRadians(); }

    std::intptr_t lastPoint = 0;
};

TEST_F(EditWindowInput, SlowStepsTurnNothingQuickStepsTurn) {
    currentTool = tool::RotateObj;
    Ogre::SceneNode* bunker = placeBunkerAt({1250, 0, 1250});
    press(at(1250, 1250));
    ASSERT_EQ(selectedNode(), bunker);
    Ogre::Vector2 point = at(1250, 1250);
    for (int i = 0; i < 3; ++i) {
        point.x += 10 / 650.0f;
        moveTo(point, 60); // more than 50 ms apart
    }
    EXPECT_NEAR(turnOf(bunker), 0, 1e-5f);
    for (int i = 0; i < 3; ++i) {
        point.x += 10 / 650.0f;
        moveTo(point, 20);
    }
    EXPECT_NEAR(turnOf(bunker), -0.3f, 1e-3f);
}

TEST_F(EditWindowInput, AJumpIsLimitedPerStep) {
    Ogre::SceneNode* bunker = placeBunkerAt({1250, 0, 1250});
    const struct {
        std::int32_t tool;
        float expectedTurn; // of the bunker, after one quick 80-pixel step
    } cases[] = {{tool::RotateObj, -0.5f}};
    for (const auto& c : cases) {
        currentTool = c.tool;
        press(at(1250, 1250));
        Ogre::Vector2 point = at(1250, 1250);
        point.x += 1 / 650.0f;
        moveTo(point, 10);
        const float before = turnOf(bunker);
        point.x += 80 / 650.0f;
        moveTo(point, 10);
        EXPECT_NEAR(turnOf(bunker) - before, c.expectedTurn, 1e-3f);
        release();
    }
    // Move View follows the hand, however long the step: the ground held stays
    // under the cursor.
    currentTool = tool::MoveView;
    Ogre::Vector2 point = at(1250, 1250);
    press(point);
    point.x += 80 / 650.0f;
    moveTo(point, 10);
    const Ogre::Vector2 held = at(1250, 1250);
    EXPECT_NEAR(held.x, point.x, 1e-3f);
    EXPECT_NEAR(held.y, point.y, 1e-3f);
}

TEST_F(EditWindowInput, RightDragsPanWhateverTheToolAndEndAPaletteDrag) {
    currentTool = tool::SelectObj;
    Ogre::SceneNode* bunker = placeBunkerAt({1250, 0, 1250});
    press(at(1250, 1250));
    EXPECT_EQ(selectedNode(), bunker);
    release();
    dragState = 1;
    press(at(1250, 1250), InputKey::RightButton);
    EXPECT_EQ(selectedNode(), nullptr); // a right press clears the selection
    const Ogre::Vector3 before = editorApp.cameraPosition();
    moveTo(at(1240, 1250));
    EXPECT_NE(editorApp.cameraPosition(), before);
    EXPECT_EQ(dragState, 0);
}

TEST_F(EditWindowInput, BothButtonsRunTheLeftStep) {
    currentTool = tool::MoveObj;
    Ogre::SceneNode* bunker = placeBunkerAt({1250, 0, 1250});
    press(at(1250, 1250));
    platform.down.insert(InputKey::RightButton);
    moveTo(at(1270, 1230));
    EXPECT_NEAR(bunker->getPosition().x, 1270, 0.5f);
    EXPECT_NEAR(bunker->getPosition().z, 1230, 0.5f);
}

TEST_F(EditWindowInput, DraggingFromThePalettePlacesThenMoves) {
    dragState = 1; // the palette took the press
    clickArmed = false;
    platform.down.insert(InputKey::LeftButton);
    moveTo(at(1240, 1240));
    ASSERT_NE(bunkerNode(0), nullptr);
    EXPECT_EQ(dragState, 2);
    moveTo(at(1260, 1235));
    EXPECT_NEAR(bunkerNode(0)->getPosition().x, 1260, 0.5f);
    EXPECT_EQ(bunkerCount(), 1u);
    // Placing and the moves of the same drag are one change.
    editorApp.undo();
    EXPECT_EQ(bunkerCount(), 0u);
}

TEST_F(EditWindowInput, CloneObjOnEmptyGroundAndOnTheSelectedBunker) {
    currentTool = tool::CloneObj;
    Ogre::SceneNode* bunker = placeBunkerAt({1250, 0, 1250});
    editorApp.selectAt(at(1250, 1250).x, at(1250, 1250).y);
    // On empty ground: the copy stays where the bunker was, the bunker moves.
    press(at(1280, 1220));
    ASSERT_NE(bunkerNode(1), nullptr);
    EXPECT_EQ(bunkerNode(1)->getPosition(), Ogre::Vector3(1250, 0, 1250));
    EXPECT_NEAR(bunker->getPosition().x, 1280, 0.5f);
    EXPECT_EQ(selectedNode(), bunker);
    release();
    // On the selected bunker: it stays selected and is cloned again.
    press(at(1280, 1220));
    EXPECT_EQ(bunkerCount(), 3u);
    EXPECT_EQ(selectedNode(), bunker);
}

TEST_F(EditWindowInput, ShiftPressesAndABandBuildTheSelection) {
    Ogre::SceneNode* a = placeBunkerAt({1220, 0, 1250});
    Ogre::SceneNode* b = placeBunkerAt({1240, 0, 1250});
    Ogre::SceneNode* c = placeBunkerAt({1290, 0, 1250});
    const struct {
        std::int32_t tool;
    } tools[] = {{tool::SelectObj}, {tool::MoveObj}, {tool::RotateObj}, {tool::CloneObj}};
    for (const auto& t : tools) {
        currentTool = t.tool;
        editorApp.selectNone();
        press(at(1220, 1250), InputKey::LeftButton, mk::Shift);
        release();
        press(at(1290, 1250), InputKey::LeftButton, mk::Shift);
        release();
        EXPECT_EQ(editorApp.document.selection().size(), 2u) << t.tool;
        press(at(1290, 1250), InputKey::LeftButton, mk::Shift);
        release();
        EXPECT_EQ(selectedNode(), a) << t.tool;
    }
    EXPECT_EQ(bunkerCount(), 3u); // a Shift press with Clone Obj copies nothing

    // Select Obj dragged from empty ground: a band over the first two.
    currentTool = tool::SelectObj;
    editorApp.selectNone();
    press(at(1210, 1240));
    moveTo(at(1230, 1245));
    moveTo(at(1250, 1260));
    EXPECT_TRUE(editorApp.document.selection().empty()); // chosen on release
    release();
    EXPECT_TRUE(a->getShowBoundingBox() && b->getShowBoundingBox());
    EXPECT_FALSE(c->getShowBoundingBox());
    // A click on empty ground is no band: the selection stays.
    press(at(1210, 1210));
    release();
    EXPECT_EQ(editorApp.document.selection().size(), 2u);
}

TEST_F(EditWindowInput, AStepAtTheSamePointOrLeftOfTheWindowDoesNothing) {
    currentTool = tool::MoveView;
    platform.down.insert(InputKey::LeftButton);
    clickArmed = false;
    const auto point = at(1250, 1250);
    moveTo(point);
    const Ogre::Vector3 before = editorApp.cameraPosition();
    moveTo(point);
    EXPECT_EQ(editorApp.cameraPosition(), before);
    platform.cursor = {100, 300}; // over the palette
    editWindowProc({msg::MouseMove, 0, packPoint(-70, 268)});
    EXPECT_EQ(editorApp.cameraPosition(), before);
}

TEST_F(EditWindowInput, TheHandKeepsItsHoldPastTheViewsTopEdge) {
    currentTool = tool::MoveView;
    const Ogre::Vector2 start(325 / 650.0f, 100 / 600.0f), above(325 / 650.0f, -20 / 600.0f);
    press(start);
    const auto held = editorApp.groundPlanePointAt(start.x, start.y);
    ASSERT_TRUE(held.has_value());
    moveTo(above);
    const auto now = editorApp.groundPlanePointAt(above.x, above.y);
    ASSERT_TRUE(now.has_value());
    EXPECT_LT(now->distance(*held), 0.05f) << *now << " against " << *held;
}

} // namespace
