/*
 * Checks how bunkers pair with their images across the 50 or about the centre, the tolerance that
 * judges the pairs, and the smallest turn after which a model looks the same. In the symmetry
 * table a function builds a layout, nudges disturb it, and the report of checkSymmetry is compared
 * with bunkers named by index. Those indices rest on the order in which the helpers place bunkers,
 * originals first and copies after them. The model turn cases build solids from triangles and
 * compare an angle in degrees.
 */
#include "model/FieldCoordinates.h"
#include "model/Mirror.h"
#include "model/ModelTurn.h"
#include "model/Symmetry.h"
#include "model/Units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// A feet layout of 150 by 120 ft, as leagues publish them.
Layout feetLayout() {
    Layout layout;
    layout.dimensions = {120, 150, 120, 150, feet().scale, 0};
    return layout;
}

// Field points are measured from the centre in the layout's own unit, so along 0 is the 50. The
// heading comes in degrees and is turned into the radians that yawRotation takes.
BunkerPose at(const Layout& layout, double along, double across, double heading) {
    return {scenePointOf({along, across}, layout.dimensions),
            yawRotation(float(heading * pi / 180))};
}

BunkerId put(Layout& layout, const std::string& mesh, double along, double across,
             double heading = 0) {
    return layout.place(mesh, at(layout, along, across, heading));
}

// One half of a published layout: doritos at odd headings, a snake, a brick, a can.
std::vector<BunkerId> oneHalf(Layout& layout) {
    // A braced list is evaluated from left to right, so in an empty layout these bunkers get
    // indices 0 to 4 as written. The case table relies on that order. All stand at a negative
    // along, which leaves the other half free for their copies.
    return {put(layout, "Dorito.mesh", -20, 30, 25), put(layout, "Dorito.mesh", -20, -30, 205),
            put(layout, "Snake.mesh", -45, 50, 90), put(layout, "Brick.mesh", -10, 0, 12),
            put(layout, "Can.mesh", -60, -15, 0)};
}

// Copies are placed in the order given, so after oneHalf the copy of bunker i has index i + 5: the
// snake is 2 and its copy 7.
void addCopies(Layout& layout, const std::vector<Bunker>& copies) {
    for (const Bunker& copy : copies)
        layout.place(copy.mesh, poseOf(copy));
}

// The bunker at `index`, moved on the ground or turned by so much.
void nudge(Layout& layout, std::size_t index, double along, double across, double degrees = 0) {
    const Bunker& bunker = layout.bunkers()[index];
    // The move is added in field coordinates, so it counts in the layout's unit and not in scene
    // lengths. The new pose is worked out in full from the old one before setPose runs, although
    // `bunker` refers into the layout.
    const FieldPoint was = fieldPointOf(bunker.position, layout.dimensions);
    layout.setPose(bunker.id,
                   {scenePointOf({was.along + along, was.across + across}, layout.dimensions),
                    withHeading(bunker.orientation, headingOf(bunker.orientation) + degrees)});
}

Layout mirroredHalf() {
    Layout layout = feetLayout();
    addCopies(layout, mirrorCopies(layout, oneHalf(layout)));
    return layout;
}

// Each of the half's bunkers turned half a turn about the centre.
Layout pointSymmetricHalf() {
    Layout layout = feetLayout();
    const std::vector<BunkerId> half = oneHalf(layout);
    const Vec3 centre = scenePointOf({0, 0}, layout.dimensions);
    for (BunkerId id : half) {
        // Taken by value, so the original stays readable while place adds to the same layout.
        const Bunker bunker = *layout.find(id);
        layout.place(bunker.mesh, {turnedAbout(bunker.position, centre, float(pi)),
                                   yawRotation(float(pi)) * bunker.orientation});
    }
    return layout;
}

