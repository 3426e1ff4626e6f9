#pragma once

#include "model/FieldDimensions.h"
#include "model/Geometry.h"

#include <string>

// Where a designer measures from: the centre of the field, in the layout's unit.
// `along` runs the field's length from the 50-yard line (positive towards the
// scene's +x end), `across` its width from the centre line (positive towards +z).
struct FieldPoint {
    double along = 0;
    double across = 0;
};

// The scene length of one unit of the layout.
double sceneLengthOfUnit(const FieldDimensions& dimensions);

FieldPoint fieldPointOf(const Vec3& scene, const FieldDimensions& dimensions);
Vec3 scenePointOf(const FieldPoint& point, const FieldDimensions& dimensions, float height = 0);
// The distance between two scene points on the ground, in the layout's unit.
double groundDistance(const Vec3& a, const Vec3& b, const FieldDimensions& dimensions);
// Whether the point stands on the field (its edges included).
bool isOnField(const FieldPoint& point, const FieldDimensions& dimensions);

// Which way a bunker faces, in degrees from the field's length, counter-clockwise
// seen from above, in [0, 360).
double headingOf(const Quat& orientation);
// The orientation turned about the vertical so that it faces `degrees`; any tilt stays.
Quat withHeading(const Quat& orientation, double degrees);

// The nearest multiple of `step`; the value itself when the step is 0 (no snap).
double snapped(double value, double step);
// A scene point whose field coordinates snap to `step` units of the layout.
Vec3 snappedScenePoint(const Vec3& scene, const FieldDimensions& dimensions, double step);

// Headings snap to this many degrees while Shift is held during a turn.
constexpr double headingSnapDegrees = 15;

// How the status bar and the tape measure write a length or a point:
// "12.5 yd", "along 12.5 yd, across -4.0 yd".
std::string lengthText(double units, const FieldDimensions& dimensions);
std::string fieldPointText(const FieldPoint& point, const FieldDimensions& dimensions);
std::string degreesText(double degrees);
