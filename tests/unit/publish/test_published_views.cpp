/*
 * Checks where the published pictures are taken from and what they show, using real field sizes
 * and picture shapes. A table of fields is fed to the parameterised tests, which ask publishedPose
 * for an eye and target, then run points of the field through projectedPoint and judge where they
 * land as fractions of the picture. The small helpers turn field dimensions into scene lengths
 * around the field's centre, with length along x and width along z. Two plain tests at the end pin
 * down projectedPoint itself and the names of the picture files.
 */
#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"
#include "model/Lane.h"
#include "model/Units.h"
#include "publish/PublishedViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Radians in one degree: multiply by it to get radians, divide by it to get degrees.
constexpr float degree = 3.14159265f / 180;

// One field together with the shape of the picture taken of it. The aspect is width over height,
// so a value under 1 is a portrait picture.
struct FieldCase {
    const char* name;
    FieldDimensions dimensions;
    float aspect;
};

// Width and length are given twice because the aggregate holds two pairs of them; here both pairs
// are the same, as in the yard cases written out below.
FieldDimensions field(std::uint32_t width, std::uint32_t length, const FieldUnit& unit) {
    return {width, length, width, length, unit.scale, 0};
}

// Made when asked: the unit table is another file's static.
std::vector<FieldCase> fieldCases() {
    return {
        {"DefaultYardsWide", {16, 30, 16, 30, 20.0f, 0}, 16.0f / 9},
        {"TournamentFeetWide", field(120, 150, feet()), 16.0f / 9},
        {"TournamentFeetSquarish", field(120, 150, feet()), 4.0f / 3},
        {"SquareMeters", field(50, 50, meters()), 16.0f / 9},
        {"LongNarrowFeetSmallest", field(60, 200, feet()), 320.0f / 240},
        {"TournamentFeetPortrait", field(120, 150, feet()), 1080.0f / 1920},
        {"DefaultYardsPortrait", {16, 30, 16, 30, 20.0f, 0}, 1080.0f / 1920},
        {"DefaultYardsTallNarrow", {16, 30, 16, 30, 20.0f, 0}, 500.0f / 2160},
        {"SquareMetersNarrowest", field(50, 50, meters()), 320.0f / 2160},
    };
}

// Half the field's extent along x, in scene units: the scene length of one field unit times the
// number of units, halved. A back line lies this far from centreX.
float halfLength(const FieldDimensions& d) {
    return static_cast<float>(sceneLengthOfUnit(d) * d.fieldLength / 2);
}
// The same along z: a sideline lies this far from centreZ.
float halfWidth(const FieldDimensions& d) {
    return static_cast<float>(sceneLengthOfUnit(d) * d.fieldWidth / 2);
}

// The field's corners on the ground and 2.5 m above them (the tallest bunkers' tops).
std::vector<Vec3> fieldBox(const FieldDimensions& d, bool withTops) {
    std::vector<Vec3> corners;
    // Metres become scene lengths by the unit's scale times the scene's scale.
    const float tall = 2.5f * meters().scale * fieldSpace::sceneScale;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            for (float y : {0.0f, tall})
                if (withTops || y == 0)
                    corners.push_back({fieldSpace::centreX + sx * halfLength(d), y,
                                       fieldSpace::centreZ + sz * halfWidth(d)});
    return corners;
}

// A point that has no projection counts as outside; one exactly on the picture's edge counts as
// inside.
bool inPicture(const std::optional<std::pair<float, float>>& at) {
    return at && at->first >= 0 && at->first <= 1 && at->second >= 0 && at->second <= 1;
}