struct Expected {
    // Indices into the finished layout, in the order of the report: the vectors are compared
    // element by element.
    std::vector<std::size_t> alone;
    // By index: first, second, offset (ft), turn (degrees).
    struct Mismatch {
        // Both are the same index when a bunker is paired with itself, as one standing on the 50
        // can be.
        std::size_t first, second;
        // Sizes without a sign: a partner turned by -1.5 degrees is expected as 1.5.
        double offset, turn;
    };
    std::vector<Mismatch> outOfTolerance;
};

// The bunker at `index` moved on the ground and turned by so much.
struct Nudge {
    std::size_t index;
    double along, across, degrees;
};

struct LayoutCase {
    const char* name;
    // A function and not a layout, so each case builds a fresh one that its nudges may change.
    Layout (*make)();
    std::vector<Nudge> nudges;
    SymmetryKind kind;
    Expected expected;
    // A model that is not listed has to be turned all the way round to look the same, so with the
    // empty default every difference in heading counts.
    ModelTurns turns = {};
};

// Degrees after which a model looks the same, 0 meaning any turn at all. This has to stay above
// layoutCases, which copies it while the file's globals are initialised in the order of their
// definitions.
const ModelTurns kitTurns = {{"Can.mesh", 0}, {"Brick.mesh", 180}, {"Snake.mesh", 180}};

Layout mirroredByMirrorField() {
    Layout layout = feetLayout();
    oneHalf(layout);
    // Unlike mirrorCopies, mirrorFieldCopies is given no ids and works from the layout alone, so
    // the ids from oneHalf are not kept.
    addCopies(layout, *mirrorFieldCopies(layout));
    return layout;
}

Layout withAModelChanged() {
    Layout layout = mirroredHalf();
    // Index 8 is the brick's copy. Its pose is still exact, yet both bricks end up alone, because
    // only bunkers of one model pair.
    layout.setMesh(layout.bunkers()[8].id, "GiantBrick.mesh");
    return layout;
}

Layout withOneDeleted() {
    Layout layout = mirroredHalf();
    // Later bunkers move down by one: with the snake at 2 gone, its copy goes from 7 to 6, the
    // index expected to be alone.
    layout.remove(layout.bunkers()[2].id);
    return layout;
}

// On the 50 a dorito facing across it is its own mirror, one facing along it
// is not; a brick along it is, by its own half turn; a snake 0.2 ft off the 50
// is 0.4 ft from its own image, one 0.3 ft off 0.6 ft.
Layout onTheFifty() {
    Layout layout = feetLayout();
    put(layout, "Dorito.mesh", 0, 20, 0);
    put(layout, "Dorito.mesh", 0, -20, 90);
    put(layout, "Brick.mesh", 0, 0, 90);
    put(layout, "Snake.mesh", 0.2, 40, 90);
    put(layout, "Snake.mesh", 0.3, -40, 90);
    return layout;
}

Layout atTheCentre() {
    Layout layout = feetLayout();
    // Half a turn about the centre takes heading 30 to 210, so the dorito is 180 degrees off
    // itself. The can's image is at (-0.1, -0.1), 0.28 ft away and so within half a foot, and its
    // heading does not matter.
    put(layout, "Dorito.mesh", 0, 0, 30);
    put(layout, "Can.mesh", 0.1, 0.1, 30);
    return layout;
}

// Two doritos near one image, both within the tolerance of it.
Layout twoNearOneImage() {
    Layout layout = feetLayout();
    // The image of this one stands at (20, 30). The farther candidate, 0.3 ft off, is placed
    // before the nearer, 0.1 ft off, so pairing by order of placement would leave the wrong one
    // alone.
    put(layout, "Dorito.mesh", -20, 30, 25);
    put(layout, "Dorito.mesh", 20.3, 30, -25);
    put(layout, "Dorito.mesh", 20.1, 30, -25);
    return layout;
}

const auto across = SymmetryKind::AcrossFifty;
const auto about = SymmetryKind::AboutCentre;

