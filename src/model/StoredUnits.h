#pragma once

#include "model/Geometry.h"
#include "model/Units.h"

#include <optional>

// Where files keep a layout's points. A unit whose stored scale differs from its
// scale in the program (feet) keeps its points as files always placed them,
// scaled about the field's centre; the others keep scene points as they are.
struct StoredConvention {
    // The stored length of a scene length about the centre; 1 keeps points as they are.
    double storedPerScene = 1;
};

// The convention of files of a layout in `unit` (null: an unknown unit, kept as it is).
StoredConvention storedConventionOf(const FieldUnit* unit);

// A stored point in the scene; nothing when it would not fit a float.
std::optional<Vec3> sceneFromStored(const Vec3& stored, const StoredConvention& convention);
// A scene point as files store it: the exact inverse of `sceneFromStored` for
// every point that came from it, so a file read and written unchanged keeps its bytes.
Vec3 storedFromScene(const Vec3& scene, const StoredConvention& convention);
