/*
 * Turns points marked on an underlay's image into pins, keeps a list of pins within its limit and
 * finds where the image's corners fall on the ground. The distance calibration calls placementOf
 * twice: first for the placement as it stands, then to check the two pins made from it. Results
 * pass through arguments and return values, and no state is kept between calls.
 */
#include "model/UnderlayCalibration.h"

#include "model/FieldSpace.h"
#include "model/Units.h"

#include <cmath>

double underlayTolerance::groundScene() {
    return static_cast<double>(meters().scale) * fieldSpace::sceneScale / 100;
}

double distanceInImage(const ImagePoint& a, const ImagePoint& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

double distanceOnGround(const GroundPoint& a, const GroundPoint& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

std::optional<std::array<UnderlayPin, 2>>
pinsForDistance(const Underlay& underlay, const FieldDimensions& dimensions,
                const ImagePoint& first, const ImagePoint& second, double sceneDistance,
                std::string& error) {
    const std::optional<Homography> placement = placementOf(underlay, dimensions, error);
    if (!placement)
        return std::nullopt;
    // Written as !(a > b) so that NaN fails too. A centimetre or less is refused as well as zero,
    // since two pins that near count as one point on the ground.
    if (!std::isfinite(sceneDistance) || !(sceneDistance > underlayTolerance::groundScene())) {
        error = "The distance between the two points must be a length above zero.";
        return std::nullopt;
    }
    const GroundPoint from = placement->map(first), to = placement->map(second);
    const double now = distanceOnGround(from, to);
    // The scale factor below divides by this length, so it must not be zero.
    if (!std::isfinite(now) || !(now > 0)) {
        error = "The two points lie at one place on the field.";
        return std::nullopt;
    }
    // If the points now lie 40 apart and should be 60 apart, k is 1.5: with the first at (0, 0), a
    // second at (40, 0) moves to (60, 0).
    const double k = sceneDistance / now;
    const std::array<UnderlayPin, 2> pins{
        UnderlayPin{first, from}, UnderlayPin{second, GroundPoint{from.x + (to.x - from.x) * k,
                                                                  from.z + (to.z - from.z) * k}}};
    // The same checks as any placement: inside the image, not one point.
    Underlay pinned = underlay;
    // The two new pins replace whatever pins the copy had; the caller's underlay stays unchanged.
    pinned.pins.assign(pins.begin(), pins.end());
    if (!placementOf(pinned, dimensions, error))
        return std::nullopt;
    return pins;
}

std::vector<UnderlayPin> cornerPins(const std::array<ImagePoint, 4>& printedCorners,
                                    const FieldDimensions& dimensions) {
    const std::array<GroundPoint, 4> corners = fieldCorners(dimensions);
    std::vector<UnderlayPin> pins;
    // Corners are paired by index alone, so printed corners given in another order would turn,
    // mirror or twist the image.
    for (std::size_t i = 0; i < 4; ++i)
        pins.push_back({printedCorners[i], corners[i]});
    return pins;
}

std::optional<std::size_t> nearestPin(const std::vector<UnderlayPin>& pins,
                                      const GroundPoint& ground) {
    std::optional<std::size_t> nearest;
    // The strict comparison keeps the earlier pin on a tie.
    for (std::size_t i = 0; i < pins.size(); ++i)
        if (!nearest || distanceOnGround(pins[i].ground, ground) <
                            distanceOnGround(pins[*nearest].ground, ground))
            nearest = i;
    return nearest;
}

std::vector<UnderlayPin> withPin(std::vector<UnderlayPin> pins, const UnderlayPin& pin) {
    // A pin within one pixel is replaced in its place, so the list keeps its length and order.
    for (UnderlayPin& kept : pins)
        if (distanceInImage(kept.image, pin.image) <= underlayTolerance::imagePixels) {
            kept = pin;
            return pins;
        }
    // The list is full in the other branch, hence not empty, and nearestPin is sure to give an
    // index to dereference.
    if (pins.size() < mostUnderlayPins)
        pins.push_back(pin);
    else
        pins[*nearestPin(pins, pin.ground)] = pin;
    return pins;
}

std::optional<std::array<GroundPoint, 4>> imageCornersOnGround(const Underlay& underlay,
                                                               const Homography& placement) {
    const double w = underlay.imageWidth, h = underlay.imageHeight;
    const ImagePoint corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    std::array<GroundPoint, 4> ground;
    for (std::size_t i = 0; i < 4; ++i) {
        const ImagePoint& p = corners[i];
        const auto& m = placement.m;
        // This sum is the w that the mapped point is divided by. It reaches zero at the horizon
        // and is negative beyond it, where division would give a point on the wrong side. With a
        // last row of 0, 0, 1 it is 1 everywhere.
        if (!(m[6] * p.x + m[7] * p.y + m[8] > 1e-9))
            return std::nullopt;
        ground[i] = placement.map(p);
    }
    return ground;
}