// In a mirrored half the partner of i is i + 5. Moving bunker 7 by 0.33 and -0.44 ft puts it
// hypot(0.33, 0.44) = 0.55 ft from the image of 2, over the half foot allowed, so the pair 2 and 7
// is reported. Pairs still form 4 ft apart, but at 30 ft both bunkers count as alone.
const LayoutCase layoutCases[] = {
    {"made by Mirror Selection", mirroredHalf, {}, across, {}},
    {"made by Mirror Field", mirroredByMirrorField, {}, across, {}},
    {"point symmetric", pointSymmetricHalf, {}, about, {}},
    // Checked the other way, the doritos face 50 degrees off their images, the
    // brick 24 (after its own half turn), the snake and the can stand far from theirs.
    {"point symmetric checked across the 50",
     pointSymmetricHalf,
     {},
     across,
     {{2, 4, 7, 9}, {{0, 6, 0, 50}, {1, 5, 0, 50}, {3, 8, 0, 24}}},
     kitTurns},
    {"mirrored checked about the centre",
     mirroredHalf,
     {},
     about,
     {{2, 4, 7, 9}, {{0, 6, 0, 50}, {1, 5, 0, 50}, {3, 8, 0, 24}}},
     kitTurns},
    {"a partner 0.45 ft off", mirroredHalf, {{7, 0.27, 0.36, 0}}, across, {}},
    {"a partner 0.55 ft off", mirroredHalf, {{7, 0.33, -0.44, 0}}, across, {{}, {{2, 7, 0.55, 0}}}},
    {"a partner turned 0.9 degrees", mirroredHalf, {{5, 0, 0, 0.9}}, across, {}},
    {"a partner turned 1.5 degrees",
     mirroredHalf,
     {{5, 0, 0, -1.5}},
     across,
     {{}, {{0, 5, 0, 1.5}}}},
    {"a bunker moved 4 ft", mirroredHalf, {{1, 4, 0, 0}}, across, {{}, {{1, 6, 4, 0}}}},
    {"a bunker moved 30 ft", mirroredHalf, {{1, 0, 30, 0}}, across, {{1, 6}, {}}},
    {"a bunker's model changed", withAModelChanged, {}, across, {{3, 8}, {}}},
    {"a bunker deleted", withOneDeleted, {}, across, {{6}, {}}},
    // A can turned any way and a brick turned half a turn look the same.
    {"partners turned as their models allow",
     mirroredHalf,
     {{9, 0, 0, 137}, {8, 0, 0, 180}},
     across,
     {},
     kitTurns},
    {"the same without the models' own turns",
     mirroredHalf,
     {{9, 0, 0, 137}, {8, 0, 0, 180}},
     across,
     {{}, {{3, 8, 0, 180}, {4, 9, 0, 137}}}},
    {"bunkers on the 50", onTheFifty, {}, across, {{}, {{1, 1, 0, 180}, {4, 4, 0.6, 0}}}, kitTurns},
    {"a dorito at the centre", atTheCentre, {}, about, {{}, {{0, 0, 0, 180}}}, kitTurns},
    // Each bunker in at most one pair: the nearer pairs, the other is left alone.
    {"two bunkers near one image", twoNearOneImage, {}, across, {{1}, {}}},
};

class SymmetryOfLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(SymmetryOfLayouts, PairsEveryBunkerWithItsImage) {
    const LayoutCase& c = GetParam();
    Layout layout = c.make();
    for (const Nudge& n : c.nudges)
        nudge(layout, n.index, n.along, n.across, n.degrees);
    const SymmetryReport report =
        checkSymmetry(layout, c.kind, symmetryToleranceFor(layout.dimensions), c.turns);
    // Looked up after the nudges, in the layout that was checked, so indices and ids belong
    // together.
    const auto idOf = [&](std::size_t index) { return layout.bunkers()[index].id; };

