#include "tools/EditGestures.h"

#include "EditorFixture.h"

#include <set>

namespace {

// Hands the gestures a 650 by 600 view's events as the widget would, with
// the buttons held and a scripted clock.
class EditWindowInput : public EditorFixture {
protected:
    // The buttons held, as the view's events carry them.
    enum class Button { Left, Right };

    void SetUp() override {
        EditorFixture::SetUp();
        gestures.setViewSize(650, 600);
        platform.tick = 1000;
    }
    ViewPointer pointerAt(const Ogre::Vector2& at, bool shift = false, bool ctrl = false) const {
        return {static_cast<int>(at.x * 650), static_cast<int>(at.y * 600), shift, ctrl,
                held.count(Button::Left) > 0, held.count(Button::Right) > 0};
    }
    void press(const Ogre::Vector2& at, Button button = Button::Left, bool shift = false) {
        held.insert(button);
        lastAt = at;
        if (button == Button::Left)
            gestures.leftPress(pointerAt(at, shift));
        else
            gestures.rightPress(pointerAt(at, shift));
    }
    void moveTo(const Ogre::Vector2& at, std::uint32_t afterMs = 10, bool ctrl = false,
                bool shift = false) {
        platform.tick += afterMs;
        lastAt = at;
        gestures.move(pointerAt(at, shift, ctrl));
    }
    // The buttons let go where the cursor last was.
    void release() {
        const bool left = held.count(Button::Left) > 0;
        held.clear();
        if (left)
            gestures.leftRelease(pointerAt(lastAt));
    }
    Ogre::Vector2 at(float x, float z) const { return screenPointOf({x, 0, z}); }
    float turnOf(Ogre::SceneNode* n) const { return n->getOrientation().getYaw().valueRadians(); }

