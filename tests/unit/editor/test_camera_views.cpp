#include "EditorFixture.h"

#include <OgreSceneNode.h>

namespace {

using CameraViews = EditorFixture;

Ogre::Vector3 facing() {
    return editorApp.cameraOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
}

void expectFacing(const Ogre::Vector3& from, const Ogre::Vector3& to) {
    const Ogre::Vector3 wanted = (to - from).normalisedCopy();
    EXPECT_NEAR(facing().dotProduct(wanted), 1.0f, 1e-5f);
}

void switchTo(std::int32_t mode) {
    editorApp.storeView();
    cameraViewMode = mode;
    editorApp.restoreView();
}

TEST_F(CameraViews, DefaultPoses) {
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1251, 420.00003f, 1250));
    expectFacing({1251, 420.00003f, 1250}, {1250, 1, 1250});

    switchTo(1);
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1490, 9, 1250));
    expectFacing({1490, 9, 1250}, {1250, 9, 1250});

    switchTo(2);
    EXPECT_EQ(editorApp.cameraPosition(), Ogre::Vector3(1490, 120.00001f, 1250));
    expectFacing({1490, 120.00001f, 1250}, {1250, 0.2f + 9.6f, 1250});

    fieldDimensions.fieldLength = 150;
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

} // namespace
