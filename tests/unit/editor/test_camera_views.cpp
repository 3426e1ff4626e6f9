/*
 * Drives the editor's camera through its Top, First Person, perspective and Plan views and checks
 * where it stands, which way it faces and what ground it shows. A test switches view, moves,
 * turns, pans or zooms through the app, then compares the camera's pose or the ground points found
 * under fractions of the view. The scene's centre is x 1250, z 1250, and the field's length runs
 * along x. Poses are remembered per view, so steps in one test build on each other until a reset,
 * a new field or the next test's fresh fixture.
 */
#include "EditorFixture.h"

#include <OgreCamera.h>
#include <OgreSceneNode.h>

namespace {

// Functions, not constants: the unit table is another file's static.
float standingEye() {
    return eyeHeightInScene(Stance::Standing);
}

// On the default field's near back line, 15 yards of 6 scene lengths from the 50.
Ogre::Vector3 firstPersonPose() {
    // 15 yards of 6 give 90, so the eye stands at x 1340.
    return {1250 + 15 * 6, standingEye(), 1250};
}

// The tolerance bounds the straight-line distance between the points, not the error on one axis.
void expectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected, float tolerance) {
    EXPECT_LT(actual.distance(expected), tolerance) << actual << " against " << expected;
}

class CameraViews : public EditorFixture {
protected:
    // An Ogre camera looks along its own negative Z, so turning that axis by the camera's
    // orientation gives the direction of view in the world.
    Ogre::Vector3 facing() {
        return editorApp.cameraOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    }

    // The dot product of two unit vectors is the cosine of the angle between them; within 1e-5 of
    // 1 means about a quarter of a degree. Roll about the line of sight goes unnoticed here.
    void expectFacing(const Ogre::Vector3& from, const Ogre::Vector3& to) {
        const Ogre::Vector3 wanted = (to - from).normalisedCopy();
        EXPECT_NEAR(facing().dotProduct(wanted), 1.0f, 1e-5f);
    }

    // By number, 0 is the Top view, 1 First Person and 2 the perspective.
    void switchTo(std::int32_t mode) { editorApp.switchView(static_cast<CameraView>(mode)); }

    // One unit off the centre in x, so the line of sight to the middle of the field is not quite
    // vertical. The height is asked of the app because it depends on the field and the view's
    // shape.
    Ogre::Vector3 topPose() const { return {1251, editorApp.fittedTopHeight(), 1250}; }

    // Where the ground under a view point lies (the ground plane; the rays below
    // look down onto the field).
    Ogre::Vector3 groundAt(float x, float y) {
        // View points are fractions of the view: 0.5, 0.5 is its middle, and y grows downwards.
        const auto point = editorApp.groundPlanePointAt(x, y);
        EXPECT_TRUE(point.has_value()) << x << ", " << y;
        // The expectation above does not end the test, so a ray that misses the ground yields the
        // origin instead of reading an empty optional.
        return point.value_or(Ogre::Vector3::ZERO);
    }
};

TEST_F(CameraViews, DefaultPoses) {
    EXPECT_EQ(editorApp.cameraPosition(), topPose());
    expectFacing(topPose(), {1250, 1, 1250});

    // At the near back line, at a standing player's eyes, down the field.
    switchTo(1);
    EXPECT_EQ(editorApp.cameraPosition(), firstPersonPose());
    expectFacing(firstPersonPose(), {1250, standingEye(), 1250});

    switchTo(2);
    // The literal rounds to the float just above 120 and the comparison is exact, so a plain 120
    // would not match.
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1490, 120.00001f, 1250));
    expectFacing({1490, 120.00001f, 1250}, {1250, 0.2f + 9.6f, 1250});

    editorApp.sceneDimensions.fieldLength = 150;
    editorApp.sceneDimensions.unitScale = 20.0f / 3; // feet: the back line 75 ft out
    switchTo(1);
    // First Person was visited above and comes back with its remembered pose; the reset works it
    // out anew from the changed dimensions: 75 ft of 2 scene lengths is 150, so x is 1400.
    editorApp.resetView();
    expectNear(editorApp.cameraPosition(), {1400, standingEye(), 1250}, 1e-3f);
}

