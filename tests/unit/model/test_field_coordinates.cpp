/*
 * Checks the conversions between scene positions and field coordinates, which count units along
 * and across from the field's centre, and the headings, snapping and texts built on them. Most
 * conversions are tested as round trips: a value goes to the other form and back, and has to
 * return within a small tolerance. Lengths depend on the unit scale in the dimensions, so the same
 * landmarks are run through the whole unit table.
 */
#include "model/FieldCoordinates.h"
#include "model/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

FieldDimensions fieldIn(const FieldUnit& unit) {
    FieldDimensions d;
    d.fieldLength = 30;
    d.fieldWidth = 16;
    d.unitScale = unit.scale;
    return d;
}

TEST(FieldCoordinates, LandmarksOfTheFieldInEachUnit) {
    struct Landmark {
        const char* name;
        double along, across;
    };
    // A 30 by 16 field: its centre, both ends of the 50-yard line, a corner.
    const Landmark landmarks[] = {
        {"centre", 0, 0}, {"50 at +z", 0, 8}, {"50 at -z", 0, -8}, {"corner", -15, 8}};
    for (const FieldUnit* unit = fieldUnitsBegin(); unit != fieldUnitsEnd(); ++unit) {
        const FieldDimensions d = fieldIn(*unit);
        // One unit is the unit's scale at the scene's scale of 0.3, from (1250, 1250).
        const double length = unit->scale * 0.3;
        for (const Landmark& mark : landmarks) {
            SCOPED_TRACE(std::string(unit->name) + " " + mark.name);
            const Vec3 scene{static_cast<float>(1250 + mark.along * length), 0,
                             static_cast<float>(1250 + mark.across * length)};
            const FieldPoint point = fieldPointOf(scene, d);
            EXPECT_NEAR(point.along, mark.along, 1e-3);
            EXPECT_NEAR(point.across, mark.across, 1e-3);
            // A field point holds no height, so the caller supplies it and gets it back unchanged.
            const Vec3 back = scenePointOf(point, d, 2.5f);
            EXPECT_NEAR(back.x, scene.x, 1e-3);
            EXPECT_NEAR(back.z, scene.z, 1e-3);
            EXPECT_EQ(back.y, 2.5f);
            EXPECT_TRUE(isOnField(point, d));
        }
        // Half the length is 15 and half the width 8. The corner above still counts as on the
        // field, while a hundredth of a unit beyond an edge does not.
        EXPECT_FALSE(isOnField({15.01, 0}, d));
        EXPECT_FALSE(isOnField({0, -8.01}, d));
    }
}

TEST(FieldCoordinates, HeadingsReadBackFromOrientationsAndKeepTilt) {
    const double pi = 3.14159265358979323846;
    const struct {
        double turnDegrees, heading;
    } cases[] = {{0, 0}, {90, 90}, {-90, 270}, {180, 180}, {370, 10}, {-0.0001, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turnDegrees);
        const double read = headingOf(yawRotation(static_cast<float>(c.turnDegrees * pi / 180)));
        // Compares angles round the circle: a reading of 359.9999 against 0 gives 899.9999, then
        // 179.9999 after fmod, then -0.0001, not nearly 360.
        EXPECT_NEAR(std::fmod(read - c.heading + 540, 360) - 180, 0, 1e-3);
        EXPECT_GE(read, 0);
        EXPECT_LT(read, 360);
    }
    // A bunker tipped on its side about its length keeps the tilt when its heading is set.
    const Quat tipped{std::cos(0.3f), std::sin(0.3f), 0, 0};
    const Quat turned = withHeading(tipped, 45);
    EXPECT_NEAR(headingOf(turned), 45, 1e-3);
    // Setting the heading back to 0 has to restore all four parts, which a rotation rebuilt from
    // the heading alone would not do, as it would lose the tilt.
    const Quat back = withHeading(turned, 0);
    EXPECT_NEAR(back.w, tipped.w, 1e-5);
    EXPECT_NEAR(back.x, tipped.x, 1e-5);
    EXPECT_NEAR(back.y, tipped.y, 1e-5);
    EXPECT_NEAR(back.z, tipped.z, 1e-5);
}

TEST(FieldCoordinates, SnapsPositionsToTheStepAndHeadingsToFifteenDegrees) {
    const struct {
        double value, step, expected;
    } cases[] = {{3.26, 0.5, 3.5}, {3.24, 0.5, 3.0},    {-3.26, 0.5, -3.5}, {7.4, 5, 5},
                 {7.6, 5, 10},     {1197.699, 1, 1198}, {2.7, 0, 2.7},      {52, 15, 45},
                 {53, 15, 60},     {-8, 15, -15}};
    // 3.26 is 6.52 steps of 0.5 and goes to 7 steps, 3.5; -8 is -0.53 steps of 15 and goes to -15.
    // A step of 0 leaves the value alone.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(snapped(c.value, c.step), c.expected) << c.value << " by " << c.step;
    EXPECT_EQ(headingSnapDegrees, 15);

    // A scene point snaps in the layout's unit, not in scene lengths.
    FieldDimensions meters;
    meters.unitScale = fieldUnitsBegin()[1].scale;
    const Vec3 point = scenePointOf({4.3, -2.2}, meters, 1);
    const FieldPoint snappedPoint = fieldPointOf(snappedScenePoint(point, meters, 1), meters);
    EXPECT_NEAR(snappedPoint.along, 4, 1e-4);
    EXPECT_NEAR(snappedPoint.across, -2, 1e-4);
    EXPECT_EQ(snappedScenePoint(point, meters, 0).x, point.x);
}

TEST(FieldCoordinates, TextsNameTheLayoutsUnit) {
    FieldDimensions yards;
    FieldDimensions feet;
    // The leading :: is needed because the local variable hides the function of the same name.
    feet.unitScale = ::feet().scale;
    EXPECT_EQ(lengthText(10, yards), "10.0 yd");
    // Rounded to one decimal this would print as -0.0, so the sign has to go.
    EXPECT_EQ(lengthText(-0.01, feet), "0.0 ft");
    EXPECT_EQ(fieldPointText({12.26, -4}, yards), "along 12.3 yd, across -4.0 yd");
    EXPECT_EQ(degreesText(90), "90.0\xC2\xB0");
}

} // namespace