    std::vector<BunkerId> alone;
    for (std::size_t index : c.expected.alone)
        alone.push_back(idOf(index));
    EXPECT_EQ(report.alone, alone);
    // Has to stop the test on a difference, since the loop below reads both lists by the same
    // index.
    ASSERT_EQ(report.outOfTolerance.size(), c.expected.outOfTolerance.size());
    for (std::size_t i = 0; i < report.outOfTolerance.size(); ++i) {
        const SymmetryMismatch& found = report.outOfTolerance[i];
        const Expected::Mismatch& wanted = c.expected.outOfTolerance[i];
        EXPECT_EQ(found.first, idOf(wanted.first)) << i;
        EXPECT_EQ(found.second, idOf(wanted.second)) << i;
        EXPECT_NEAR(found.offset, wanted.offset, 1e-3) << i;
        EXPECT_NEAR(found.turn, wanted.turn, 1e-2) << i;
    }
    EXPECT_EQ(report.symmetric(), c.expected.alone.empty() && c.expected.outOfTolerance.empty());
}

INSTANTIATE_TEST_SUITE_P(Symmetry, SymmetryOfLayouts, testing::ValuesIn(layoutCases),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in a test's name
                             // and needs each name once, so case names must still differ after
                             // this: "a partner 0.45 ft off" becomes a_partner_0_45_ft_off. The
                             // cast is needed because isalnum is undefined for negative values.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(Symmetry, ToleranceIsHalfAFootOrFifteenCentimetresInTheLayoutsUnit) {
    // The last unit is the yard, where half a foot is 0.5 / 3 = 1/6.
    const std::pair<const FieldUnit*, double> cases[] = {
        {&feet(), 0.5}, {&meters(), 0.15}, {fieldUnitOf(20), 1.0 / 6}};
    for (const auto& [unit, distance] : cases) {
        FieldDimensions dimensions;
        dimensions.unitScale = unit->scale;
        const SymmetryTolerance tolerance = symmetryToleranceFor(dimensions);
        EXPECT_NEAR(tolerance.distance, distance, 1e-6) << unit->name;
        EXPECT_EQ(tolerance.degrees, 1) << unit->name;
    }
}

TEST(Symmetry, MetricLayoutsAllowFifteenCentimetres) {
    for (const auto& [off, symmetric] : {std::pair{0.14, true}, std::pair{0.16, false}}) {
        Layout layout;
        layout.dimensions = {40, 50, 40, 50, meters().scale, 0};
        put(layout, "Dorito.mesh", -10, 5, 30);
        // The image of the first dorito is at (10, 5) with heading -30, so `off` is the whole
        // error, just under or just over 0.15 m.
        put(layout, "Dorito.mesh", 10 + off, 5, -30);
        EXPECT_EQ(checkSymmetry(layout, SymmetryKind::AcrossFifty,
                                symmetryToleranceFor(layout.dimensions))
                      .symmetric(),
                  symmetric)
            << off;
    }
}

// A thousand bunkers mirrored, in a crowd of one model: every one pairs.
TEST(Symmetry, AThousandMirroredBunkersAllPair) {
    Layout layout = feetLayout();
    std::vector<BunkerId> half;
    // Twenty rows of 25, from along -1 to -70.6 and across -58 to 52.2; i / 25 is meant to drop
    // the remainder. Neighbours in a row are 2.9 ft apart, closer than the 4 ft at which a pair
    // still forms, so wrong partners are within reach.
    for (int i = 0; i < 500; ++i)
        half.push_back(put(layout, i % 3 ? "Can.mesh" : "Dorito.mesh", -1 - (i % 25) * 2.9,
                           -58 + (i / 25) * 5.8, i * 7.0));
    addCopies(layout, mirrorCopies(layout, half));
    const SymmetryReport report =
        checkSymmetry(layout, SymmetryKind::AcrossFifty, symmetryToleranceFor(layout.dimensions));
    EXPECT_TRUE(report.alone.empty());
    EXPECT_TRUE(report.outOfTolerance.empty());
}

// Model solids: a prism over a polygon of corners (x, z), `height` high.
using Triangles = std::vector<std::array<Vec3, 3>>;

