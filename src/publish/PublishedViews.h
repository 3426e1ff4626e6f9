#pragma once

#include "model/FieldDimensions.h"
#include "model/FieldSides.h"
#include "model/Geometry.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

// The five views a league publishes of a field. The sides stand outside the
// sideline at the scene's -z or +z (the top or bottom of a plan sheet); the
// ends behind the back line at the scene's -x or +x (the sheet's left or right),
// at a standing player's eyes, looking down the field; the isometric one above
// the corner of the +z side and the -x end.
enum class PublishedView { MinusZSide, PlusZSide, LeftEnd, RightEnd, Isometric };

constexpr std::array<PublishedView, 5> allPublishedViews = {
    PublishedView::MinusZSide, PublishedView::PlusZSide, PublishedView::LeftEnd,
    PublishedView::RightEnd, PublishedView::Isometric};

// Where a published view's camera stands and what it looks at (y up), in scene
// lengths, and its vertical field of view.
struct ViewPose {
    Vec3 eye;
    Vec3 target;
    float fovYDegrees = 40;
};

// The pose of `view` that frames the field of `dimensions` in a picture whose
// width is `aspect` times its height.
ViewPose publishedPose(PublishedView view, const FieldDimensions& dimensions, float aspect);

// Where `point` shows in a picture of that aspect through `pose`, in fractions
// of its width and height from the top left; none behind the camera. The
// engine's perspective camera projects the same way.
std::optional<std::pair<float, float>> projectedPoint(const ViewPose& pose, float aspect,
                                                      const Vec3& point);

// What a view is called: the sideline's name ("snake side", "near side"),
// "left end", "right end", "isometric".
std::string publishedViewName(PublishedView view, const SidelineNames& sides);

// "LAYOUT - snake side.png": the layout's name without its extension, and
// "Untitled" for a layout that has none.
std::string publishedFileName(const std::string& layoutName, PublishedView view,
                              const SidelineNames& sides);