TEST_F(CameraViews, FirstPersonEyesFollowTheStance) {
    const float prone = eyeHeightInScene(Stance::Prone);
    const float kneeling = eyeHeightInScene(Stance::Kneeling);
    switchTo(1);
    editorApp.moveCamera(3, 0, 0);
    const Ogre::Vector3 moved = editorApp.cameraPosition();
    chooseStance(editorApp.document, edits.lanes, Stance::Prone);
    // A stance changes the eyes' height and leaves the place walked to alone.
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(moved.x, prone, moved.z));
    // Changed in another view, the stance is where First Person is seen from next.
    switchTo(0);
    chooseStance(editorApp.document, edits.lanes, Stance::Kneeling);
    EXPECT_EQ(editorApp.cameraPosition(), topPose());
    switchTo(1);
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(moved.x, kneeling, moved.z));
    editorApp.resetView();
    // A reset returns to the back line but keeps the chosen stance.
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(firstPersonPose().x, kneeling, 1250));
}

TEST_F(CameraViews, TopAndPlanFitTheWholeField) {
    // Three tenths of a unit scale is the unit's scene length: 6 for a yard, 2 for a foot, about
    // 6.56 for a meter.
    const float yard = 20.0f, meter = 21.872265f, foot = 20.0f / 3;
    const struct {
        const char* name;
        std::uint32_t width, length;
        float unitScale, aspect;
        float planHeight; // the field's length or width, whichever binds, with a tenth more
    } cases[] = {
        {"30 by 16 yards", 16, 30, yard, 4.0f / 3, 180 * 1.1f},
        {"150 by 75 feet", 75, 150, foot, 4.0f / 3, 300 * 1.1f},
        {"50 by 30 meters in a tall view: the width binds", 30, 50, meter, 0.5f,
         30 * 6.5616795f / 0.5f * 1.1f},
    };
    // In the last case 30 m is 196.9 wide, and a view half as wide as high needs 393.7 of height
    // to hold it, more than the 328.1 of the 50 m length. In the first, 96 of width needs just 72,
    // so the length of 180 binds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editorApp.sceneDimensions.fieldWidth = c.width;
        editorApp.sceneDimensions.fieldLength = c.length;
        editorApp.sceneDimensions.unitScale = c.unitScale;
        editorApp.camera->setAspectRatio(c.aspect);
        editorApp.switchView(CameraView::Plan);
        // The dimensions and the aspect are written directly, so the view must be reset to be
        // fitted to them.
        editorApp.resetView();
        EXPECT_NEAR(editorApp.camera->getOrthoWindowHeight(), c.planHeight, 0.01f);
        // The Top view sees the same ground from its height.
        editorApp.switchView(CameraView::Top);
        editorApp.resetView();
        EXPECT_NEAR(groundAt(0.5f, 1).x - groundAt(0.5f, 0).x, c.planHeight, 0.01f * c.planHeight);
        // World z falls from the view's left edge to its right, hence left minus right.
        EXPECT_NEAR(groundAt(0, 0.5f).z - groundAt(1, 0.5f).z, c.planHeight * c.aspect,
                    0.01f * c.planHeight);
        expectNear(groundAt(0.5f, 0.5f), {1250, 0, 1250}, 1.0f);
    }
}

TEST_F(CameraViews, AFieldBeyondTheWheelsReachIsFittedAllTheSame) {
    editorApp.camera->setAspectRatio(4.0f / 3);
    // 150 yards: 900 scene lengths and a tenth more, from higher than the wheel's 1000.
    editorApp.sceneDimensions.fieldLength = 150;
    // 80 yards are 480 across and need 360 of height at this aspect, so the length binds.
    editorApp.sceneDimensions.fieldWidth = 80;
    editorApp.resetView();
    const float fitted = editorApp.cameraPosition().y;
    EXPECT_GT(fitted, 1000);
    EXPECT_NEAR(groundAt(0.5f, 1).x - groundAt(0.5f, 0).x, 990, 10);
    // Moving keeps the height, a notch out goes no higher, a notch in comes down.
    editorApp.moveCamera(5, 5, 0);
    editorApp.zoomAt(0.5f, 0.5f, -1);
    EXPECT_FLOAT_EQ(editorApp.cameraPosition().y, fitted);
    editorApp.zoomAt(0.5f, 0.5f, 1);
    EXPECT_LT(editorApp.cameraPosition().y, fitted);

    // The Plan view likewise beyond its 2000.
    editorApp.sceneDimensions.fieldLength = 1000;
    editorApp.sceneDimensions.unitScale = 20.0f / 3;
    editorApp.switchView(CameraView::Plan);
    editorApp.resetView();
    // 1000 ft of 2 scene lengths is 2000, and a tenth more is 2200.
    EXPECT_NEAR(editorApp.camera->getOrthoWindowHeight(), 2000 * 1.1f, 0.1f);
    // A notch out must hold the fitted 2200, neither growing it nor pulling it back to the wheel's
    // 2000.
    editorApp.zoomAt(0.5f, 0.5f, -1);
    EXPECT_NEAR(editorApp.camera->getOrthoWindowHeight(), 2000 * 1.1f, 0.1f);
}

