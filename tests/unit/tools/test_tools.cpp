/*
 * Plays presses, moves and releases against the editing tools and checks the document, the
 * selection and the readout after them. The tool that takes a press owns the gesture: moves and
 * the release go to it, even if another tool is chosen in between. A gesture that changes the
 * layout leaves one command on the undo stack and selecting leaves none, so many checks count
 * commands or undo once. Pointers are rounded to whole pixels, which is why some positions are
 * compared loosely.
 */
#include "ToolsFixture.h"

#include "tools/LayoutEditing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The Shift-press makes a the anchor though b was selected first. The cursor ends 21 and 12 from
// where a stood, so b, 40 further along x, lands at (1261, 1262). After one undo the next command
// to take back is a Place: two moves made one command and the presses none.
TEST_F(Tools, MoveObjPressesSelectDragsMoveAfterTheAnchorAndEachGestureIsOneCommand) {
    const BunkerId a = add(1200, 1250), b = add(1240, 1250);
    gestures.setTool(*findTool("Move Obj"));
    press(1240, 1250);
    EXPECT_EQ(document.selection(), Selection{b});
    release(1240, 1250);

    press(1200, 1250, true); // Shift adds
    EXPECT_EQ(document.selection(), (Selection{a, b}));
    dragTo(1210, 1250, true);
    dragTo(1221, 1262, true); // the anchor (a) lands under the cursor, b keeps its offset
    EXPECT_NEAR(bunker(a).position.x, 1221, 1e-3);
    EXPECT_NEAR(bunker(b).position.x, 1261, 1e-3);
    EXPECT_NEAR(bunker(b).position.z, 1262, 1e-3);
    EXPECT_EQ(readout.activity().rfind("Moved ", 0), 0u);
    release(1221, 1262);
    EXPECT_EQ(readout.activity(), "");
    EXPECT_EQ(document.undoStack().undoText(), "Move");
    document.undoStack().undo();
    EXPECT_NEAR(bunker(a).position.x, 1200, 1e-3);
    EXPECT_NEAR(bunker(b).position.x, 1240, 1e-3);
    EXPECT_EQ(document.undoStack().undoText(), "Place");
}

// A drag of 3.7 from 1250 is more than half of a 6-length step, so the bunker goes to 1256. With
// Ctrl it follows the cursor to 1254.2. The next move, 4.7 from the start, gives 1256 again; a
// step counted on from the Ctrl position would give 1260.2.
TEST_F(Tools, MovesSnapFromWhereTheDragStartedAndCtrlIgnoresTheSnap) {
    settings.snapStep = 1; // a yard, 6 scene lengths from the centre
    const BunkerId a = add(1250, 1250);
    gestures.setTool(*findTool("Move Obj"));
    press(1250, 1250);
    dragTo(1253.7f, 1250);
    EXPECT_FLOAT_EQ(bunker(a).position.x, 1256);
    dragTo(1254.2f, 1250, false, true);
    EXPECT_NEAR(bunker(a).position.x, 1254, 0.5f);
    dragTo(1254.7f, 1250);
    EXPECT_FLOAT_EQ(bunker(a).position.x, 1256);
    release(1254.7f, 1250);
}

TEST_F(Tools, ADragThatLeavesTheViewGoesOnAndOneOverThePaletteTakesNoStep) {
    const BunkerId a = add(1250, 1250);
    gestures.setTool(*findTool("Move Obj"));
    press(1250, 1250);
    dragTo(1420, 1250); // beyond the view's right edge: x > 1
    EXPECT_NEAR(bunker(a).position.x, 1420, 0.5f);
    // Skipping this step must not end the gesture: the bunker waits at 1420 and the release still
    // closes the one move.
    dragTo(1050, 1250); // left of the view, over the palette
    EXPECT_NEAR(bunker(a).position.x, 1420, 0.5f);
    release(1050, 1250);
    EXPECT_EQ(document.undoStack().count(), 2); // the place and one move
}