    EditGestures gestures{tools};
    Ogre::Vector2 lastAt;
    std::set<Button> held;
};

TEST_F(EditWindowInput, SlowStepsTurnNothingQuickStepsTurn) {
    gestures.setTool(*findTool("Rotate Obj"));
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
        const char* tool;
        float expectedTurn; // of the bunker, after one quick 80-pixel step
    } cases[] = {{"Rotate Obj", -0.5f}};
    for (const auto& c : cases) {
        gestures.setTool(*findTool(c.tool));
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
    gestures.setTool(*findTool("Move View"));
    Ogre::Vector2 point = at(1250, 1250);
    press(point);
    point.x += 80 / 650.0f;
    moveTo(point, 10);
    const Ogre::Vector2 held = at(1250, 1250);
    EXPECT_NEAR(held.x, point.x, 1e-3f);
    EXPECT_NEAR(held.y, point.y, 1e-3f);
}

TEST_F(EditWindowInput, RightDragsPanWhateverTheToolAndEndAPaletteDrag) {
    gestures.setTool(*findTool("Select Obj"));
    Ogre::SceneNode* bunker = placeBunkerAt({1250, 0, 1250});
    press(at(1250, 1250));
    EXPECT_EQ(selectedNode(), bunker);
    release();
    ASSERT_TRUE(gestures.takePalettePress());
    press(at(1250, 1250), Button::Right);
    EXPECT_EQ(selectedNode(), nullptr); // a right press clears the selection
    const Ogre::Vector3 before = editorApp.cameraPosition();
    moveTo(at(1240, 1250));
    EXPECT_NE(editorApp.cameraPosition(), before);
    EXPECT_FALSE(gestures.isPlacing());
}

TEST_F(EditWindowInput, BothButtonsRunTheLeftStep) {
    gestures.setTool(*findTool("Move Obj"));
    Ogre::SceneNode* bunker = placeBunkerAt({1250, 0, 1250});
    press(at(1250, 1250));
    held.insert(Button::Right);
    moveTo(at(1270, 1230));
    EXPECT_NEAR(bunker->getPosition().x, 1270, 0.5f);
    EXPECT_NEAR(bunker->getPosition().z, 1230, 0.5f);
}

TEST_F(EditWindowInput, DraggingFromThePalettePlacesThenMoves) {
    ASSERT_TRUE(gestures.takePalettePress());
    ASSERT_FALSE(gestures.takePalettePress()); // one gesture at a time
    held.insert(Button::Left);
    moveTo(at(1240, 1240));
    ASSERT_NE(bunkerNode(0), nullptr);
    EXPECT_TRUE(gestures.isPlacing());
    moveTo(at(1260, 1235));
    EXPECT_NEAR(bunkerNode(0)->getPosition().x, 1260, 0.5f);
    EXPECT_EQ(bunkerCount(), 1u);
    // Placing and the moves of the same drag are one change.
    editorApp.document.undoStack().undo();
    EXPECT_EQ(bunkerCount(), 0u);

    // With a snap of one yard (6 scene lengths from the centre), as any drag:
    // the placed bunker snaps, and Ctrl held ignores the snap.
    release();
    edits.settings.snapStep = 1;
    for (const bool ctrl : {false, true}) {
        ASSERT_TRUE(gestures.takePalettePress());
        held.insert(Button::Left);
        moveTo(at(1240, 1240), 10, ctrl);
        moveTo(at(1261.5f, 1240), 10, ctrl);
        const float x = bunkerNode(ctrl ? 2 : 1)->getPosition().x;
        if (ctrl)
            EXPECT_NEAR(x, 1261.5f, 0.5f);
        else
            EXPECT_FLOAT_EQ(x, 1262);
        release();
    }
}

TEST_F(EditWindowInput, APlacedBunkerIsTheSelectionAloneUntilItsPlacingIsUndone) {
    const struct {
        const char* way;
        bool fromPalette;
    } ways[] = {{"Create Obj", false}, {"the palette", true}};
    for (const auto& w : ways) {
        editorApp.document.replace(Layout{});
        editorApp.document.addBunkers("Place", {Bunker{0, defaultKitModel(0), {1220, 0, 1220}, {}}},
                                      true);
        if (w.fromPalette) {
            ASSERT_TRUE(gestures.takePalettePress());
            held.insert(Button::Left);
            moveTo(at(1270, 1250));
            moveTo(at(1275, 1250));
        } else {
            gestures.setTool(*findTool("Create Obj"));
            press(at(1270, 1250));
            moveTo(at(1275, 1250));
        }
        release();
        ASSERT_EQ(bunkerCount(), 2u) << w.way;
        const BunkerId placed = editorApp.document.layout().bunkers().back().id;
        EXPECT_EQ(editorApp.document.selection(), Selection{placed}) << w.way;
        EXPECT_NEAR(editorApp.document.layout().bunkers().back().position.x, 1275, 0.5f) << w.way;
        // Undone, nothing is selected: the placing had cleared the selection.
        editorApp.document.undoStack().undo();
        EXPECT_TRUE(editorApp.document.selection().empty()) << w.way;
        EXPECT_EQ(bunkerCount(), 1u) << w.way;
        editorApp.document.undoStack().redo();
        EXPECT_EQ(editorApp.document.selection(), Selection{placed}) << w.way;
    }
}

TEST_F(EditWindowInput, TheTapeWithShiftMeasuresTheGapBetweenTheBunkersAtItsEnds) {
    // Every model 30 by 6 scene lengths (5 yards by 1): a point of it can lie
    // beyond the reach of its centre.
    const std::vector<Vec3> bar{{-15, 0, -3}, {15, 0, -3}, {15, 0, 3}, {-15, 0, 3}};
    edits.settings.modelOutlines = [&](const std::string&) { return &bar; };
    edits.settings.snapStep = 1;    // a tape's end off a centre takes a whole yard
    placeBunkerAt({1200, 0, 1250}); // x 1185..1215
    placeBunkerAt({1280, 0, 1250},
                  Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y)); // x 1277..1283
    gestures.setTool(*findTool("Tape Measure"));
    const struct {
        const char* name;
        Ogre::Vector2 from, to;
        bool shift;
        const char* reading;
    } cases[] = {
        {"on both, Shift", at(1202, 1252), at(1281, 1249), true, "gap 10.3 yd"},
        {"on both, no Shift", at(1202, 1252), at(1281, 1249), false,
         "13.3 yd at 90.0\xC2\xB0 to the 50"},
        {"at the far end of one, Shift", at(1212, 1251), at(1281, 1249), true, "gap 10.3 yd"},
        // Ends on bare ground snap to (1238, 1250) and (1214, 1250).
        {"one end on bare ground, Shift", at(1202, 1252), at(1238.5f, 1250.5f), true,
         "6.3 yd at 90.0\xC2\xB0 to the 50"},
        {"both ends on one bunker, Shift", at(1202, 1252), at(1212, 1251), true,
         "2.3 yd at 90.0\xC2\xB0 to the 50"},
    };
    for (const auto& c : cases) {
        edits.tapes.clear();
        press(c.from);
        moveTo((c.from + c.to) / 2, 10, false, c.shift);
        moveTo(c.to, 10, false, c.shift);
        EXPECT_EQ(edits.readout.activity(), c.reading) << c.name;
        release();
        ASSERT_EQ(edits.tapes.kept().size(), 1u) << c.name;
        EXPECT_EQ(measurementText(edits.tapes.kept()[0], editorApp.document.layout().dimensions),
                  c.reading)
            << c.name;
    }
    // The gap's ends are on the outlines' facing sides.
    edits.tapes.clear();
    press(at(1202, 1252));
    moveTo(at(1281, 1249), 10, false, true);
    release();
    const Measurement gap = edits.tapes.kept()[0];
    EXPECT_NEAR(gap.from.x, 1215, 1e-3f);
    EXPECT_NEAR(gap.to.x, 1277, 1e-3f);
    EXPECT_FLOAT_EQ(gap.from.z, gap.to.z);