TEST_F(CameraViews, ClampKeepsTheCameraInItsBox) {
    // In the Top view x and z are held to 750..1750 and the height runs from prone eyes to 1000.
    // An axis within its range is left as it was, and the last case, on two of the edges, stays
    // put.
    const struct {
        Ogre::Vector3 before, after;
    } cases[] = {{{1760, 100, 1250}, {1750, 100, 1250}},
                 {{700, 3, 800}, {750, 3, 800}},
                 {{700, 1, 800}, {750, eyeHeightInScene(Stance::Prone), 800}},
                 {{1250, 2000, 1800}, {1250, 1000, 1750}},
                 {{750, 6, 1750}, {750, 6, 1750}}};
    for (const auto& c : cases) {
        editorApp.cameraNode()->setPosition(c.before);
        // Setting the node's position directly goes round the app's limits, so the clamp is called
        // by hand.
        editorApp.clampCameraPosition();
        EXPECT_EQ(editorApp.cameraPosition(), c.after);
    }
}

TEST_F(CameraViews, EachViewRemembersItsPose) {
    switchTo(1);
    editorApp.moveCamera(3, 0, 0);
    const Ogre::Vector3 moved = editorApp.cameraPosition();
    EXPECT_NE(moved, firstPersonPose());
    switchTo(0);
    EXPECT_EQ(editorApp.cameraPosition(), topPose());
    switchTo(1);
    EXPECT_EQ(editorApp.cameraPosition(), moved);

    editorApp.resetView();
    EXPECT_EQ(editorApp.cameraPosition(), firstPersonPose());
    // Leaving and coming back shows that the reset replaced the remembered pose too, not just the
    // current one.
    switchTo(0);
    switchTo(1);
    EXPECT_EQ(editorApp.cameraPosition(), firstPersonPose());
}

TEST_F(CameraViews, ANewOrOpenedFieldIsFittedInEveryViewAResizeKeepsThem) {
    switchTo(1);
    editorApp.moveCamera(3, 0, 0);
    switchTo(0);
    editorApp.zoomAt(0.5f, 0.5f, 3);
    const Ogre::Vector3 zoomed = editorApp.cameraPosition();
    // The Top view is zoomed in at this point, so a refit on resize would show as a changed
    // position.
    resizeField(parts, {16, 40, 16, 40, 20.0f});
    EXPECT_EQ(editorApp.cameraPosition(), zoomed);

    newField(parts, {120, 150, 120, 150, 20.0f / 3});
    const Ogre::Vector3 fitted = editorApp.cameraPosition();
    EXPECT_NEAR(fitted.y, editorApp.fittedTopHeight(), 1e-3);
    EXPECT_GT(fitted.y, zoomed.y);
    // First Person on the new field's back line, 75 ft of 2 scene lengths from the 50.
    switchTo(1);
    // First Person had been moved before the new field came, so this also shows that its old pose
    // was dropped.
    expectNear(editorApp.cameraPosition(), {1250 + 75 * 2, standingEye(), 1250}, 0.01f);
}