// Each edge gives two wall triangles and one of the top, fanned out from the axis at (0, height,
// 0); there is no floor. The remainder by n joins the last corner to the first.
Triangles prism(const std::vector<std::pair<float, float>>& corners, float height) {
    Triangles triangles;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto [x0, z0] = corners[i];
        const auto [x1, z1] = corners[(i + 1) % n];
        triangles.push_back({Vec3{x0, 0, z0}, Vec3{x1, 0, z1}, Vec3{x1, height, z1}});
        triangles.push_back({Vec3{x0, 0, z0}, Vec3{x1, height, z1}, Vec3{x0, height, z0}});
        triangles.push_back({Vec3{0, height, 0}, Vec3{x0, height, z0}, Vec3{x1, height, z1}});
    }
    return triangles;
}

// The sizes are those of the ellipse the corners lie on, not of the polygon: three sides on a
// circle of 10 reach only from x = -2.5 to 5.
std::vector<std::pair<float, float>> ellipse(float longSide, float shortSide, int sides) {
    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * pi * i / sides;
        corners.emplace_back(float(longSide / 2 * std::cos(a)), float(shortSide / 2 * std::sin(a)));
    }
    return corners;
}

std::vector<std::pair<float, float>> box(float longSide, float shortSide) {
    return {{-longSide / 2, -shortSide / 2},
            {longSide / 2, -shortSide / 2},
            {longSide / 2, shortSide / 2},
            {-longSide / 2, shortSide / 2}};
}

// A ridge roof along x over a box: its footprint is near square, its look is not.
Triangles ridgeRoof(float longSide, float shortSide, float height) {
    // The walls take the lower third and the slopes the rest. The ridge runs along x only, so a
    // quarter turn shows although 9.6 by 9.4 is nearly square.
    Triangles triangles = prism(box(longSide, shortSide), height / 3);
    const float x = longSide / 2, z = shortSide / 2, low = height / 3;
    const Vec3 ridgeA{-x, height, 0}, ridgeB{x, height, 0};
    triangles.push_back({Vec3{-x, low, -z}, Vec3{x, low, -z}, ridgeB});
    triangles.push_back({Vec3{-x, low, -z}, ridgeB, ridgeA});
    triangles.push_back({Vec3{-x, low, z}, Vec3{x, low, z}, ridgeB});
    triangles.push_back({Vec3{-x, low, z}, ridgeB, ridgeA});
    return triangles;
}

// In scene lengths at the bunkers' scale: two a foot.
struct TurnCase {
    const char* name;
    Triangles solid;
    // In degrees: 0 looks the same at any turn, 360 only after a full one.
    double turn;
};

TEST(ModelTurn, IsTheSmallestTurnThatLooksTheSame) {
    // The turn is about the model's own origin, so a brick with a corner there needs 360 where a
    // centred one needs 180. Eight sides already count as round, while seven give 360 / 7.
    const TurnCase cases[] = {
        {"a can of sixteen sides", prism(ellipse(8.4f, 8.4f, 16), 5), 0},
        {"a can a tenth of a foot out of round", prism(ellipse(8.4f, 8.2f, 16), 5), 0},
        {"a tree of ten sides stretched to its size", prism(ellipse(7.2f, 7.57f, 10), 14), 0},
        {"a brick", prism(box(16, 7), 6), 180},
        {"a square tier", prism(box(10, 10), 5), 90},
        {"an octagon", prism(ellipse(10, 10, 8), 5), 0},
        {"a heptagon", prism(ellipse(10, 10, 7), 5), 360.0 / 7},
        {"a hexagon", prism(ellipse(10, 10, 6), 5), 60},
        {"a triangle", prism(ellipse(10, 10, 3), 5), 120},
        {"a dorito", prism({{-6.7f, -2}, {6.7f, -2}, {0, 4.1f}}, 13), 360},
        {"a ridge roof on a near square", ridgeRoof(9.6f, 9.4f, 6), 180},
        {"a brick off its own axis", prism({{0, 0}, {16, 0}, {16, 7}, {0, 7}}, 6), 360},
        {"no triangles", {}, 360},
    };
    for (const TurnCase& c : cases)
        EXPECT_NEAR(modelTurnOf(c.solid), c.turn, 1e-9) << c.name;
}

} // namespace