TEST_F(Tools, RotateObjTurnsTheSelectionAndShiftLandsTheHeadingOnTheSnap) {
    const BunkerId a = add(1250, 1250);
    gestures.setTool(*findTool("Rotate Obj"));
    press(1250, 1250);
    float x = 1250;
    for (int i = 0; i < 3; ++i)
        dragTo(x += 5, 1250); // 25 pixels of turn in each step
    const double free = headingOf(bunker(a).orientation);
    // The distance from the nearest full turn, so that 359.5 counts as half a degree and not as a
    // real turn.
    EXPECT_GT(std::abs(free - 360 * std::round(free / 360)), 1);
    for (int i = 0; i < 2; ++i)
        dragTo(x += 5, 1250, true);
    // std::remainder gives the signed distance to the nearest multiple, so a heading a hair below
    // a snap angle passes just as one a hair above does.
    EXPECT_NEAR(std::remainder(headingOf(bunker(a).orientation), headingSnapDegrees), 0, 1e-3);
    EXPECT_EQ(readout.activity().rfind("Turned ", 0), 0u);
    release(x, 1250);
    EXPECT_EQ(document.undoStack().undoText(), "Turn");
    document.undoStack().undo();
    EXPECT_NEAR(headingOf(bunker(a).orientation), 0, 1e-3);
}

// The first band spans 1180 to 1310 both ways, which takes in a and b but stops short of c at x
// 1330.
TEST_F(Tools, SelectObjBandsSelectWhatTheyTouchAndAClickOnGroundIsNoBand) {
    const BunkerId a = add(1200, 1200), b = add(1300, 1300), c = add(1330, 1200);
    gestures.setTool(*findTool("Select Obj"));
    press(1180, 1180);
    dragTo(1250, 1250);
    EXPECT_TRUE(scene.bandShown);
    dragTo(1310, 1310);
    release(1310, 1310);
    EXPECT_FALSE(scene.bandShown);
    EXPECT_EQ(document.selection(), (Selection{a, b}));

    press(1320, 1190, true); // Shift: the band adds
    dragTo(1340, 1210, true);
    // release() sends no Shift, so the band adds because Shift was held at the press and the move.
    release(1340, 1210);
    EXPECT_EQ(document.selection(), (Selection{a, b, c}));

    press(1180, 1180); // a click on the ground is too small to be a band
    release(1180, 1180);
    EXPECT_EQ(document.selection(), (Selection{a, b, c}));
    press(1330, 1200); // a click on a bunker selects it alone, and again none
    release(1330, 1200);
    EXPECT_EQ(document.selection(), Selection{c});
    press(1330, 1200);
    release(1330, 1200);
    EXPECT_TRUE(document.selection().empty());
    EXPECT_EQ(document.undoStack().count(), 3); // selecting is no change of the layout
}

// Each case after the first spoils one condition and leaves the others good, so a bunker that
// appears points to the condition that went unchecked.
TEST_F(Tools, CreateObjPlacesTheChosenModelWhereThereIsGroundAndAKitHasIt) {
    gestures.setTool(*findTool("Create Obj"));
    const struct {
        const char* name;
        std::optional<std::string> chosen;
        bool ground;
        std::size_t bunkers;
    } cases[] = {{"placed", "Can.mesh", true, 1},
                 {"no item chosen", std::nullopt, true, 0},
                 {"no ground there", "Can.mesh", false, 0},
                 {"a model no kit has", "Unknown.mesh", true, 0}};
    for (const auto& c : cases) {
        // Gives each case an empty layout and a fresh undo stack, so nothing left by the last one
        // is counted.
        document.replace(Layout{});
        scene.chosen = c.chosen;
        scene.noGround = !c.ground;
        press(1230, 1240);
        dragTo(1235, 1245);
        release(1235, 1245);
        EXPECT_EQ(document.layout().bunkers().size(), c.bunkers) << c.name;
    }
    // Placed and dragged, one command: undone, nothing stands.
    scene.chosen = "Can.mesh";
    scene.noGround = false;
    document.replace(Layout{});
    press(1230, 1240);
    dragTo(1235, 1245);
    release(1235, 1245);
    EXPECT_NEAR(document.layout().bunkers().front().position.x, 1235, 1e-3);
    EXPECT_EQ(document.undoStack().count(), 1);
}

TEST_F(Tools, ThePalettesDragPlacesThenMovesAsOneCommandUntilTheRelease) {
    // Takes the press before the cursor is over the view, so there is nowhere to put a bunker yet;
    // the first move places it and the second carries it along.
    ASSERT_TRUE(gestures.takePalettePress());
    EXPECT_FALSE(gestures.takePalettePress()); // one gesture at a time
    dragTo(1230, 1240);
    dragTo(1260, 1250);
    ASSERT_EQ(document.layout().bunkers().size(), 1u);
    EXPECT_NEAR(document.layout().bunkers().front().position.x, 1260, 1e-3);
    gestures.leftRelease({});
    EXPECT_FALSE(gestures.isPlacing());
    EXPECT_EQ(document.undoStack().count(), 1);
    dragTo(1270, 1250); // moves after the release place nothing
    EXPECT_EQ(document.layout().bunkers().size(), 1u);
}

