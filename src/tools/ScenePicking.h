#pragma once

#include "model/Geometry.h"
#include "model/Layout.h"

#include <optional>
#include <vector>

// A point of the edit view in fractions of its size; beyond 0..1 when a drag
// has left the view.
struct ViewPoint {
    float x = 0, y = 0;
};

// What the tools ask of the scene they are drawn in. The scene view answers
// with the engine; tests answer with a stand-in.
class ScenePicking {
public:
    virtual ~ScenePicking() = default;
    // The bunker nearest the eye under a point.
    virtual std::optional<BunkerId> bunkerAt(ViewPoint at) = 0;
    // Where a bunker may stand under a point: none off the ground or on high ground.
    virtual std::optional<Vec3> groundPointAt(ViewPoint at) = 0;
    // Where the ray through a point meets the ground's plane: none above the horizon.
    virtual std::optional<Vec3> planePointAt(ViewPoint at) = 0;
    // The bunkers that reach into the rectangle between two points.
    virtual std::vector<BunkerId> bunkersInRect(ViewPoint a, ViewPoint b) = 0;
};

// What the tools change of the view itself: the camera and the selection band.
class ViewControl {
public:
    virtual ~ViewControl() = default;
    virtual void rotateCamera(float dx, float dy) = 0;
    // The ground point under `from` ends under `to`.
    virtual void panView(ViewPoint from, ViewPoint to) = 0;
    // `notches` of the wheel towards the point (negative: away from it).
    virtual void zoomAt(ViewPoint at, float notches) = 0;
    virtual void showSelectionBand(ViewPoint a, ViewPoint b) = 0;
    virtual void hideSelectionBand() = 0;
};
