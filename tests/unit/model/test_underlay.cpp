/*
 * Checks how a layout sheet's image is placed on the field from up to four pins, and the helpers
 * that make and edit those pins. placementOf turns an underlay and the field's dimensions into a
 * map between pixels and the ground, or returns nothing and gives the reason in `error`. The
 * calibration helpers produce pins, and several tests feed these back into placementOf to see
 * where the image lands. Expected points are worked out by hand from the field and sheet described
 * below.
 */
#include "model/Underlay.h"
#include "model/UnderlayCalibration.h"
#include "model/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A 150 by 120 ft field: a foot is 2 scene lengths (to a float's precision), so the field runs from
// x 1100 to 1400 and from z 1130 to 1370 about its centre (1250, 1250).
FieldDimensions feetField() {
    FieldDimensions d;
    d.fieldLength = d.gridLength = 150;
    d.fieldWidth = d.gridWidth = 120;
    d.unitScale = feet().scale;
    return d;
}

// A 1500 x 1200 px sheet whose printed field runs from (150, 120) to (1350, 1080):
// 8 px a foot, a quarter of a scene length a pixel.
Underlay sheet(std::vector<UnderlayPin> pins = {}) {
    Underlay u;
    u.image = "/sheets/layout.png";
    u.imageWidth = 1500;
    u.imageHeight = 1200;
    u.pins = std::move(pins);
    return u;
}

// Comparisons such as `nan <= 0` are false, so a check for bad sizes or distances has to catch
// this value in some other way.
const double nan = std::numeric_limits<double>::quiet_NaN();

// A pair that has to hold both ways: the pixel maps to the ground point, and the ground point back
// to the pixel.
struct Known {
    ImagePoint image;
    GroundPoint ground;
};

