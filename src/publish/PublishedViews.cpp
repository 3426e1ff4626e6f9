#include "publish/PublishedViews.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"
#include "model/Lane.h"
#include "model/Units.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float degree = 3.14159265358979f / 180;
// The share of the picture's tighter side the field fills: a margin all round.
constexpr float filled = 0.92f;
// The sides look down like a camera on a stand by the sideline, the isometric
// view from higher, over a corner; both through a long lens, little distorted.
constexpr float sideElevation = 30 * degree;
constexpr float isometricElevation = 33 * degree;
// Across the picture's smaller side, so that a tall picture is as little
// distorted as a wide one and its eye no further away.
constexpr float overviewFov = 35;
// The ends see what a player in the start box sees: a wide lens across, the
// horizon a third of the way down from the top.
constexpr float endFovX = 90;
constexpr float endFovYSmallest = 30;
constexpr float endHorizon = 0.35f;
// Bunkers stand this tall at most, in meters: their tops stay in the overviews.
constexpr float tallestBunkerMeters = 2.5f;

float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 scaled(const Vec3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
Vec3 normalised(const Vec3& v) {
    const float length = std::sqrt(dot(v, v));
    return length > 0 ? scaled(v, 1 / length) : v;
}

float sceneMeter() {
    return meters().scale * fieldSpace::sceneScale;
}

// A camera looking along `forward` with y up: its right and up in the world.
struct Basis {
    Vec3 forward, right, up;
};
Basis basisLooking(const Vec3& forward) {
    const Vec3 f = normalised(forward);
    const Vec3 r = normalised({-f.z, 0, f.x});
    return {f, r, {r.y * f.z - r.z * f.y, r.z * f.x - r.x * f.z, r.x * f.y - r.y * f.x}};
}

float tanHalf(float degrees) {
    return std::tan(degrees * degree / 2);
}

struct FieldBox {
    float halfLength, halfWidth, height;
};
FieldBox boxOf(const FieldDimensions& d) {
    const auto unit = static_cast<float>(sceneLengthOfUnit(d));
    return {unit * static_cast<float>(d.fieldLength) / 2,
            unit * static_cast<float>(d.fieldWidth) / 2, tallestBunkerMeters * sceneMeter()};
}

// The eye at `azimuth` (from the field's +x end, towards +z) and `elevation`
// above the field, as near as it may stand with the whole box in sight and the
// box in the middle of the picture.
ViewPose framedFrom(const FieldBox& box, float azimuth, float elevation, float aspect) {
    const Vec3 towardsEye{std::cos(azimuth) * std::cos(elevation), std::sin(elevation),
                          std::sin(azimuth) * std::cos(elevation)};
    const Basis b = basisLooking(scaled(towardsEye, -1));
    const float fovY =
        aspect >= 1 ? overviewFov : 2 * std::atan(tanHalf(overviewFov) / aspect) / degree;
    const float tanV = tanHalf(fovY) * filled, tanH = tanV * aspect;
    std::vector<Vec3> corners;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            for (float y : {0.0f, box.height})
                corners.push_back({fieldSpace::centreX + sx * box.halfLength, y,
                                   fieldSpace::centreZ + sz * box.halfWidth});
    Vec3 target{fieldSpace::centreX, 0, fieldSpace::centreZ};
    float distance = 0;
    // Each pass stands back until every corner is in the picture, then moves the
    // target to the middle of what it sees; a few passes settle it.
    for (int pass = 0; pass < 6; ++pass) {
        distance = 0;
        for (const Vec3& corner : corners) {
            const Vec3 q = corner - target;
            const float ahead = dot(q, b.forward);
            distance = std::max({distance, std::abs(dot(q, b.right)) / tanH - ahead,
                                 std::abs(dot(q, b.up)) / tanV - ahead});
        }
        float left = 1, right = -1, bottom = 1, top = -1;
        for (const Vec3& corner : corners) {
            const Vec3 q = corner - target;
            const float depth = dot(q, b.forward) + distance;
            const float x = dot(q, b.right) / (depth * tanH), y = dot(q, b.up) / (depth * tanV);
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
        target = target + scaled(b.right, (left + right) / 2 * distance * tanH) +
                 scaled(b.up, (bottom + top) / 2 * distance * tanV);
    }
    return {target + scaled(towardsEye, distance), target, fovY};
}

// Behind the back line at the `side` end (-1 or 1 along x), at a standing
// player's eyes: a wide lens, as near the line as lets the field's whole width
// show from the 50 on, and looking down no further than keeps the ground behind
// the line out of the picture. A tall picture gets a lens as tall as keeps that
// ground out from the nearest stand, looking level: the field fills its lower half
// rather than a strip across its middle. Where a picture is too narrow for both,
// keeping that ground out wins over the width at the 50.
ViewPose breakoutFrom(const FieldBox& box, float side, float aspect) {
    const float eyeHeight = eyeHeightInScene(Stance::Standing);
    const float nearest = sceneMeter();
    // A hair inside the back line's angle, so that the line itself stays in.
    const float tallest = 2 * std::atan(eyeHeight / nearest) / degree - 0.5f;
    const float fovY =
        std::clamp(2 * std::atan(tanHalf(endFovX) / aspect) / degree, endFovYSmallest, tallest);
    const float tanV = tanHalf(fovY), tanH = tanV * aspect;
    const float behind = std::clamp(box.halfWidth / (tanH * filled) - box.halfLength, nearest,
                                    std::max(nearest, eyeHeight / tanV));
    const Vec3 eye{fieldSpace::centreX + side * (box.halfLength + behind), eyeHeight,
                   fieldSpace::centreZ};
    const float lowestEdge = std::atan(eyeHeight / behind) - fovY * degree / 2;
    const float pitch = std::min(std::atan(endHorizon * tanV), std::max(0.0f, lowestEdge));
    const float ahead = 2 * box.halfLength + behind;
    const Vec3 target = eye + Vec3{-side * ahead * std::cos(pitch), -ahead * std::sin(pitch), 0};
    return {eye, target, fovY};
}

} // namespace

ViewPose publishedPose(PublishedView view, const FieldDimensions& dimensions, float aspect) {
    const FieldBox box = boxOf(dimensions);
    const float quarter = 90 * degree;
    switch (view) {
    case PublishedView::MinusZSide:
        return framedFrom(box, -quarter, sideElevation, aspect);
    case PublishedView::PlusZSide:
        return framedFrom(box, quarter, sideElevation, aspect);
    case PublishedView::LeftEnd:
        return breakoutFrom(box, -1, aspect);
    case PublishedView::RightEnd:
        return breakoutFrom(box, 1, aspect);
    case PublishedView::Isometric:
        break;
    }
    return framedFrom(box, 3 * quarter / 2, isometricElevation, aspect);
}

std::optional<std::pair<float, float>> projectedPoint(const ViewPose& pose, float aspect,
                                                      const Vec3& point) {
    const Basis b = basisLooking(pose.target - pose.eye);
    const Vec3 q = point - pose.eye;
    const float depth = dot(q, b.forward);
    if (!(depth > 0))
        return std::nullopt;
    const float tanV = tanHalf(pose.fovYDegrees), tanH = tanV * aspect;
    const float x = dot(q, b.right) / (depth * tanH), y = dot(q, b.up) / (depth * tanV);
    return std::pair{(x + 1) / 2, (1 - y) / 2};
}

std::string publishedViewName(PublishedView view, const SidelineNames& sides) {
    switch (view) {
    case PublishedView::MinusZSide:
        return sides.minusZ;
    case PublishedView::PlusZSide:
        return sides.plusZ;
    case PublishedView::LeftEnd:
        return "left end";
    case PublishedView::RightEnd:
        return "right end";
    case PublishedView::Isometric:
        break;
    }
    return "isometric";
}

std::string publishedFileName(const std::string& layoutName, PublishedView view,
                              const SidelineNames& sides) {
    std::string name = layoutName;
    const std::string extension = ".field";
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        name.resize(name.size() - extension.size());
    if (name.empty())
        name = "Untitled";
    return name + " - " + publishedViewName(view, sides) + ".png";
}
