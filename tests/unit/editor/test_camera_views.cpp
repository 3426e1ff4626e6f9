#include "EditorFixture.h"

#include <OgreSceneNode.h>

namespace {

class CameraViews : public EditorFixture {
protected:
    Ogre::Vector3 facing() {
        return editorApp.cameraOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    }

    void expectFacing(const Ogre::Vector3& from, const Ogre::Vector3& to) {
        const Ogre::Vector3 wanted = (to - from).normalisedCopy();
        EXPECT_NEAR(facing().dotProduct(wanted), 1.0f, 1e-5f);
    }

    void switchTo(std::int32_t mode) {
        editorApp.switchView(static_cast<CameraView>(mode));
    }

    // Where the ground under a view point lies (the ground plane; the rays below
    // look down onto the field).
    Ogre::Vector3 groundAt(float x, float y) {
        const auto point = editorApp.groundPlanePointAt(x, y);
        EXPECT_TRUE(point.has_value()) << x << ", " << y;
        return point.value_or(Ogre::Vector3::ZERO);
    }
};

TEST_F(CameraViews, DefaultPoses) {
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1251, 420.00003f, 1250));
    expectFacing({1251, 420.00003f, 1250}, {1250, 1, 1250});

    switchTo(1);
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1490, 9, 1250));
    expectFacing({1490, 9, 1250}, {1250, 9, 1250});

    switchTo(2);
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1490, 120.00001f, 1250));
    expectFacing({1490, 120.00001f, 1250}, {1250, 0.2f + 9.6f, 1250});

    editorApp.sceneDimensions.fieldLength = 150;
    switchTo(1);
    editorApp.resetView();
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1750, 9, 1250));
}

TEST_F(CameraViews, ClampKeepsTheCameraInItsBox) {
    const struct {
        Ogre::Vector3 before, after;
    } cases[] = {{{1760, 100, 1250}, {1750, 100, 1250}},
                 {{700, 3, 800}, {750, 6, 800}},
                 {{1250, 2000, 1800}, {1250, 1000, 1750}},
                 {{750, 6, 1750}, {750, 6, 1750}}};
    for (const auto& c : cases) {
        editorApp.cameraNode()->setPosition(c.before);
        editorApp.clampCameraPosition();
        EXPECT_EQ(editorApp.cameraPosition(), c.after);
    }
}

TEST_F(CameraViews, EachViewRemembersItsPose) {
    switchTo(1);
    editorApp.moveCamera(3, 0, 0);
    const Ogre::Vector3 moved = editorApp.cameraPosition();
    EXPECT_NE(moved, Ogre::Vector3(1490, 9, 1250));
    switchTo(0);
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1251, 420.00003f, 1250));
    switchTo(1);
    EXPECT_EQ(editorApp.cameraPosition(), moved);

    editorApp.resetView();
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1490, 9, 1250));
    switchTo(0);
    switchTo(1);
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1490, 9, 1250));
}

TEST_F(CameraViews, FirstPersonHeightStaysBetweenSixAndEighteen) {
    switchTo(1);
    for (int i = 0; i < 20; ++i)
        editorApp.moveCamera(0, 0, 1);
    EXPECT_FLOAT_EQ(editorApp.cameraPosition().y, 18);
    for (int i = 0; i < 20; ++i)
        editorApp.moveCamera(0, 0, -1);
    EXPECT_FLOAT_EQ(editorApp.cameraPosition().y, 6);
}

TEST_F(CameraViews, PerspectiveNeverComesWithinFiftyOfTheCentre) {
    switchTo(2);
    // Looking along -X from 100 away: forward moves go straight at the centre.
    for (float distance : {49.0f, 50.0f}) {
        editorApp.cameraNode()->setPosition(1350, 120, 1250);
        editorApp.cameraNode()->lookAt(Ogre::Vector3(1250, 120, 1250), Ogre::Node::TS_WORLD);
        const float step = 100 - distance;
        const Ogre::Vector3 before = editorApp.cameraPosition();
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
        EXPECT_TRUE(editorApp.cameraOrientation().equals(
            Ogre::Quaternion(Ogre::Radian(10 * perPixel), Ogre::Vector3::UNIT_Y) * before,
            Ogre::Radian(1e-5f)));
    }
}

void expectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected, float tolerance) {
    EXPECT_LT(actual.distance(expected), tolerance) << actual << " against " << expected;
}

TEST_F(CameraViews, DraggingTheViewKeepsTheHeldGroundUnderTheCursor) {
    for (CameraView view : {CameraView::Top, CameraView::FirstPerson, CameraView::Plan}) {
        SCOPED_TRACE(static_cast<int>(view));
        editorApp.switchView(view);
        const Ogre::Vector3 held = groundAt(0.4f, 0.7f);
        editorApp.panView(0.4f, 0.7f, 0.55f, 0.8f);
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
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1480, 9, 1250));

    switchTo(2);
    const Ogre::Vector3 target(1250, 0.2f + 9.6f, 1250);
    const float before = editorApp.cameraPosition().distance(target);
    editorApp.zoomAt(0.5f, 0.5f, 1);
    EXPECT_NEAR(editorApp.cameraPosition().distance(target), before * 0.8f, 0.01f);
    expectFacing(editorApp.cameraPosition(), target);
}

TEST_F(CameraViews, ZoomStopsAtEachViewsLimits) {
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
    // and the field's 60 yards of length (360 units) fill the height with a margin.
    const float top = groundAt(0.5f, 0).x, middle = groundAt(0.5f, 0.5f).x;
    EXPECT_NEAR(middle - top, groundAt(0.5f, 1).x - middle, 1e-3f);
    EXPECT_NEAR(groundAt(0.5f, 1).x - top, 360 * 1.1f, 0.01f);
    expectNear(groundAt(0.5f, 0.5f), {1250, 0, 1250}, 0.01f);

    editorApp.zoomAt(0.5f, 0.5f, 1);
    const float zoomed = editorApp.camera->getOrthoWindowHeight();
    switchTo(0);
    EXPECT_EQ(editorApp.camera->getProjectionType(), Ogre::PT_PERSPECTIVE);
    editorApp.switchView(CameraView::Plan);
    EXPECT_FLOAT_EQ(editorApp.camera->getOrthoWindowHeight(), zoomed);
    editorApp.resetView();
    EXPECT_NEAR(editorApp.camera->getOrthoWindowHeight(), 360 * 1.1f, 0.01f);
}

} // namespace
