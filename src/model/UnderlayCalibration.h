#pragma once

#include "model/Underlay.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// How near two pins may be before they count as one point.
namespace underlayTolerance {
constexpr double imagePixels = 1;
// One centimetre of the field, in scene lengths.
double groundScene();
} // namespace underlayTolerance

double distanceInImage(const ImagePoint& a, const ImagePoint& b);
double distanceOnGround(const GroundPoint& a, const GroundPoint& b);

// "Two points and the distance between them": pins for two image points that keep
// where the current placement puts the first and the direction to the second,
// the second put `sceneDistance` from the first. Nothing, with the reason in
// `error`, when the underlay cannot be placed now, the points coincide, lie
// outside the image, or the distance is not a positive length.
std::optional<std::array<UnderlayPin, 2>> pinsForDistance(const Underlay& underlay,
                                                          const FieldDimensions& dimensions,
                                                          const ImagePoint& first,
                                                          const ImagePoint& second,
                                                          double sceneDistance, std::string& error);

// The four pins that lay the printed field's corners (in the order of
// `fieldCorners`: (-, -), (+, -), (+, +), (-, +)) on the field's.
std::vector<UnderlayPin> cornerPins(const std::array<ImagePoint, 4>& printedCorners,
                                    const FieldDimensions& dimensions);

// The pin whose ground point is nearest; nothing when there are none.
std::optional<std::size_t> nearestPin(const std::vector<UnderlayPin>& pins,
                                      const GroundPoint& ground);

// The pins with one more: it replaces a pin at its image point, else is added,
// else (four already) replaces the pin nearest its ground point.
std::vector<UnderlayPin> withPin(std::vector<UnderlayPin> pins, const UnderlayPin& pin);

// The image's corners on the ground (top left, top right, bottom right, bottom
// left); nothing when one lies on or beyond the horizon of a projective placement.
std::optional<std::array<GroundPoint, 4>> imageCornersOnGround(const Underlay& underlay,
                                                               const Homography& placement);