// The new bunker comes last in the list and stays at 1250, while a, the one pressed, goes with the
// cursor and stays selected.
TEST_F(Tools, CloneObjCopiesWhereThePressWasAndTakesTheOriginalsAlong) {
    const BunkerId a = add(1250, 1250);
    gestures.setTool(*findTool("Clone Obj"));
    press(1250, 1250);
    dragTo(1270, 1250);
    release(1270, 1250);
    ASSERT_EQ(document.layout().bunkers().size(), 2u);
    EXPECT_NEAR(bunker(a).position.x, 1270, 1e-3); // the original moved
    EXPECT_NEAR(document.layout().bunkers().back().position.x, 1250, 1e-3);
    EXPECT_EQ(document.selection(), Selection{a});
}

TEST_F(Tools, TheReleaseGoesToTheToolThatTookThePressWhateverIsChosenMeanwhile) {
    add(1200, 1200);
    gestures.setTool(*findTool("Select Obj"));
    press(1180, 1180);
    dragTo(1220, 1220);
    // If the new tool got the later move and the release, the band would stay on screen and
    // nothing would be selected.
    gestures.setTool(*findTool("Move Obj"));
    dragTo(1230, 1230);
    release(1230, 1230);
    EXPECT_FALSE(scene.bandShown);
    EXPECT_EQ(document.selection().size(), 1u); // the band was ended and selected
}

TEST_F(Tools, ARightPressSelectsNoneAndARightDragPansWhateverTheTool) {
    add(1250, 1250);
    document.selectAll();
    gestures.setTool(*findTool("Move Obj"));
    ViewPointer at = pointer(1250, 1250, false);
    // pointer() leaves the right button up, so it is set by hand.
    at.rightHeld = true;
    gestures.rightPress(at);
    EXPECT_TRUE(document.selection().empty());
    at.x += 30;
    gestures.move(at);
    // Panning is reckoned in view widths: 30 pixels of 600 are 0.05.
    EXPECT_NEAR(scene.panned.x, 30 / 600.0f, 1e-4);
    EXPECT_NEAR(document.layout().bunkers().front().position.x, 1250, 1e-3);
}

// From 1190 to 1250 is 60 scene lengths, which at 6 to the yard read as 10.0 yd. The click before
// the drag keeps no tape, so the list holds the drawn one alone.
TEST_F(Tools, TheTapeKeepsWhatItMeasuredAndAClickMeasuresNothing) {
    gestures.setTool(*findTool("Tape Measure"));
    press(1190, 1250);
    release(1190, 1250);
    EXPECT_TRUE(tapes.kept().empty());
    press(1190, 1250);
    dragTo(1220, 1250);
    dragTo(1250, 1250); // ten yards along the field
    EXPECT_EQ(readout.activity(), "10.0 yd at 90.0\xC2\xB0 to the 50");
    release(1250, 1250);
    ASSERT_EQ(tapes.kept().size(), 1u);
    EXPECT_EQ(readout.activity(), "10.0 yd at 90.0\xC2\xB0 to the 50"); // the reading stays
    // Clears the readout along with the tapes, as the reading would otherwise outlast the tape it
    // belongs to.
    clearTapes(tapes, readout);
    EXPECT_TRUE(tapes.empty());
    EXPECT_EQ(readout.activity(), "");
}

// The click 3 scene lengths off the lane picks it and draws no second one, as the last count
// shows. Shift takes the lane out of the selection, not out of the document.
TEST_F(Tools, TheLaneToolDrawsALaneAndAClickSelectsTheLaneNearIt) {
    gestures.setTool(*findTool("Lane"));
    press(1200, 1250);
    dragTo(1250, 1250);
    dragTo(1300, 1250);
    EXPECT_EQ(readout.activity().rfind("Lane ", 0), 0u);
    release(1300, 1250);
    ASSERT_EQ(document.lanes().size(), 1u);
    EXPECT_EQ(document.undoStack().undoText(), "Add Lane");
    EXPECT_TRUE(document.laneSelection().empty());

    press(1250, 1253); // half a yard beside it
    release(1250, 1253);
    EXPECT_EQ(document.laneSelection(), LaneSelection{document.lanes().front().id});
    press(1250, 1253, true); // Shift: it leaves the selection
    release(1250, 1253);
    EXPECT_TRUE(document.laneSelection().empty());
    EXPECT_EQ(document.lanes().size(), 1u);
}

