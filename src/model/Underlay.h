#pragma once

#include "model/FieldDimensions.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A point of an underlay's image in its pixels: from the top left, y downwards.
struct ImagePoint {
    double x = 0, y = 0;
};

// A point on the ground in the scene, where the layout keeps its bunkers (x, z).
struct GroundPoint {
    double x = 0, z = 0;
};

// One point of the image said to stand at one point of the field.
struct UnderlayPin {
    ImagePoint image;
    GroundPoint ground;
};

inline constexpr std::size_t mostUnderlayPins = 4;
// Past these no picture or pin is taken: the companion file keeps what is within.
inline constexpr double largestUnderlaySide = 1e6; // pixels
inline constexpr double farthestUnderlayPin = 1e6; // scene lengths from the field's centre

// A published layout's picture laid on the ground to trace it. In the editor
// its path is absolute; the companion file keeps it relative to the layout's folder.
struct Underlay {
    std::string image;
    // A PDF's page, from 0; 0 for a picture.
    int page = 0;
    // The image's size in pixels (a PDF page as drawn at `underlayPdfDpi`):
    // the pins are in these pixels whatever size it is shown at.
    double imageWidth = 0, imageHeight = 0;
    // No pins: the image fit on the field; one: moved; two: moved, turned and
    // scaled; three: an affine map; four: a projective one (a photographed sheet).
    std::vector<UnderlayPin> pins;
    double opacity = 0.6;
    bool hidden = false;
    // A locked underlay ignores the mouse.
    bool locked = false;
};

inline constexpr double underlayPdfDpi = 150;

// A plane's projective map from image pixels to the ground, row-major:
// (x, z, w) = m · (px, py, 1).
struct Homography {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    GroundPoint map(const ImagePoint& point) const;
    // The image point at a ground point; nothing where the map has no inverse.
    std::optional<ImagePoint> unmap(const GroundPoint& point) const;
};

// Where the underlay lies on a field of these dimensions. Nothing, with the
// reason in `error`, when its size is not known, two pins coincide (in the image
// or on the ground), a pin lies outside the image, or three pins lie on a line.
std::optional<Homography> placementOf(const Underlay& underlay, const FieldDimensions& dimensions,
                                      std::string& error);

// The field's four corners on the ground: (-, -), (+, -), (+, +), (-, +).
std::array<GroundPoint, 4> fieldCorners(const FieldDimensions& dimensions);

inline bool operator==(const UnderlayPin& a, const UnderlayPin& b) {
    return a.image.x == b.image.x && a.image.y == b.image.y && a.ground.x == b.ground.x &&
           a.ground.z == b.ground.z;
}
inline bool operator==(const Underlay& a, const Underlay& b) {
    return a.image == b.image && a.page == b.page && a.imageWidth == b.imageWidth &&
           a.imageHeight == b.imageHeight && a.pins == b.pins && a.opacity == b.opacity &&
           a.hidden == b.hidden && a.locked == b.locked;
}
inline bool operator!=(const Underlay& a, const Underlay& b) {
    return !(a == b);
}
