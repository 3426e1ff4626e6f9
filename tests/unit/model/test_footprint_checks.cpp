/*
 * Checks the warnings for bunkers that overlap, leave the field or cross its lines, using ground
 * shapes worked out from small meshes. Cases are written in meters from the field's centre; the
 * test turns them into scene positions, places them in a layout and translates the bunker ids in
 * the warnings back to places in the case. A second test covers orientations whose quaternions are
 * not of unit length.
 */
#include "GroundMeshes.h"

#include "model/FieldCoordinates.h"
#include "model/FootprintChecks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A default layout is 30 by 16 yards: its lines stand this far from the centre.
constexpr float endLine = 15 * 0.9144f, sideLine = 8 * 0.9144f; // meters

// Sizes in meters (a snake beam 9.7 by 1.5 ft, a brick 8 by 3.5 ft).
const std::map<std::string, GroundShape>& models() {
    // Built on the first call and kept for the whole run, so the pointers to shapes that the tests
    // hand out stay valid.
    static const std::map<std::string, GroundShape> grounds{
        {"beam", groundOfTriangles(box(2.96f, 0.46f))},
        {"brick", groundOfTriangles(box(2.44f, 1.07f))},
        {"hanger", groundOfTriangles(can(1.25f))},
        {"can", groundOfTriangles(can(1.0f))},
        {"plus", groundOfTriangles(plus(3.4f, 1.2f))},
    };
    return grounds;
}

struct Stand {
    const char* mesh;
    float along, across; // meters from the centre
    float degrees = 0;
};

// A point `distance` meters from the centre along a heading.
Stand along(const char* mesh, float distance, float degrees) {
    // The offset is turned by the same yaw as the bunker, so stands sharing a heading lie on one
    // line through the centre. At 30 degrees, beams 2.96 m apart still meet end to end, their
    // centres 2.56 m apart in x and 1.48 m in z.
    const Vec3 p = rotatedBy(yawRotation(degrees * 3.14159265f / 180), {distance, 0, 0});
    return {mesh, p.x, p.z, degrees};
}

using Ids = std::set<std::size_t>; // the stands' places in their case