// The ticks are passed in by hand, apart from the platform's clock. A gap of 500 ms joins two
// turns into one command and 900 ms does not; the turn at 2500 would join the one at 2400 but for
// the click between them.
TEST_F(Tools, KeyTurnsOfOneBurstAreOneCommandUntilAPauseAPressOrAnUndo) {
    const BunkerId a = add(1250, 1250);
    document.setSelection({a});
    KeyTurn keys(context);
    const auto heading = [&] { return headingOf(bunker(a).orientation); };
    keys.turn(5, 1000);
    const double oneStep = heading();
    // A turn that did nothing would let the last check pass without proving anything.
    ASSERT_GT(std::abs(oneStep - 360 * std::round(oneStep / 360)), 1);
    keys.turn(5, 1500);
    EXPECT_EQ(document.undoStack().count(), 2); // the place and one turn
    keys.turn(5, 2400);                         // after a pause: a turn of its own
    EXPECT_EQ(document.undoStack().count(), 3);

    gestures.setTool(*findTool("Move Obj"));
    press(1250, 1250); // a click in between ends the burst
    release(1250, 1250);
    keys.turn(5, 2500);
    EXPECT_EQ(document.undoStack().count(), 4);

    // Undone within the burst, the next press turns from where the bunker stands.
    const double before = [&] {
        document.undoStack().undo();
        return heading();
    }();
    // Only 100 ms after the last turn, so the undo alone has to end the burst. Going on from a
    // heading remembered in the burst would bring the undone turn back.
    keys.turn(5, 2600);
    // Compared modulo a full turn: if a step of 5 led from 358 to 3, then 3 - 358 - 5 is -360,
    // whose remainder is 0.
    EXPECT_NEAR(std::remainder(heading() - before - oneStep, 360), 0, 1e-3);
}

TEST_F(Tools, AGestureWhoseReleaseNeverCameEndsAtTheNextMoveOrPress) {
    gestures.setTool(*findTool("Select Obj"));
    const BunkerId a = add(1200, 1200);
    press(1180, 1180);
    dragTo(1220, 1220); // a band round a, then a dialog takes the release
    // A move with the left button up while a gesture is still running is how a lost release shows.
    gestures.move(pointer(1300, 1300, false));
    EXPECT_FALSE(scene.bandShown);
    EXPECT_EQ(document.selection(), Selection{a}); // the band ended where it was

    gestures.setTool(*findTool("Lane"));
    press(1200, 1250);
    dragTo(1300, 1250);
    // This press closes the lane as last drawn, then begins a gesture of its own, a click 30 scene
    // lengths away that draws no lane.
    press(1250, 1280); // the next press: the lane drawn ends first
    release(1250, 1280);
    EXPECT_EQ(document.lanes().size(), 1u);
    EXPECT_FALSE(lanes.drawingLane());

    ASSERT_TRUE(gestures.takePalettePress());
    gestures.move(pointer(1230, 1240, false)); // placing ends too, placing nothing
    EXPECT_FALSE(gestures.isPlacing());
    EXPECT_EQ(document.layout().bunkers().size(), 1u);
}

TEST_F(Tools, TheBunkerLastPressedOnLeadsAGroupWhateverToolTookThePress) {
    const BunkerId a = add(1200, 1250), b = add(1240, 1250);
    gestures.setTool(*findTool("Select Obj"));
    press(1200, 1250, true);
    release(1200, 1250);
    press(1240, 1250, true); // b, pressed last
    release(1240, 1250);
    ASSERT_EQ(document.selection(), (Selection{a, b}));
    gestures.setTool(*findTool("Move Obj"));
    // The group is not moved by the distance dragged from this press, which would leave b at 1260.
    // Bunker b is brought under the cursor at 1320, and a keeps its place 40 behind it.
    press(1300, 1300); // on the ground: the group still follows b
    dragTo(1310, 1300);
    dragTo(1320, 1290);
    release(1320, 1290);
    EXPECT_NEAR(bunker(b).position.x, 1320, 1e-3);
    EXPECT_NEAR(bunker(b).position.z, 1290, 1e-3);
    EXPECT_NEAR(bunker(a).position.x, 1280, 1e-3);
}