TEST_F(CameraViews, FirstPersonHeightStaysBetweenProneEyesAndEighteen) {
    switchTo(1);
    // Twenty steps are more than enough to reach the limit from either end, so the height left is
    // the limit itself.
    for (int i = 0; i < 20; ++i)
        editorApp.moveCamera(0, 0, 1);
    EXPECT_FLOAT_EQ(editorApp.cameraPosition().y, 18);
    for (int i = 0; i < 20; ++i)
        editorApp.moveCamera(0, 0, -1);
    EXPECT_FLOAT_EQ(editorApp.cameraPosition().y, eyeHeightInScene(Stance::Prone));
}

TEST_F(CameraViews, PerspectiveNeverComesWithinFiftyOfTheCentre) {
    switchTo(2);
    // Looking along -X from 100 away: forward moves go straight at the centre.
    for (float distance : {49.0f, 50.0f}) {
        editorApp.cameraNode()->setPosition(1350, 120, 1250);
        editorApp.cameraNode()->lookAt(Ogre::Vector3(1250, 120, 1250), Ogre::Node::TS_WORLD);
        // The steps are 51 and 50. The first would end 49 from the centre and is refused whole,
        // not shortened; the second ends exactly at 50 and is allowed. The distance counted is
        // level: the camera stays 120 high.
        const float step = 100 - distance;
        const Ogre::Vector3 before = editorApp.cameraPosition();
        // With tracking off, the level heading just set stays, and the step runs straight along x.
        editorApp.cameraNode()->setAutoTracking(false);
        editorApp.moveCamera(0, -step, 0);
        const Ogre::Vector3 after = editorApp.cameraPosition();
        if (distance < 50)
            EXPECT_EQ(after, before);
        else
            EXPECT_NEAR(after.x, 1300, 1e-3f);
    }
}

TEST_F(CameraViews, PerspectiveKeepsFacingTheFiftyYardLine) {
    switchTo(2);
    editorApp.rotateCamera(12.5f, 12.5f);
    editorApp.rotateCamera(12.5f, -5);
    editorApp.moveCamera(4, 7, 0);
    expectFacing(editorApp.cameraPosition(), {1250, 0.2f + 9.6f, 1250});
}

TEST_F(CameraViews, TurningIgnoresTheVerticalComponent) {
    for (std::int32_t mode : {0, 1}) {
        switchTo(mode);
        const Ogre::Quaternion before = editorApp.cameraOrientation();
        editorApp.rotateCamera(0, 12.5f);
        EXPECT_EQ(editorApp.cameraOrientation(), before);
        editorApp.rotateCamera(10, 0);
        const float perPixel = mode == 0 ? -0.001f : -0.005f;
        // The turn is multiplied on the left, so it is about the world's vertical axis, not the
        // camera's own. Ten pixels give -0.01 radians in Top and -0.05 in First Person.
        EXPECT_TRUE(editorApp.cameraOrientation().equals(
            Ogre::Quaternion(Ogre::Radian(10 * perPixel), Ogre::Vector3::UNIT_Y) * before,
            Ogre::Radian(1e-5f)));
    }
}

TEST_F(CameraViews, DraggingTheViewKeepsTheHeldGroundUnderTheCursor) {
    for (CameraView view : {CameraView::Top, CameraView::FirstPerson, CameraView::Plan}) {
        SCOPED_TRACE(static_cast<int>(view));
        editorApp.switchView(view);
        // Both points lie in the lower half of the view, below the horizon of First Person's level
        // gaze, so their rays meet the ground.
        const Ogre::Vector3 held = groundAt(0.4f, 0.7f);
        editorApp.panView({0.4f, 0.7f}, {0.55f, 0.8f});
        expectNear(groundAt(0.55f, 0.8f), held, 0.05f);
        EXPECT_GT(groundAt(0.4f, 0.7f).distance(held), 1.0f) << "the view did not move";
    }
}

