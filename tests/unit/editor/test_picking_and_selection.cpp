/*
 * Acts on the editor as a user would, at points in the view, and checks the scene nodes, the
 * selection, the layout and the undo history that result. screenPointOf() turns a scene position
 * into view fractions under the current camera, so it must be called after the view is set. The
 * editing calls then cast that point back into the scene to find a bunker or the ground. Calls
 * between two beginGesture() calls count as one gesture and one undo step. The last fixture swaps
 * in terrain of its own to test the height at which placing stops.
 */
#include "EditorFixture.h"

#include "tools/EditGestures.h"

#include <OgreMesh.h>

#include <QUndoStack>

namespace {

using Editing = EditorFixture;

// Compares axis by axis, not by distance. Callers pass 0.5 where a position went through the
// screen and back, and about 0.001 where it was computed or snapped.
void expectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected,
                float tolerance = 0.05f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Three placements get ids 0, 1 and 2. After 1 is deleted the next bunker gets 3, so an id held
// elsewhere can't come to mean a different bunker.
TEST_F(Editing, PlacementsTakeIdsThatAreNeverReused) {
    const Ogre::Vector3 spots[] = {
        {1230, 0, 1230}, {1270, 0, 1230}, {1250, 0, 1270}, {1230, 0, 1270}};
    for (int i = 0; i < 3; ++i) {
        const Ogre::Vector2 at = screenPointOf(spots[i]);
        createBunkerAt(at.x, at.y);
        Ogre::SceneNode* placed = bunkerNode(i);
        ASSERT_NE(placed, nullptr) << i;
        // The entity's name carries the id.
        EXPECT_EQ(placed->getAttachedObject(0)->getName(), "bunker_" + std::to_string(i));
        EXPECT_EQ(static_cast<Ogre::Entity*>(placed->getAttachedObject(0))->getMesh()->getName(),
                  defaultKitModel(0));
        expectNear(placed->getPosition(), spots[i], 0.5f);
        // Height is exact although x and z are not: a bunker is put at 0, not at the height where
        // the ray met the terrain.
        EXPECT_EQ(placed->getPosition().y, 0);
        EXPECT_EQ(placed->getScale(), Ogre::Vector3(0.3f, 0.3f, 0.3f));
        EXPECT_EQ(placed->getOrientation(), Ogre::Quaternion::IDENTITY);
        // A new bunker is selected at once, and its bounding box is how the selection shows.
        EXPECT_EQ(selectedNode(), placed);
        EXPECT_TRUE(placed->getShowBoundingBox());
        EXPECT_EQ(placed->getParent(), scene().getRootSceneNode());
    }
    selectNone(editorApp.document);
    const Ogre::Vector2 second = screenPointOf(spots[1]);
    selectAt(second.x, second.y);
    deleteSelected(editorApp.document);
    EXPECT_EQ(bunkerNode(1), nullptr); // the bunker and its node are gone
    EXPECT_EQ(bunkerCount(), 2u);
    const Ogre::Vector2 fourth = screenPointOf(spots[3]);
    createBunkerAt(fourth.x, fourth.y);
    EXPECT_NE(bunkerNode(3), nullptr);
}

// Bunkers 0 and 1 are selected and change together; 2 is left out of the selection to show that it
// keeps its model.
TEST_F(Editing, ChangingTheModelShowsTheNewModelWhereTheBunkersStood) {
    const auto meshOf = [](Ogre::SceneNode* node) {
        return static_cast<Ogre::Entity*>(node->getAttachedObject(0))->getMesh()->getName();
    };
    const Ogre::Quaternion turn(Ogre::Degree(30), Ogre::Vector3::UNIT_Y);
    placeBunkerAt({1230, 0, 1250}, turn);
    placeBunkerAt({1270, 0, 1250});
    placeBunkerAt({1250, 0, 1280}); // not selected
    editorApp.document.setSelection({0, 1});
    const std::string other = defaultKitModel(1);
    ASSERT_NE(other, defaultKitModel(0));
    // The three placements are already on the stack, so the change is measured against this count.
    const int before = editorApp.document.undoStack().count();

    changeSelectedModel(editorApp.document, kitModels, other);
    // One command for both bunkers, so a single undo brings both models back.
    EXPECT_EQ(editorApp.document.undoStack().count(), before + 1);
    EXPECT_EQ(editorApp.document.undoStack().undoText(), "Change Model");
    for (int i : {0, 1}) {
        EXPECT_EQ(meshOf(bunkerNode(i)), other) << i;
        EXPECT_TRUE(bunkerNode(i)->getShowBoundingBox()) << i; // still selected
    }
    EXPECT_EQ(meshOf(bunkerNode(2)), defaultKitModel(0));
    // Pose and scale must survive the swap of the mesh.
    expectNear(bunkerNode(0)->getPosition(), {1230, 0, 1250}, 1e-3f);
    EXPECT_TRUE(bunkerNode(0)->getOrientation().equals(turn, Ogre::Radian(1e-4f)));
    EXPECT_EQ(bunkerNode(0)->getScale(), Ogre::Vector3(0.3f, 0.3f, 0.3f));
    // The new model is what the view picks.
    const Ogre::Vector2 atFirst = screenPointOf({1230, 0, 1250});
    // Picking has to follow the new mesh too, or a click would test against the old shape.
    EXPECT_EQ(editorApp.bunkerAt({atFirst.x, atFirst.y}), BunkerId{0});

    editorApp.document.undoStack().undo();
    EXPECT_EQ(meshOf(bunkerNode(0)), defaultKitModel(0));
    EXPECT_EQ(meshOf(bunkerNode(1)), defaultKitModel(0));
    // A model no kit holds would leave them undrawn: nothing changes.
    changeSelectedModel(editorApp.document, kitModels, "Nobody.mesh");
    EXPECT_EQ(editorApp.document.layout().find(0)->mesh, defaultKitModel(0));
    // The undone change is still counted, since QUndoStack keeps it for redo.
    EXPECT_EQ(editorApp.document.undoStack().count(), before + 1);
}

// Repeats place, pick and move under the plan camera, where the same scene point falls elsewhere
// on the screen.
TEST_F(Editing, PlanViewPlacesPicksAndMovesWhereTheCursorIs) {
    // Must come before the first screenPointOf(), whose result depends on the camera.
    editorApp.switchView(CameraView::Plan);
    const Ogre::Vector3 spot(1210, 0, 1280), elsewhere(1300, 0, 1190);
    const Ogre::Vector2 at = screenPointOf(spot);
    createBunkerAt(at.x, at.y);
    ASSERT_NE(bunkerNode(0), nullptr);
    expectNear(bunkerNode(0)->getPosition(), spot, 0.5f);
    selectNone(editorApp.document);
    // The selection was emptied above, so this has to find the bunker by its position in the view.
    pickAt(at.x, at.y);
    EXPECT_EQ(selectedNode(), bunkerNode(0));
    const Ogre::Vector2 to = screenPointOf(elsewhere);
    moveSelectedTo(to.x, to.y);
    expectNear(bunkerNode(0)->getPosition(), elsewhere, 0.5f);
}

TEST_F(Editing, NothingIsPlacedWithoutAnItemOrGround) {
    const Ogre::Vector2 centre = screenPointOf({1250, 0, 1250});
    // The size of the list is one past its last valid index, so no item is chosen in effect and
    // the press places nothing.
    kits.chosen = KitItemRef{0, kits.kit(0).items.size()}; // beyond the kit
    createBunkerAt(centre.x, centre.y);
    kits.chosen = KitItemRef{0, 0};
    EXPECT_EQ(bunkerCount(), 0u);
    // A press on an existing bunker selects it instead.
    createBunkerAt(centre.x, centre.y);
    selectNone(editorApp.document);
    // Pressing the same spot twice gives one bunker: the second press finds the first bunker under
    // the cursor.
    createBunkerAt(centre.x, centre.y);
    EXPECT_EQ(bunkerCount(), 1u);
    EXPECT_EQ(selectedNode(), bunkerNode(0));
    EXPECT_FALSE(editorApp.document.undoStack().canRedo());
}

// Stacks two bunkers on the same x and z, 40 apart in height, so that one ray passes through both.
TEST_F(Editing, TheNearerOfTwoBunkersOnARayIsHit) {
    Ogre::SceneNode* low = placeBunkerAt({1250, 0, 1250});
    Ogre::SceneNode* high = placeBunkerAt({1250, 40, 1250});
    const Ogre::Vector2 at = screenPointOf({1250, 0, 1250});
    EXPECT_EQ(editorApp.bunkerNodeAt(at.x, at.y), high);
    // Moves the scene node directly, past the document. Now below the other, it is the farther one
    // along the ray, so the answer must change even though the order of creation has not.
    high->setPosition(1250, -40, 1250);
    EXPECT_EQ(editorApp.bunkerNodeAt(at.x, at.y), low);
    const Ogre::Vector2 empty = screenPointOf({1290, 0, 1210});
    EXPECT_EQ(editorApp.bunkerNodeAt(empty.x, empty.y), nullptr);
}

// Compares three ways of pressing. selectAt() replaces the selection, or clears it when the bunker
// pressed is the one selected; toggleAt() adds or removes one; pickAt() makes sure the bunker is
// selected and leaves a group containing it whole.
TEST_F(Editing, SelectionTogglesAndShiftAddsOrRemoves) {
    Ogre::SceneNode* a = placeBunkerAt({1230, 0, 1250});
    Ogre::SceneNode* b = placeBunkerAt({1270, 0, 1250});
    const Ogre::Vector2 atA = screenPointOf(a->getPosition()),
                        atB = screenPointOf(b->getPosition());
    const Ogre::Vector2 ground = screenPointOf({1250, 0, 1210});
    selectAt(atA.x, atA.y);
    EXPECT_EQ(selectedNode(), a);
    EXPECT_TRUE(a->getShowBoundingBox());
    // A press on bare ground keeps the selection.
    selectAt(ground.x, ground.y);
    EXPECT_EQ(selectedNode(), a);
    selectAt(atB.x, atB.y);
    EXPECT_EQ(selectedNode(), b);
    EXPECT_FALSE(a->getShowBoundingBox());
    // The second press on the same bunker deselects it.
    selectAt(atB.x, atB.y);
    EXPECT_EQ(selectedNode(), nullptr);
    EXPECT_FALSE(b->getShowBoundingBox());

    toggleAt(atA.x, atA.y);
    toggleAt(atB.x, atB.y);
    EXPECT_EQ(editorApp.document.selection().size(), 2u);
    EXPECT_TRUE(a->getShowBoundingBox() && b->getShowBoundingBox());
    // Move, Rotate and Clone Obj never deselect what they press on.
    pickAt(atA.x, atA.y);
    EXPECT_EQ(editorApp.document.selection().size(), 2u);
    // Takes a out of the pair, which leaves b alone.
    toggleAt(atA.x, atA.y);
    EXPECT_EQ(selectedNode(), b);
    // Here a is outside the selection, so picking it replaces b instead of joining it.
    pickAt(atA.x, atA.y);
    EXPECT_EQ(selectedNode(), a);
}

// The first band spans x 1210 to 1250, which takes in the bunkers at 1220 and 1240 but not the one
// at 1290.
TEST_F(Editing, ABandSelectsWhatItTouches) {
    Ogre::SceneNode* a = placeBunkerAt({1220, 0, 1250});
    Ogre::SceneNode* b = placeBunkerAt({1240, 0, 1250});
    Ogre::SceneNode* c = placeBunkerAt({1290, 0, 1250});
    const Ogre::Vector2 from = screenPointOf({1210, 0, 1240});
    const Ogre::Vector2 to = screenPointOf({1250, 0, 1260});
    selectInRect(from.x, from.y, to.x, to.y, false);
    EXPECT_EQ(editorApp.document.selection().size(), 2u);
    EXPECT_TRUE(a->getShowBoundingBox() && b->getShowBoundingBox());
    EXPECT_FALSE(c->getShowBoundingBox());
    // Drawn the other way round, adding to what is selected.
    const Ogre::Vector2 aroundC = screenPointOf({1300, 0, 1260});
    const Ogre::Vector2 aroundC2 = screenPointOf({1280, 0, 1240});
    // The corners run from high to low, so the band must order them itself. The last argument adds
    // c to the two already selected; with false it would replace them.
    selectInRect(aroundC.x, aroundC.y, aroundC2.x, aroundC2.y, true);
    EXPECT_EQ(editorApp.document.selection().size(), 3u);
    // An empty band selects nothing.
    selectInRect(0.5f, 0.5f, 0.5f, 0.5f, false);
    EXPECT_TRUE(editorApp.document.selection().empty());
}

// Makes a move, a turn and a clone, then undoes them in reverse order and checks the state after
// each step.
TEST_F(Editing, MoveTurnCloneAndDeleteUndoAsOneCommandEach) {
    Ogre::SceneNode* a = placeBunkerAt({1250, 0, 1250});
    const Ogre::Vector2 atA = screenPointOf(a->getPosition());
    const Ogre::Vector2 target = screenPointOf({1270, 0, 1230});
    QUndoStack& history = editorApp.document.undoStack();
    // Counted after the placement, so the commands below start from here.
    const int start = history.count();
    // Nothing selected: a move over a bunker selects it and takes it along.
    beginGesture();
    moveSelectedTo(atA.x, atA.y);
    EXPECT_EQ(selectedNode(), a);
    // The same gesture as the call before, so selecting and moving together leave one command.
    moveSelectedTo(target.x, target.y);
    expectNear(a->getPosition(), {1270, 0, 1230}, 0.5f);

    // Starts a new gesture, which keeps the turn apart from the move in the history.
    beginGesture();
    // The first argument turns by -0.01 radians per unit, so two calls of 10 give -0.2. The second
    // argument, 99, has no effect.
    rotateSelected(10, 99);
    rotateSelected(10, 99);
    EXPECT_TRUE(a->getOrientation().equals(
        Ogre::Quaternion(Ogre::Radian(-0.2f), Ogre::Vector3::UNIT_Y), Ogre::Radian(1e-4f)));
    // Two commands, the move and the turn: the two rotations were merged into one.
    EXPECT_EQ(history.count(), start + 2);
    EXPECT_EQ(history.undoText(), "Turn");

    cloneSelected();
    Ogre::SceneNode* copy = bunkerNode(1);
    ASSERT_NE(copy, nullptr);
    // The clone lies exactly on its original, and the original stays selected, so a following drag
    // would take the original away.
    EXPECT_EQ(copy->getPosition(), a->getPosition());
    EXPECT_EQ(copy->getOrientation(), a->getOrientation());
    EXPECT_EQ(copy->getScale(), a->getScale());
    EXPECT_EQ(selectedNode(), a);
    EXPECT_FALSE(copy->getShowBoundingBox());

    editorApp.document.undoStack().undo(); // the clone
    EXPECT_EQ(bunkerNode(1), nullptr);
    editorApp.document.undoStack().undo(); // the turn
    EXPECT_EQ(a->getOrientation(), Ogre::Quaternion::IDENTITY);
    editorApp.document.undoStack().undo(); // the move
    EXPECT_EQ(a->getPosition(), Ogre::Vector3(1250, 0, 1250));
    editorApp.document.undoStack().redo();
    expectNear(a->getPosition(), {1270, 0, 1230}, 0.5f);
}

// The group follows the bunker pressed, not its own centre: b goes to the cursor and a keeps its
// distance from it.
TEST_F(Editing, AGroupMovesWithThePressedBunkerAndTurnsAboutItsCentre) {
    Ogre::SceneNode* a = placeBunkerAt({1230, 0, 1250});
    Ogre::SceneNode* b = placeBunkerAt({1270, 0, 1250});
    editorApp.document.selectAll();
    const Ogre::Vector2 atB = screenPointOf(b->getPosition());
    beginGesture();
    // Tells the move which of the two selected bunkers is held.
    pickAt(atB.x, atB.y);
    const Ogre::Vector2 target = screenPointOf({1280, 0, 1240});
    moveSelectedTo(target.x, target.y);
    expectNear(b->getPosition(), {1280, 0, 1240}, 0.5f);
    // b moved by (10, -10), so a goes from (1230, 1250) to (1240, 1240).
    expectNear(a->getPosition(), {1240, 0, 1240}, 0.5f);

    beginGesture();
    // Ten turns of 0.314159 radians add up to pi. About the centre at (1260, 1240) that swaps the
    // two places: a goes from x 1240 to 1280 and b the other way.
    for (int i = 0; i < 10; ++i)
        rotateSelected(-31.4159f, 0); // half a turn in all
    expectNear(a->getPosition(), {1280, 0, 1240}, 0.5f);
    expectNear(b->getPosition(), {1240, 0, 1240}, 0.5f);

    duplicateSelected(editorApp.document);
    EXPECT_EQ(bunkerCount(), 4u);
    // The copies become the selection, so the delete below removes them and leaves the originals.
    EXPECT_EQ(editorApp.document.selection(), (Selection{2, 3}));
    // Copies are shifted by 12 along z, so they don't hide what they were made from.
    expectNear(bunkerNode(2)->getPosition(), a->getPosition() + Ogre::Vector3(0, 0, 12), 1e-3f);
    deleteSelected(editorApp.document);
    EXPECT_EQ(bunkerCount(), 2u);
}

TEST_F(Editing, NoGroundNoMoveAndTurningNothingOnlyRedraws) {
    Ogre::SceneNode* a = placeBunkerAt({1250, 0, 1250});
    rotateSelected(10, 0); // nothing selected
    EXPECT_EQ(a->getOrientation(), Ogre::Quaternion::IDENTITY);
    // The single command is the placement; a turn with nothing selected adds none.
    EXPECT_EQ(editorApp.document.undoStack().count(), 1);
    const Ogre::Vector2 atA = screenPointOf(a->getPosition());
    selectAt(atA.x, atA.y);
    // Looking at the sky from the ground: no ground under the cursor.
    editorApp.cameraNode()->setPosition(1250, 9, 1250);
    // The camera looks 191 up over 250 ahead, about 37 degrees above the horizon, so the ray
    // through the point below never comes down to the ground.
    editorApp.cameraNode()->lookAt(Ogre::Vector3(1250, 200, 1000), Ogre::Node::TS_WORLD);
    moveSelectedTo(0.5f, 0.1f);
    EXPECT_EQ(a->getPosition(), Ogre::Vector3(1250, 0, 1250));
}

// Follows one bunker through snapped placing, moving and turning, then measures from it with the
// tape. Positions are rounded to whole yards from the field's centre, not to whole scene lengths.
TEST_F(Editing, SnapPlacesMovesTapesAndTurnsOnWholeStepsAndCtrlIgnoresIt) {
    // Yards: one yard is 6 scene lengths from the centre at (1250, 1250).
    edits.settings.snapStep = 1;
    // In yards from the centre this is (3.28, -2.37), which rounds to (3, -2) and so to (1268,
    // 1238).
    const Ogre::Vector2 at = screenPointOf({1269.7f, 0, 1235.8f});
    createBunkerAt(at.x, at.y);
    Ogre::SceneNode* a = bunkerNode(0);
    ASSERT_NE(a, nullptr);
    expectNear(a->getPosition(), {1268, 0, 1238}, 1e-3f);

    beginGesture();
    // This is (1.23, -1.12) yards, which rounds to (1, -1) and so to (1256, 1244).
    const Ogre::Vector2 to = screenPointOf({1257.4f, 0, 1243.3f});
    moveSelectedTo(to.x, to.y);
    expectNear(a->getPosition(), {1256, 0, 1244}, 1e-3f);
    EXPECT_EQ(edits.readout.activity(), "Moved 2.2 yd"); // from (3, -2) to (1, -1)
    // Stands for Ctrl held during the drag: the bunker goes to the cursor itself.
    snapIgnored = true;
    moveSelectedTo(to.x, to.y);
    expectNear(a->getPosition(), {1257.4f, 0, 1243.3f}, 0.5f);
    // The free position is about 1.4 from the snapped one, so this tells the two apart where the
    // tolerance of 0.5 alone might look loose.
    EXPECT_GT(std::abs(a->getPosition().x - 1256), 0.1f);
    snapIgnored = false;
    // Snapping again within the same drag gives the same spot as before, as the position is worked
    // out from the cursor.
    moveSelectedTo(to.x, to.y);
    expectNear(a->getPosition(), {1256, 0, 1244}, 1e-3f);
    endDrag();
    EXPECT_EQ(edits.readout.activity(), "");

    // Shift: the turn goes in steps of 15 degrees, counted from where the drag began.
    beginGesture();
    snapHeadings = true;
    rotateSelected(10, 0); // -5.7 degrees: still 0
    EXPECT_NEAR(headingOf(editorApp.document.layout().bunkers()[0].orientation), 0, 1e-3);
    // Three calls make -17.2 degrees, and the nearest step is -15, a heading of 345. The unrounded
    // sum has to be kept between calls: rounding each -5.7 by itself would give 0 for ever.
    for (int i = 0; i < 2; ++i)
        rotateSelected(10, 0); // -17.2 degrees in all
    EXPECT_NEAR(headingOf(editorApp.document.layout().bunkers()[0].orientation), 345, 1e-3);
    EXPECT_EQ(edits.readout.activity(), "Turned -15.0\xC2\xB0");
    snapHeadings = false;

    // The tape takes the bunker's centre near it and snaps its other end.
    endDrag();
    // About 1.4 away from the bunker at (1256, 1244), near enough for the tape to start at its
    // centre.
    const Ogre::Vector2 nearA = screenPointOf({1257, 0, 1245});
    // In yards this is (1.03, 8.98), which snaps to (1, 9) or (1256, 1304): 60 lengths from the
    // bunker, hence 10.0 yards.
    const Ogre::Vector2 far = screenPointOf({1256.2f, 0, 1243.9f + 60});
    const std::unique_ptr<Tool> tape = makeTapeMeasureTool(tools);
    tape->press({{nearA.x, nearA.y}});
    tape->drag({{far.x, far.y}});
    EXPECT_EQ(edits.readout.activity(), "10.0 yd at 0.0\xC2\xB0 to the 50");
    tape->release({{far.x, far.y}});
    ASSERT_EQ(edits.tapes.kept().size(), 1u);
    // Exactly equal, because the tape takes over the bunker's own position.
    EXPECT_EQ(edits.tapes.kept()[0].from.x, editorApp.document.layout().bunkers()[0].position.x);
    EXPECT_EQ(edits.readout.activity(), "10.0 yd at 0.0\xC2\xB0 to the 50");
    clearTapes(edits.tapes, edits.readout);
    EXPECT_TRUE(edits.tapes.kept().empty());
    EXPECT_EQ(edits.readout.activity(), "");
}

// Counts the readout's signals and the frames drawn while the mouse hovers, to show that the text
// can change without a redraw.
TEST_F(Editing, TheCursorsReadoutFollowsTheMouseWithoutDrawingAFrame) {
    int heard = 0;
    QObject::connect(&edits.readout, &Readout::changed, [&] { ++heard; });
    EditGestures gestures{tools};
    gestures.setViewSize(650, 600);
    // Turns view fractions into the whole pixels that a mouse event carries, for the size set
    // above.
    const auto hoverAt = [&](float x, float y) {
        gestures.move({static_cast<int>(x * 650), static_cast<int>(y * 600)});
    };
    // 96 lengths from the centre, while the field ends at 15 * 6 = 90, so there is no cursor
    // position to show.
    const Ogre::Vector2 off = screenPointOf({1250 + 16 * 6, 0, 1250}); // beyond the 15-yard end
    hoverAt(off.x, off.y);
    // Drops whatever the first hover signalled, so the count starts with the cursor off the field.
    heard = 0;
    const std::uint64_t frames = editorApp.framesDrawn;
    const Ogre::Vector2 centre = screenPointOf({1250, 0, 1250});
    hoverAt(centre.x, centre.y);
    ASSERT_TRUE(edits.readout.cursor());
    // The tolerance leaves room for cutting the position down to whole pixels.
    EXPECT_NEAR(edits.readout.cursor()->along, 0, 0.1);
    EXPECT_NEAR(edits.readout.cursor()->across, 0, 0.1);
    hoverAt(centre.x, centre.y); // the same point: nothing to tell
    hoverAt(off.x, off.y);
    EXPECT_FALSE(edits.readout.cursor());
    // One signal for entering the field and one for leaving it; the repeated point adds none.
    EXPECT_EQ(heard, 2);
    // Would draw a frame if one had been asked for, so an unchanged count proves that none was.
    editorApp.frames.drawPending();
    EXPECT_EQ(editorApp.framesDrawn, frames);
}

// Ground at height 1.49 where x < 1250, at 1.51 beyond it.
class GroundHeight : public EditorFixture {
    // Writes a heightmap and its configuration into the home folder, then adds that folder to the
    // resource locations so the engine can find both.
    void prepareTerrain() override {
        constexpr int samples = 65;
        std::ofstream raw(home.file("steps.raw"), std::ios::binary);
        for (int row = 0; row < samples; ++row)
            for (int column = 0; column < samples; ++column) {
                // A sample is scaled by MaxHeight: 48824 / 65535 * 2 is 1.49 and 49479 / 65535 * 2
                // is 1.51.
                const unsigned sample = column < samples / 2 ? 48824 : 49479; // of 65535 × 2
                // Two bytes per sample, low byte first, to agree with the bpp of 2 set below.
                raw.put(char(sample & 0xFF)).put(char(sample >> 8));
            }
        home.write("terrain.cfg", "WorldTexture=terrain_grass.png\nHeightmap.image=steps.raw\n"
                                  "Heightmap.raw.size=65\nHeightmap.raw.bpp=2\nPageSize=65\n"
                                  "PageWorldX=3000\nPageWorldZ=3000\nMaxHeight=2\n");
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(home.path.string(),
                                                                       "FileSystem");
    }
};

// The limit for placing lies between the two heights, so a press on the lower half works and one
// on the upper half finds no ground.
TEST_F(GroundHeight, PlacesBelowOneAndAHalfOnly) {
    // The terrain's height is part of the point, so that the ray meets the surface at this x and
    // not somewhere beside it.
    const Ogre::Vector2 low = screenPointOf({1200, 1.49f, 1250});
    const Ogre::Vector2 high = screenPointOf({1300, 1.51f, 1250});
    const auto ground = editorApp.groundPointAt({low.x, low.y});
    ASSERT_TRUE(ground);
    // The point returned lies at 0, not at the 1.49 of the terrain.
    EXPECT_EQ(ground->y, 0);
    EXPECT_FALSE(editorApp.groundPointAt({high.x, high.y}));

    createBunkerAt(high.x, high.y);
    EXPECT_EQ(bunkerCount(), 0u);
    createBunkerAt(low.x, low.y);
    ASSERT_NE(bunkerNode(0), nullptr);
    EXPECT_EQ(bunkerNode(0)->getPosition().y, 0);
}

} // namespace
