/*
 * Converts between scene positions and field coordinates measured from the field's centre;
 * snapping, distances and the on-field test build on those conversions, while headings are read
 * from the quaternion alone. Nothing is kept between calls: the dimensions passed in set the unit
 * each time. Their unitScale must not be 0, since scene lengths are divided by it.
 */
#include "model/FieldCoordinates.h"

#include "model/FieldSpace.h"
#include "model/Units.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr double pi = 3.14159265358979323846;
} // namespace

double sceneLengthOfUnit(const FieldDimensions& dimensions) {
    return static_cast<double>(dimensions.unitScale) * fieldSpace::sceneScale;
}

FieldPoint fieldPointOf(const Vec3& scene, const FieldDimensions& dimensions) {
    // A unitScale of 20 gives 20 * 0.3 = 6 scene lengths, so scene x 1310 reads as (1310 - 1250) /
    // 6 = 10 along.
    const double unit = sceneLengthOfUnit(dimensions);
    return {(scene.x - fieldSpace::centreX) / unit, (scene.z - fieldSpace::centreZ) / unit};
}

Vec3 scenePointOf(const FieldPoint& point, const FieldDimensions& dimensions, float height) {
    const double unit = sceneLengthOfUnit(dimensions);
    return {static_cast<float>(fieldSpace::centreX + point.along * unit), height,
            static_cast<float>(fieldSpace::centreZ + point.across * unit)};
}

double groundDistance(const Vec3& a, const Vec3& b, const FieldDimensions& dimensions) {
    const FieldPoint from = fieldPointOf(a, dimensions), to = fieldPointOf(b, dimensions);
    return std::hypot(to.along - from.along, to.across - from.across);
}

bool isOnField(const FieldPoint& point, const FieldDimensions& dimensions) {
    // Scene positions are single floats: a point on an edge may read a hair beyond it.
    constexpr double edge = 1e-4;
    return std::abs(point.along) <= dimensions.fieldLength / 2.0 + edge &&
           std::abs(point.across) <= dimensions.fieldWidth / 2.0 + edge;
}

double headingOf(const Quat& q) {
    // Where the model's +x axis points, seen from above.
    const double fx = 1 - 2 * (q.y * q.y + q.z * q.z);
    // A quarter turn counter-clockwise takes +x to -z, so fz is -1 and must be negated below to
    // give 90. The formulas hold for a quaternion of length one.
    const double fz = 2 * (q.x * q.z - q.w * q.y);
    // An axis pointing straight up or down has no heading; atan2 would return rounding noise.
    if (std::abs(fx) < 1e-9 && std::abs(fz) < 1e-9)
        return 0;
    double degrees = std::atan2(-fz, fx) * 180 / pi;
    if (degrees < 0)
        degrees += 360;
    // Rounding can leave a hair under a full turn; it is north again.
    return degrees >= 360 - 1e-9 ? 0 : degrees;
}

Quat withHeading(const Quat& orientation, double degrees) {
    const double turn = (degrees - headingOf(orientation)) * pi / 180;
    // Multiplying from the left turns about the scene's vertical, not the model's own axis, which
    // keeps the tilt.
    return yawRotation(static_cast<float>(turn)) * orientation;
}

double snapped(double value, double step) {
    // Written so that a NaN step also leaves the value alone.
    if (!(step > 0))
        return value;
    return std::round(value / step) * step;
}

Vec3 snappedScenePoint(const Vec3& scene, const FieldDimensions& dimensions, double step) {
    if (!(step > 0))
        return scene;
    // Snapping in field coordinates counts the multiples from the field's centre, not the scene's
    // origin.
    const FieldPoint point = fieldPointOf(scene, dimensions);
    return scenePointOf({snapped(point.along, step), snapped(point.across, step)}, dimensions,
                        scene.y);
}

std::string lengthText(double units, const FieldDimensions& dimensions) {
    const FieldUnit* unit = fieldUnitOf(dimensions.unitScale);
    char text[64];
    // A negative zero reads as zero.
    const double shown = std::abs(units) < 0.05 ? 0.0 : units;
    // A scale that matches no known unit is written as plain "units".
    std::snprintf(text, sizeof text, "%.1f %s", shown, unit ? unit->abbreviation : "units");
    return text;
}

std::string fieldPointText(const FieldPoint& point, const FieldDimensions& dimensions) {
    return "along " + lengthText(point.along, dimensions) + ", across " +
           lengthText(point.across, dimensions);
}

std::string degreesText(double degrees) {
    char text[32];
    const double shown = std::abs(degrees) < 0.05 ? 0.0 : degrees;
    std::snprintf(text, sizeof text, "%.1f\xC2\xB0", shown);
    return text;
}