TEST_F(CameraViews, TheWheelZoomsTowardsThePointUnderTheCursor) {
    for (CameraView view : {CameraView::Top, CameraView::Plan}) {
        SCOPED_TRACE(static_cast<int>(view));
        editorApp.switchView(view);
        const Ogre::Vector3 held = groundAt(0.3f, 0.6f);
        const float spanBefore = groundAt(0, 0.5f).distance(groundAt(1, 0.5f));
        editorApp.zoomAt(0.3f, 0.6f, 2);
        expectNear(groundAt(0.3f, 0.6f), held, 0.05f);
        // A notch in scales the ground seen by 0.8, so two leave 0.8 * 0.8 = 0.64 of the span; two
        // notches out restore it.
        EXPECT_NEAR(groundAt(0, 0.5f).distance(groundAt(1, 0.5f)), spanBefore * 0.64f,
                    spanBefore * 0.01f);
        editorApp.zoomAt(0.3f, 0.6f, -2);
        expectNear(groundAt(0.3f, 0.6f), held, 0.05f);
        EXPECT_NEAR(groundAt(0, 0.5f).distance(groundAt(1, 0.5f)), spanBefore, 0.5f);
    }
}

TEST_F(CameraViews, TheWheelMovesFirstPersonForwardAndThePerspectiveCloser) {
    switchTo(1);
    editorApp.zoomAt(0.5f, 0.5f, 1);
    // First Person faces down the field towards smaller x, so one notch is 10 scene lengths off x.
    EXPECT_EQ(editorApp.cameraPosition(), firstPersonPose() - Ogre::Vector3(10, 0, 0));

    switchTo(2);
    const Ogre::Vector3 target(1250, 0.2f + 9.6f, 1250);
    const float before = editorApp.cameraPosition().distance(target);
    editorApp.zoomAt(0.5f, 0.5f, 1);
    EXPECT_NEAR(editorApp.cameraPosition().distance(target), before * 0.8f, 0.01f);
    expectFacing(editorApp.cameraPosition(), target);
}

TEST_F(CameraViews, ZoomStopsAtEachViewsLimits) {
    // A hundred notches would shrink the view far past its limit, so what is read is the limit: 20
    // and 1000 for the Top height, 20 and 2000 for the Plan's window.
    editorApp.zoomAt(0.5f, 0.5f, 100);
    EXPECT_NEAR(editorApp.cameraPosition().y, 20, 1e-3f);
    editorApp.zoomAt(0.5f, 0.5f, -100);
    EXPECT_NEAR(editorApp.cameraPosition().y, 1000, 1e-3f);

    editorApp.switchView(CameraView::Plan);
    editorApp.zoomAt(0.5f, 0.5f, 100);
    EXPECT_FLOAT_EQ(editorApp.camera->getOrthoWindowHeight(), 20);
    editorApp.zoomAt(0.5f, 0.5f, -100);
    EXPECT_FLOAT_EQ(editorApp.camera->getOrthoWindowHeight(), 2000);

    switchTo(2);
    editorApp.zoomAt(0.5f, 0.5f, 100);
    EXPECT_GE(editorApp.cameraPosition().distance({1250, 0.2f + 9.6f, 1250}), 50 - 1e-3f);
}

TEST_F(CameraViews, PlanViewIsATrueFittedPlanAndRemembersItsZoom) {
    editorApp.switchView(CameraView::Plan);
    EXPECT_EQ(editorApp.camera->getProjectionType(), Ogre::PT_ORTHOGRAPHIC);
    // True distances: equal steps on the screen are equal steps on the ground,
    // and the field's 30 yards of length (180 units) fill the height with a tenth more.
    const float top = groundAt(0.5f, 0).x, middle = groundAt(0.5f, 0.5f).x;
    EXPECT_NEAR(middle - top, groundAt(0.5f, 1).x - middle, 1e-3f);
    EXPECT_NEAR(groundAt(0.5f, 1).x - top, 180 * 1.1f, 0.01f);
    expectNear(groundAt(0.5f, 0.5f), {1250, 0, 1250}, 0.01f);

    editorApp.zoomAt(0.5f, 0.5f, 1);
    const float zoomed = editorApp.camera->getOrthoWindowHeight();
    switchTo(0);
    // The views share one camera, so leaving the Plan has to give it back its perspective
    // projection.
    EXPECT_EQ(editorApp.camera->getProjectionType(), Ogre::PT_PERSPECTIVE);
    editorApp.switchView(CameraView::Plan);
    EXPECT_FLOAT_EQ(editorApp.camera->getOrthoWindowHeight(), zoomed);
    editorApp.resetView();
    EXPECT_NEAR(editorApp.camera->getOrthoWindowHeight(), 180 * 1.1f, 0.01f);
}

} // namespace