// Degrees the eye looks down at its target.
float lookingDown(const ViewPose& pose) {
    // The minus makes looking down positive, as the target then lies below the eye and d.y is
    // negative. A drop of 10 over a horizontal distance of 17.3 gives 30 degrees.
    const Vec3 d = pose.target - pose.eye;
    return -std::atan2(d.y, std::hypot(d.x, d.z)) / degree;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FieldCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

class PublishedPoseTest : public ::testing::TestWithParam<FieldCase> {};

// Projects the eight corners of the field's box and measures the rectangle they fill in the
// picture. Too distant an eye fails the tightness check, too close a one loses a corner.
TEST_P(PublishedPoseTest, OverviewsFrameTheWholeFieldTightlyAndInTheMiddle) {
    const auto& [name, d, aspect] = GetParam();
    for (PublishedView view :
         {PublishedView::MinusZSide, PublishedView::PlusZSide, PublishedView::Isometric}) {
        SCOPED_TRACE(publishedViewName(view, {"minus z", "plus z"}));
        const ViewPose pose = publishedPose(view, d, aspect);
        // The bounds start inside out, so the first corner inside the picture replaces them all.
        float left = 1, right = 0, top = 1, bottom = 0;
        for (const Vec3& corner : fieldBox(d, true)) {
            const auto at = projectedPoint(pose, aspect, corner);
            // Must stop the test on failure, because the lines below dereference the optional.
            ASSERT_TRUE(inPicture(at)) << corner.x << ", " << corner.y << ", " << corner.z;
            left = std::min(left, at->first), right = std::max(right, at->first);
            top = std::min(top, at->second), bottom = std::max(bottom, at->second);
        }
        // Tight on one side of the picture, centred on both.
        EXPECT_GT(std::max(right - left, bottom - top), 0.85f);
        // Equal margins put the middle of the bounds at 0.5: from 0.04 to 0.98 gives 0.51, which
        // passes, while 0.04 to 0.90 gives 0.47, at the limit.
        EXPECT_NEAR((left + right) / 2, 0.5f, 0.03f);
        EXPECT_NEAR((top + bottom) / 2, 0.5f, 0.03f);
    }
}

TEST_P(PublishedPoseTest, SidesLookAcrossFromTheirSidelineAndTheIsometricFromACorner) {
    const auto& [name, d, aspect] = GetParam();
    const ViewPose minusZ = publishedPose(PublishedView::MinusZSide, d, aspect);
    const ViewPose plusZ = publishedPose(PublishedView::PlusZSide, d, aspect);
    // Outside the field, beyond the sideline the view is named for, not merely on that half.
    EXPECT_LT(minusZ.eye.z, fieldSpace::centreZ - halfWidth(d));
    EXPECT_GT(plusZ.eye.z, fieldSpace::centreZ + halfWidth(d));
    for (const ViewPose& side : {minusZ, plusZ}) {
        EXPECT_NEAR(side.eye.x, fieldSpace::centreX, 0.01f);
        EXPECT_NEAR(lookingDown(side), 30, 0.5f);
    }
    const ViewPose iso = publishedPose(PublishedView::Isometric, d, aspect);
    EXPECT_GE(lookingDown(iso), 30);
    EXPECT_LE(lookingDown(iso), 35);
    // Over the corner of the -x end and the +z side, looking in at 45 degrees.
    const Vec3 in = iso.target - iso.eye;
    // Looking towards +x and -z by equal amounts places the eye over the -x, +z corner. This sign
    // check comes first because the tolerance below is a share of in.x, which lets it grow with
    // the field.
    EXPECT_GT(in.x, 0);
    EXPECT_NEAR(-in.z, in.x, 0.01f * in.x);
}

// Runs the same checks for both ends by multiplying x distances by `side`, which is -1 at the left
// end and 1 at the right.
TEST_P(PublishedPoseTest, EndsStandBehindTheBackLineAtEyeHeightSeeingTheFieldFromThe50On) {
    const auto& [name, d, aspect] = GetParam();
    for (const auto& [view, side] :
         {std::pair{PublishedView::LeftEnd, -1.0f}, std::pair{PublishedView::RightEnd, 1.0f}}) {
        SCOPED_TRACE(side);
        const ViewPose pose = publishedPose(view, d, aspect);
        EXPECT_FLOAT_EQ(pose.eye.y, eyeHeightInScene(Stance::Standing));
        EXPECT_FLOAT_EQ(pose.eye.z, fieldSpace::centreZ);
        // How far the eye stands outside its back line. With a half length of 50 and the left eye
        // 60 below centreX, it is -1 * -60 - 50 = 10; a negative result would mean an eye on the
        // field.
        const float behind = side * (pose.eye.x - fieldSpace::centreX) - halfLength(d);
        // At least one metre back; the factor 0.999 leaves room for float rounding.
        EXPECT_GE(behind, meters().scale * fieldSpace::sceneScale * 0.999f);
        EXPECT_LT(side * (pose.target.x - pose.eye.x), 0); // down the field
        EXPECT_GE(lookingDown(pose), 0);
        EXPECT_LE(lookingDown(pose), 15);
        const float backLine = fieldSpace::centreX + side * halfLength(d);
        const float farLine = fieldSpace::centreX - side * halfLength(d);
        EXPECT_TRUE(inPicture(projectedPoint(pose, aspect, {farLine, 0, fieldSpace::centreZ})));
        // From a player's eyes, a picture narrower than 9:16 cannot show the whole
        // width at the 50 and keep the ground behind the back line out too.
        if (aspect >= 9.0f / 16)
            for (float z : {-halfWidth(d), halfWidth(d)}) {
                // The two far corners.
                EXPECT_TRUE(
                    inPicture(projectedPoint(pose, aspect, {farLine, 0, fieldSpace::centreZ + z})));
                // The two ends of the 50, which lie nearer the eye and so spread wider in the
                // picture.
                EXPECT_TRUE(inPicture(projectedPoint(
                    pose, aspect, {fieldSpace::centreX, 0, fieldSpace::centreZ + z})));
            }
        // The ground behind the own back line, off the field, is out of sight.
        const auto behindLine =
            projectedPoint(pose, aspect, {backLine + side * 0.01f, 0, fieldSpace::centreZ});
        // The point has to be in front of the eye to have a projection at all; being out of sight
        // then means a fraction above 1, below the bottom edge.
        ASSERT_TRUE(behindLine);
        EXPECT_GT(behindLine->second, 1);
    }
}

// Runs the pose tests once for each field. GoogleTest needs the generated names to be unique and
// made of letters, digits and underscores, which is why the case names have no spaces.
INSTANTIATE_TEST_SUITE_P(Fields, PublishedPoseTest, ::testing::ValuesIn(fieldCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectedPointTest, TheTargetIsInTheMiddleAndWhatIsBehindTheEyeIsNowhere) {
    const ViewPose pose{{0, 10, 0}, {100, 10, 0}, 40};
    const auto middle = projectedPoint(pose, 2, pose.target);
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->first, 0.5f, 1e-6f);
    EXPECT_NEAR(middle->second, 0.5f, 1e-6f);
    // The eye is at x = 0 and looks along +x, so x = -5 is behind it.
    EXPECT_FALSE(projectedPoint(pose, 2, {-5, 10, 0}));
    // Looking along +x with y up, +z is to the right and higher is up the picture.
    const auto right = projectedPoint(pose, 2, {100, 20, 10});
    ASSERT_TRUE(right);
    // Ten to the right and ten up at a distance of 100, with a 40 degree vertical view and an
    // aspect of 2, come to about (0.57, 0.36).
    EXPECT_GT(right->first, 0.5f);
    EXPECT_LT(right->second, 0.5f);
}

TEST(PublishedFileNameTest, NamesTheLayoutAndTheViewAfterItsSidelines) {
    // The first name belongs to the -z side and the second to the +z side.
    const SidelineNames snake{"snake side", "dorito side", true};
    const SidelineNames plain{"far side", "near side", false};
    // The ".field" ending is dropped only when something stands before it, so ".field" keeps its
    // whole name. An empty layout name becomes "Untitled".
    const struct {
        const char* layout;
        PublishedView view;
        const SidelineNames& sides;
        const char* file;
    } cases[] = {
        {"finals.field", PublishedView::MinusZSide, snake, "finals - snake side.png"},
        {"finals.field", PublishedView::PlusZSide, snake, "finals - dorito side.png"},
        {"finals.field", PublishedView::PlusZSide, plain, "finals - near side.png"},
        {"day 2.field", PublishedView::LeftEnd, plain, "day 2 - left end.png"},
        {"Untitled", PublishedView::RightEnd, plain, "Untitled - right end.png"},
        {"", PublishedView::Isometric, plain, "Untitled - isometric.png"},
        {".field", PublishedView::Isometric, plain, ".field - isometric.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(publishedFileName(c.layout, c.view, c.sides), c.file) << c.layout;
}

} // namespace
