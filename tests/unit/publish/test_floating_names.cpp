#include "publish/FloatingNames.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <cmath>
#include <vector>

namespace {

constexpr float degree = 3.14159265f / 180;
const QColor ground(90, 140, 90);
// Looking along +x with y up: +z is to the right, +y up the picture.
const ViewPose pose{{0, 0, 0}, {10, 0, 0}, 40};

QImage blank(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(ground);
    return picture;
}

// The pixels that differ from the blank ground.
QRect drawnArea(const QImage& picture) {
    QRect area;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) != ground)
                area |= QRect(x, y, 1, 1);
    return area;
}

QImage drawn(int width, int height, const std::vector<FloatingName>& names) {
    QImage picture = blank(width, height);
    drawFloatingNames(picture, pose, names);
    return picture;
}

// A point 10 ahead that shows at (`across`, `down`) in fractions of a picture of `aspect`.
Vec3 showingAt(float across, float down, float aspect) {
    const float tanV = std::tan(pose.fovYDegrees * degree / 2);
    return {10, (1 - 2 * down) * 10 * tanV, (2 * across - 1) * 10 * tanV * aspect};
}

TEST(FloatingNamesTest, ATagStandsJustAboveItsPointWithAStemDownToIt) {
    const QRect area = drawnArea(drawn(800, 600, {{showingAt(0.5f, 0.5f, 4.0f / 3), "D3"}}));
    ASSERT_FALSE(area.isEmpty());
    EXPECT_NEAR(area.center().x(), 400, 2);
    // Down to the point and no further; above it by no more than a tag's height.
    EXPECT_GE(area.bottom(), 298);
    EXPECT_LE(area.bottom(), 301);
    EXPECT_LT(area.top(), 280);
    EXPECT_GT(area.top(), 300 - 600 / 10);
}

TEST(FloatingNamesTest, NothingIsDrawnForAPointBehindTheEyeOrOutOfThePicture) {
    const float aspect = 4.0f / 3;
    const struct {
        const char* name;
        Vec3 top;
        const char* text;
    } cases[] = {
        {"behind the eye", {-10, 0, 0}, "D3"},
        // Each one's tag would reach into the picture.
        {"just past the right edge", showingAt(1.01f, 0.5f, aspect), "D3"},
        {"just past the left edge", showingAt(-0.01f, 0.5f, aspect), "D3"},
        {"just below the bottom", showingAt(0.5f, 1.02f, aspect), "D3"},
        {"an empty name", showingAt(0.5f, 0.5f, aspect), ""},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(drawnArea(drawn(800, 600, {{c.top, c.text}})).isEmpty()) << c.name;
}

TEST(FloatingNamesTest, OfTwoTagsThatWouldOverlapTheNearerIsDrawnAndTheOtherLeftOut) {
    const float aspect = 4.0f / 3;
    const Vec3 toMiddle = showingAt(0.5f, 0.5f, aspect);
    const FloatingName nearer{toMiddle, "I"};
    // Twice as far, a little to the right: its wider tag covers the nearer's.
    const FloatingName farther{{2 * toMiddle.x, 2 * toMiddle.y, 2 * toMiddle.z + 0.2f}, "WWWWWWWW"};
    const QImage nearerAlone = drawn(800, 600, {nearer});
    EXPECT_GT(drawnArea(drawn(800, 600, {farther})).width(), 2 * drawnArea(nearerAlone).width());
    EXPECT_EQ(drawn(800, 600, {nearer, farther}), nearerAlone);
    EXPECT_EQ(drawn(800, 600, {farther, nearer}), nearerAlone);

    // Names apart are both drawn.
    const QRect both = drawnArea(drawn(
        800, 600, {{showingAt(0.25f, 0.5f, aspect), "I"}, {showingAt(0.75f, 0.5f, aspect), "I"}}));
    EXPECT_LT(both.left(), 200);
    EXPECT_GT(both.right(), 600);
}

// The tag's height over its point in a picture of that size.
int tagHeight(int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return drawnArea(drawn(width, height, {{showingAt(0.5f, 0.5f, aspect), "D3"}})).height();
}

TEST(FloatingNamesTest, TagsFollowThePicturesSmallerSideAndStayLegible) {
    const struct {
        int width, height;
    } sizes[] = {{320, 240},  {800, 600},  {1920, 1080}, {1080, 1920},
                 {500, 2160}, {2160, 500}, {3840, 2160}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const int smaller = std::min(size.width, size.height);
        const int tag = tagHeight(size.width, size.height);
        EXPECT_GE(tag, 18); // the smallest text with its tag and stem
        EXPECT_GE(tag, smaller / 30);
        EXPECT_LE(tag, smaller / 10);
        // Turned on its side, a picture has tags of the same size.
        EXPECT_EQ(tag, tagHeight(size.height, size.width));
    }
}

} // namespace