    // Bunkers that touch are 0 apart, and that reading is kept.
    edits.tapes.clear();
    placeBunkerAt({1200, 0, 1256}); // z 1253..1259, against the first
    press(at(1200, 1249));
    moveTo(at(1200, 1257), 10, false, true);
    release();
    ASSERT_EQ(edits.tapes.kept().size(), 1u);
    EXPECT_EQ(measurementText(edits.tapes.kept()[0], editorApp.document.layout().dimensions),
              "gap 0.0 yd");
    edits.settings.modelOutlines = nullptr;
}

TEST_F(EditWindowInput, CloneObjOnEmptyGroundAndOnTheSelectedBunker) {
    gestures.setTool(*findTool("Clone Obj"));
    Ogre::SceneNode* bunker = placeBunkerAt({1250, 0, 1250});
    selectAt(at(1250, 1250).x, at(1250, 1250).y);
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
        const char* tool;
    } kinds[] = {{"Select Obj"}, {"Move Obj"}, {"Rotate Obj"}, {"Clone Obj"}};
    for (const auto& t : kinds) {
        gestures.setTool(*findTool(t.tool));
        selectNone(editorApp.document);
        press(at(1220, 1250), Button::Left, true);
        release();
        press(at(1290, 1250), Button::Left, true);
        release();
        EXPECT_EQ(editorApp.document.selection().size(), 2u) << t.tool;
        press(at(1290, 1250), Button::Left, true);
        release();
        EXPECT_EQ(selectedNode(), a) << t.tool;
    }
    EXPECT_EQ(bunkerCount(), 3u); // a Shift press with Clone Obj copies nothing

    // Select Obj dragged from empty ground: a band over the first two.
    gestures.setTool(*findTool("Select Obj"));
    selectNone(editorApp.document);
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
    gestures.setTool(*findTool("Move View"));
    const auto point = at(1250, 1250);
    press(point);
    moveTo(point);
    const Ogre::Vector3 before = editorApp.cameraPosition();
    moveTo(point);
    EXPECT_EQ(editorApp.cameraPosition(), before);
    gestures.move({-70, 268, false, false}); // over the palette
    EXPECT_EQ(editorApp.cameraPosition(), before);
}

TEST_F(EditWindowInput, TheHandKeepsItsHoldPastTheViewsTopEdge) {
    gestures.setTool(*findTool("Move View"));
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