TEST(FootprintChecks, WarnsOfBunkersByTheirTrueFootprints) {
    const float beam = 2.96f, brick = 1.22f; // a beam's length, half a brick's
    struct Case {
        const char* name;
        std::vector<Stand> stands;
        Ids overlapping, offField, overLine;
    };
    // The cases pin the tolerance from both sides: 3 cm into a neighbour or over a line gives no
    // warning, 10 cm into a neighbour does. Contact distances are sums of half sizes, so the
    // hanger touches the beam at 0.23 + 0.625 m. A brick turned by 90 degrees reaches 0.535 m
    // towards the end line and clears it from 0.6 m away, where its unturned half length of 1.22 m
    // would cross. Once a centre is past the line the bunker is reported as off the field and not
    // as over the line too.
    const Case cases[] = {
        {"snake beams end to end", {{"beam", 0, 0}, {"beam", beam, 0}}, {}, {}, {}},
        {"snake beams 3 cm into each other",
         {{"beam", 0, 0}, {"beam", beam - 0.03f, 0}},
         {},
         {},
         {}},
        {"snake beams 10 cm into each other",
         {{"beam", 0, 0}, {"beam", beam - 0.1f, 0}},
         {0, 1},
         {},
         {}},
        {"a hanger touching the snake's side",
         {{"beam", 0, 0}, {"hanger", 0.5f, 0.23f + 0.625f}},
         {},
         {},
         {}},
        // 5 cm from each arm, well inside the plus's convex outline.
        {"a can in the notch of a plus", {{"plus", 0, 0}, {"can", 1.15f, 1.15f}}, {}, {}, {}},
        {"a can on a plus's arm", {{"plus", 0, 0}, {"can", 1.05f, 0}}, {0, 1}, {}, {}},
        {"turned beams end to end", {along("beam", 0, 30), along("beam", beam, 30)}, {}, {}, {}},
        {"turned beams 3 cm into each other",
         {along("beam", 0, 30), along("beam", beam - 0.03f, 30)},
         {},
         {},
         {}},
        {"a hanger 3 cm into the snake's side",
         {{"beam", 0, 0}, {"hanger", 0.5f, 0.23f + 0.625f - 0.03f}},
         {},
         {},
         {}},
        {"turned beams 10 cm into each other",
         {along("beam", 0, 30), along("beam", beam - 0.1f, 30)},
         {0, 1},
         {},
         {}},
        {"a beam across another's end, 10 cm in",
         {{"beam", 0, 0}, {"beam", beam / 2 + 0.23f - 0.1f, 0, 90}},
         {0, 1},
         {},
         {}},
        {"a brick half behind the end line", {{"brick", endLine - 0.1f, 0}}, {}, {}, {0}},
        {"a brick 3 cm over the side line", {{"brick", 0, sideLine - 0.535f + 0.03f}}, {}, {}, {}},
        {"a brick flush with the end line", {{"brick", -endLine + brick, 0}}, {}, {}, {}},
        {"a brick turned along the end line", {{"brick", endLine - 0.6f, 0, 90}}, {}, {}, {}},
        {"a brick whose centre is past the side line",
         {{"brick", 0, -sideLine - 0.2f}},
         {},
         {0},
         {}},
        {"a model no kit has",
         {{"nobody", endLine + 5, 0}, {"nobody", endLine + 5, 0}},
         {},
         {},
         {}},
    };
    // A null result stands for a mesh without a known shape. Such bunkers get no warning, even two
    // on the same spot 5 m beyond the end line.
    const GroundSource groundOf = [](const std::string& mesh) -> const GroundShape* {
        const auto found = models().find(mesh);
        return found == models().end() ? nullptr : &found->second;
    };
    for (const Case& c : cases) {
        Layout layout;
        // Maps the ids the layout gives out back to places in the case, so the expected sets don't
        // depend on how ids are numbered.
        std::map<BunkerId, std::size_t> placeOf;
        for (std::size_t i = 0; i < c.stands.size(); ++i) {
            const Stand& s = c.stands[i];
            const Vec3 at{fieldSpace::centreX + s.along * meter(), 0,
                          fieldSpace::centreZ + s.across * meter()};
            placeOf[layout.place(s.mesh, {at, yawRotation(s.degrees * 3.14159265f / 180)})] = i;
        }
        const LayoutWarnings found = findWarnings(layout, groundOf);
        const auto places = [&](const std::set<BunkerId>& ids) {
            Ids result;
            // at() throws for an id that was not placed here, so a stray warning can't pass
            // unnoticed.
            for (BunkerId id : ids)
                result.insert(placeOf.at(id));
            return result;
        };
        EXPECT_EQ(places(found.overlapping), c.overlapping) << c.name;
        EXPECT_EQ(places(found.offField), c.offField) << c.name;
        EXPECT_EQ(places(found.overLine), c.overLine) << c.name;
    }
}

// Files keep quaternions of any length; the scene turns by what they stand for.
TEST(FootprintChecks, AQuaternionOfAnyLengthTurnsTheFootprintAsTheSceneDoes) {
    const GroundSource groundOf = [](const std::string& mesh) -> const GroundShape* {
        return &models().at(mesh);
    };
    // Scaled to unit length, the first is a half turn about the vertical, which leaves a beam's
    // outline as it was, 10 cm into its neighbour. The second is a quarter turn: the beam then
    // begins 2.86 - 0.23 = 2.63 m from the centre, well clear of the first one's end at 1.48 m.
    const struct {
        const char* name;
        Quat orientation;
        bool overlapping;
    } cases[] = {
        {"half a turn, very long", {0, 0, 1e10f, 0}, true},
        {"a quarter turn, short", {0.001f, 0, 0.001f, 0}, false},
    };
    for (const auto& c : cases) {
        Layout layout;
        layout.place("beam", {{fieldSpace::centreX, 0, fieldSpace::centreZ}, {}});
        // 10 cm into the first beam's end when turned end to end with it.
        layout.place("beam",
                     {{fieldSpace::centreX + (2.96f - 0.1f) * meter(), 0, fieldSpace::centreZ},
                      c.orientation});
        // An overlap lists both bunkers, hence 2 and not 1.
        EXPECT_EQ(findWarnings(layout, groundOf).overlapping.size(), c.overlapping ? 2u : 0u)
            << c.name;
    }
}

} // namespace