TEST(UnderlayPlacement, TableOfPlacementsAgainstPointsWorkedOutByHand) {
    struct Case {
        const char* name;
        Underlay underlay;
        std::vector<Known> points;
    };
    Underlay tall = sheet();
    tall.imageWidth = 1200;
    tall.imageHeight = 1500;
    // The far edge is 700 px long and the near one 1300, so no mere turn, stretch or shear fits
    // and all four pins are needed. Depth is not even either: the field's centre lies at y = 380,
    // not halfway at 500.
    Underlay photo = sheet({{{400, 100}, {1100, 1130}},
                            {{1100, 100}, {1400, 1130}},
                            {{1400, 900}, {1400, 1370}},
                            {{100, 900}, {1100, 1370}}});
    // The number of pins decides how freely the image may move: none fits it whole, one shifts
    // that fit, two also turn and scale it, three may shear it, and four allow perspective. With
    // three pins, the fourth corner follows from the others: x = 1400 + 1150 - 1100 = 1450.
    const Case cases[] = {
        // Fit whole: 0.2 scene lengths a pixel, the image's corners on the field's.
        {"no pins",
         sheet(),
         {{{0, 0}, {1100, 1130}}, {{1500, 1200}, {1400, 1370}}, {{750, 600}, {1250, 1250}}}},
        // A tall image lies along the length too, turned a quarter: its top at the
        // -x end, its left side along +z.
        {"no pins, tall",
         tall,
         {{{0, 0}, {1100, 1370}}, {{1200, 0}, {1100, 1130}}, {{0, 1500}, {1400, 1370}}}},
        // The fit moved so that the image's centre is at (1200, 1300).
        {"one pin",
         sheet({{{750, 600}, {1200, 1300}}}),
         {{{750, 600}, {1200, 1300}}, {{0, 0}, {1050, 1180}}}},
        // The printed corners on the field's: a quarter of a scene length a pixel.
        {"two printed corners",
         sheet({{{150, 120}, {1100, 1130}}, {{1350, 1080}, {1400, 1370}}}),
         {{{350, 200}, {1150, 1150}}, {{0, 0}, {1062.5, 1100}}, {{750, 600}, {1250, 1250}}}},
        // Half a scene length a pixel, the image's x along +z.
        {"two pins, turned",
         sheet({{{0, 0}, {1250, 1250}}, {{100, 0}, {1250, 1300}}}),
         {{{0, 100}, {1200, 1250}}, {{100, 100}, {1200, 1300}}}},
        // The bottom edge sheared half a field's width along x.
        {"three pins, sheared",
         sheet({{{0, 0}, {1100, 1130}}, {{1500, 0}, {1400, 1130}}, {{0, 1200}, {1150, 1370}}}),
         {{{1500, 1200}, {1450, 1370}}, {{750, 600}, {1275, 1250}}}},
        {"four printed corners",
         sheet({{{150, 120}, {1100, 1130}},
                {{1350, 120}, {1400, 1130}},
                {{1350, 1080}, {1400, 1370}},
                {{150, 1080}, {1100, 1370}}}),
         {{{350, 200}, {1150, 1150}}, {{0, 0}, {1062.5, 1100}}}},
        // A sheet photographed from its near edge: the diagonals meet at (750, 380)
        // (the field's centre), the line x = 750 is the 50 and y = 380 the centre line.
        {"photographed trapezoid",
         photo,
         {{{750, 380}, {1250, 1250}},
          {{750, 100}, {1250, 1130}},
          {{750, 900}, {1250, 1370}},
          {{295, 380}, {1100, 1250}},
          {{1400, 900}, {1400, 1370}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // `error` is shown only when there is no placement, and the assertion has to come before
        // the placement is used.
        const std::optional<Homography> placement = placementOf(c.underlay, feetField(), error);
        ASSERT_TRUE(placement) << error;
        for (const Known& point : c.points) {
            const GroundPoint ground = placement->map(point.image);
            // A thousandth of a scene length leaves room for the field's scale, which is exact
            // only to a float's precision.
            EXPECT_NEAR(ground.x, point.ground.x, 1e-3);
            EXPECT_NEAR(ground.z, point.ground.z, 1e-3);
            // The way back may have no answer, so it is checked before it is read.
            const std::optional<ImagePoint> back = placement->unmap(point.ground);
            ASSERT_TRUE(back);
            EXPECT_NEAR(back->x, point.image.x, 1e-3);
            EXPECT_NEAR(back->y, point.image.y, 1e-3);
        }
    }
}

TEST(UnderlayPlacement, RefusedWithTheReason) {
    // Half a centimetre, in scene lengths.
    const double halfCm = underlayTolerance::groundScene() / 2;
    // Listed in turn round the field, so the cases below can swap or dent single corners and know
    // which way the outline then runs.
    const std::vector<UnderlayPin> corners{{{150, 120}, {1100, 1130}},
                                           {{1350, 120}, {1400, 1130}},
                                           {{1350, 1080}, {1400, 1370}},
                                           {{150, 1080}, {1100, 1370}}};
    struct Case {
        const char* name;
        Underlay underlay;
        const char* reason;
    };
    Underlay unknownSize = sheet(), nanSize = sheet(), negativeSize = sheet();
    unknownSize.imageWidth = 0;
    nanSize.imageHeight = nan;
    negativeSize.imageHeight = -5;
    std::vector<UnderlayPin> fivePins = corners;
    // The image's centre on the field's centre agrees with the four corners, so this set is
    // refused for its number of pins alone.
    fivePins.push_back({{750, 600}, {1250, 1250}});
    // Near misses count as well: pins 0.78 px apart are one point, and a pin 0.35 px off the line
    // through two others is still on it. In the dent, (1200, 1200) lies inside the triangle of the
    // other three ground points, while the four image points form a rectangle.
    const Case cases[] = {
        {"size unknown", unknownSize, "size is not known"},
        {"size not a number", nanSize, "size is not known"},
        {"size negative", negativeSize, "size is not known"},
        {"same image point", sheet({{{100, 100}, {1100, 1130}}, {{100.6, 100.5}, {1400, 1370}}}),
         "same point of the image"},
        {"same ground point",
         sheet({{{100, 100}, {1100, 1130}}, {{900, 700}, {1100 + halfCm, 1130}}}),
         "same point of the field"},
        {"outside the image", sheet({{{1501, 600}, {1250, 1250}}}), "outside the image"},
        {"above the image", sheet({{{750, -0.5}, {1250, 1250}}}), "outside the image"},
        {"not a number", sheet({{{nan, 600}, {1250, 1250}}}), "not a finite point"},
        {"ground not finite",
         sheet({{{750, 600}, {std::numeric_limits<double>::infinity(), 1250}}}),
         "not a finite point"},
        {"on a line in the image",
         sheet({{{0, 0}, {1100, 1130}}, {{100, 100}, {1400, 1130}}, {{200, 200.5}, {1100, 1370}}}),
         "lie on a line in the image"},
        {"on a line on the field",
         sheet({{{0, 0}, {1100, 1130}}, {{100, 0}, {1200, 1130}}, {{0, 100}, {1300, 1130}}}),
         "lie on a line on the field"},
        {"two corners' places swapped",
         sheet({corners[0],
                corners[1],
                {corners[2].image, corners[3].ground},
                {corners[3].image, corners[2].ground}}),
         "would fold"},
        {"four pins mirrored",
         sheet({{corners[0].image, corners[1].ground},
                {corners[1].image, corners[0].ground},
                {corners[2].image, corners[3].ground},
                {corners[3].image, corners[2].ground}}),
         "would fold"},
        {"a dent in the ground",
         sheet({corners[0], corners[1], {corners[2].image, {1200, 1200}}, corners[3]}),
         "would fold"},
        {"five pins", sheet(fivePins), "at most 4 pins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(placementOf(c.underlay, feetField(), error));
        // Only part of the message is compared, so the words around it may change. It also shows
        // that the pins were refused for the intended reason and not by another check.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Opposite corners are pinned first, as the guide advises: the pins' order is not
// the quadrilateral's.
TEST(UnderlayPlacement, FourPinsInAnyOrderPlaceAlike) {
    const std::vector<UnderlayPin> corners{{{150, 120}, {1100, 1130}},
                                           {{1350, 120}, {1400, 1130}},
                                           {{1350, 1080}, {1400, 1370}},
                                           {{150, 1080}, {1100, 1370}}};
    std::string error;
    const auto inTurn = placementOf(sheet(corners), feetField(), error);
    ASSERT_TRUE(inTurn) << error;
    const auto crossed =
        placementOf(sheet({corners[0], corners[2], corners[1], corners[3]}), feetField(), error);
    ASSERT_TRUE(crossed) << error;
    // One point inside the printed field and one in the sheet's left margin, outside the pins.
    for (const ImagePoint& point : {ImagePoint{700, 500}, ImagePoint{10, 900}}) {
        EXPECT_NEAR(inTurn->map(point).x, crossed->map(point).x, 1e-6);
        EXPECT_NEAR(inTurn->map(point).z, crossed->map(point).z, 1e-6);
    }
}

TEST(UnderlayPlacement, PinsJustApartAreTaken) {
    // Twice the ground tolerance, and 1.5 px in the image: just beyond what RefusedWithTheReason
    // treats as the same point.
    const double twoCm = 2 * underlayTolerance::groundScene();
    std::string error;
    EXPECT_TRUE(
        placementOf(sheet({{{100, 100}, {1100, 1130}}, {{101.5, 100}, {1100 + twoCm, 1130}}}),
                    feetField(), error))
        << error;
}

TEST(UnderlayCalibration, TwoPointsAndTheDistanceBetweenThem) {
    // Fit whole, the printed corners (150, 120) and (1350, 120) stand at
    // (1130, 1154) and (1370, 1154); said to be 150 ft (300 scene lengths) apart.
    std::string error;
    // The fit without pins gives the first point and the direction; the distance only moves the
    // second point along it. The first stays at x = 1130, and the second goes from 1370 to 1130 +
    // 300 = 1430.
    const auto pins = pinsForDistance(sheet(), feetField(), {150, 120}, {1350, 120}, 300, error);
    ASSERT_TRUE(pins) << error;
    EXPECT_NEAR((*pins)[0].ground.x, 1130, 1e-3);
    EXPECT_NEAR((*pins)[0].ground.z, 1154, 1e-3);
    EXPECT_NEAR((*pins)[1].ground.x, 1430, 1e-3);
    EXPECT_NEAR((*pins)[1].ground.z, 1154, 1e-3);
    const auto placement = placementOf(sheet({(*pins)[0], (*pins)[1]}), feetField(), error);
    ASSERT_TRUE(placement);
    // 1200 px now span 300 scene lengths, 0.25 a pixel, so the centre is at 1130 + 600 * 0.25 =
    // 1280 and 1154 + 480 * 0.25 = 1274.
    const GroundPoint centre = placement->map({750, 600});
    EXPECT_NEAR(centre.x, 1280, 1e-3);
    EXPECT_NEAR(centre.z, 1274, 1e-3);

    struct Bad {
        const char* name;
        ImagePoint second;
        double distance;
        const char* reason;
    };
    // The first point is (150, 120) in each case, so the first row's second point is only half a
    // pixel away. A distance that is no number gets the same answer as zero.
    const Bad bad[] = {{"one point", {150.5, 120}, 300, "same point of the image"},
                       {"no length", {1350, 120}, 0, "above zero"},
                       {"not a number", {1350, 120}, nan, "above zero"},
                       {"outside", {1600, 120}, 300, "outside the image"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        // Otherwise the reason left by the case before could satisfy the search below.
        error.clear();
        EXPECT_FALSE(
            pinsForDistance(sheet(), feetField(), {150, 120}, b.second, b.distance, error));
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
}

TEST(UnderlayCalibration, CornerPinsPlaceThePrintedFieldOnTheField) {
    // The corners go in the order of fieldCorners, since each is pinned to the field corner at the
    // same place in the list.
    const auto pins =
        cornerPins({ImagePoint{150, 120}, {1350, 120}, {1350, 1080}, {150, 1080}}, feetField());
    std::string error;
    const auto placement = placementOf(sheet(pins), feetField(), error);
    ASSERT_TRUE(placement) << error;
    // 200 px right of and 80 px below the printed corner, at 0.25 a pixel: 1100 + 50 and 1130 +
    // 20.
    const GroundPoint point = placement->map({350, 200});
    EXPECT_NEAR(point.x, 1150, 1e-3);
    EXPECT_NEAR(point.z, 1150, 1e-3);
}

TEST(UnderlayCalibration, APinIsAddedOrReplacesTheNearest) {
    std::vector<UnderlayPin> pins;
    const GroundPoint grounds[] = {{1100, 1130}, {1400, 1130}, {1400, 1370}, {1100, 1370}};
    // These image points lie on one line, which placementOf would refuse; withPin takes them all
    // the same, so pins can be set one at a time.
    for (int i = 0; i < 4; ++i)
        pins = withPin(pins, {{100.0 * i, 50.0 * i}, grounds[i]});
    ASSERT_EQ(pins.size(), 4u);
    // A fifth replaces the pin nearest its ground point.
    pins = withPin(pins, {{700, 700}, {1390, 1360}});
    ASSERT_EQ(pins.size(), 4u);
    // The new ground point is about 14 scene lengths from (1400, 1370), the ground of pin 2. That
    // pin is replaced in its place, so the others keep their indices.
    EXPECT_EQ(pins[2].image.x, 700);
    // One at a pin's image point moves that pin.
    pins = withPin(pins, {{0.5, 0}, {1000, 1000}});
    ASSERT_EQ(pins.size(), 4u);
    EXPECT_EQ(pins[0].ground.x, 1000);
    // Measured on the ground: (1100, 1370) is about 7 scene lengths away. With no pins there is no
    // index to give.
    EXPECT_EQ(nearestPin(pins, {1105, 1365}), std::optional<std::size_t>(3));
    EXPECT_FALSE(nearestPin({}, {0, 0}));
}

TEST(UnderlayCalibration, ImageCornersOnTheGround) {
    std::string error;
    const auto fit = placementOf(sheet(), feetField(), error);
    ASSERT_TRUE(fit);
    const auto corners = imageCornersOnGround(sheet(), *fit);
    ASSERT_TRUE(corners);
    // The sheet has the field's proportions, 1500 : 1200 = 300 : 240, so the fit leaves no margin
    // and corners of the same index meet.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR((*corners)[i].x, fieldCorners(feetField())[i].x, 1e-3);
        EXPECT_NEAR((*corners)[i].z, fieldCorners(feetField())[i].z, 1e-3);
    }
    // A steep photograph: its horizon (y = 341.7) runs through the image, so
    // its top corners lie beyond it.
    const Underlay steep = sheet({{{700, 400}, {1100, 1130}},
                                  {{800, 400}, {1400, 1130}},
                                  {{1400, 1100}, {1400, 1370}},
                                  {{100, 1100}, {1100, 1370}}});
    const auto placement = placementOf(steep, feetField(), error);
    ASSERT_TRUE(placement) << error;
    // The placement itself is valid, as all four pins lie below the horizon. Only the corners at y
    // = 0 have no place on the ground, and one such corner is enough for no result.
    EXPECT_FALSE(imageCornersOnGround(steep, *placement));
}

TEST(UnderlayPlacement, FieldCornersInTurn) {
    const auto corners = fieldCorners(feetField());
    // Starts at the lowest x and z and goes along +x first. cornerPins depends on this order.
    const GroundPoint expected[] = {{1100, 1130}, {1400, 1130}, {1400, 1370}, {1100, 1370}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3);
        EXPECT_NEAR(corners[i].z, expected[i].z, 1e-3);
    }
}

} // namespace