TEST_F(Tools, TheWheelZoomsAboutTheCursorEvenDuringADrag) {
    const BunkerId a = add(1250, 1250);
    gestures.setTool(*findTool("Move Obj"));
    press(1250, 1250);
    dragTo(1260, 1250);
    // The wheel's pointer is away from the drag, at (1300, 1200), and the bunker must not follow
    // it there or the gesture end.
    gestures.wheel(pointer(1300, 1200, true), 1.5f);
    EXPECT_FLOAT_EQ(scene.zoomed, 1.5f);
    EXPECT_NEAR(scene.zoomedAt.x, PickingStandIn::viewOf(1300, 1200).x, 1e-2);
    EXPECT_NEAR(scene.zoomedAt.y, PickingStandIn::viewOf(1300, 1200).y, 1e-2);
    dragTo(1270, 1250); // the drag goes on
    release(1270, 1250);
    EXPECT_NEAR(bunker(a).position.x, 1270, 1e-3);
    EXPECT_EQ(document.undoStack().count(), 2);
}

} // namespace

namespace {

// A picture that covers the default field (30 by 16 yards, 180 by 96 scene lengths) exactly.
Underlay fieldSizedPicture() {
    // 300 by 160 pixels over 180 by 96 scene lengths makes 0.6 a pixel both ways, so the picture
    // fits without being stretched.
    Underlay underlay;
    underlay.image = "sheet.png";
    underlay.imageWidth = 300;
    underlay.imageHeight = 160;
    return underlay;
}

// Pressed at x 1178, the pin is 18 lengths from the picture's edge at 1160, which is pixel 30.
// Dropped half a length off the corner each way, it lands on the corner; the Ctrl drop stays at
// (1251.5, 1250.5).
TEST_F(Tools, APinDroppedNearEitherEndsCornerLandsOnItAndCtrlPutsItAnywhere) {
    gestures.setTool(*findTool("Pin Underlay"));
    document.setUnderlay("Import Underlay", fieldSizedPicture());
    const struct {
        float pressX, pressZ, dropX, dropZ;
        bool ctrl;
        double groundX, groundZ;
    } drops[] = {
        {1178, 1212, 1160.5f, 1202.5f, false, 1160, 1202}, // the -x end's corner
        {1322, 1288, 1339.5f, 1297.5f, false, 1340, 1298}, // the +x end's corner
        {1250, 1250, 1251.5f, 1250.5f, true, 1251.5, 1250.5},
    };
    for (const auto& drop : drops) {
        // A new underlay without pins for each round, so the one pin counted is this drop's.
        document.setUnderlay("Import Underlay", fieldSizedPicture());
        press(drop.pressX, drop.pressZ, false, drop.ctrl);
        dragTo(drop.dropX, drop.dropZ, false, drop.ctrl);
        release(drop.dropX, drop.dropZ, drop.ctrl);
        ASSERT_EQ(document.underlay()->pins.size(), 1u);
        const UnderlayPin& pin = document.underlay()->pins.front();
        EXPECT_NEAR(pin.ground.x, drop.groundX, 1e-3) << drop.dropX;
        EXPECT_NEAR(pin.ground.z, drop.groundZ, 1e-3) << drop.dropZ;
        // The point pressed is the picture's point there (0.6 scene lengths a pixel).
        EXPECT_NEAR(pin.image.x, (drop.pressX - 1160) / 0.6, 1);
        EXPECT_NEAR(pin.image.y, (drop.pressZ - 1202) / 0.6, 1);
    }
    EXPECT_EQ(document.undoStack().undoText(), "Pin Underlay");
}

// The whole gesture is played, so neither the press nor the drop may set a pin, and the readout
// has to give the reason.
TEST_F(Tools, ALockedUnderlayIgnoresThePinToolAndSaysSo) {
    gestures.setTool(*findTool("Pin Underlay"));
    Underlay locked = fieldSizedPicture();
    locked.locked = true;
    document.setUnderlay("Import Underlay", locked);
    press(1250, 1250);
    dragTo(1200, 1220);
    release(1200, 1220);
    EXPECT_TRUE(document.underlay()->pins.empty());
    EXPECT_NE(readout.activity().find("locked"), std::string::npos) << readout.activity();
}

} // namespace
