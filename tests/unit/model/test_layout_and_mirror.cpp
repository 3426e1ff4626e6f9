/*
 * Checks the layout's bookkeeping of bunkers, the moving, turning and mirroring of their poses,
 * and the field file's encoding. The layout hands out ids and keeps an order, and removed bunkers
 * carry what is needed to put them back. The group and mirror functions return new poses or
 * bunkers, which the tests compare with the originals. The codec is tested by encoding a field and
 * decoding the bytes again.
 */
#include "model/FieldCodec.h"
#include "model/Layout.h"
#include "model/Mirror.h"
#include "model/Units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Quat turn(float radians) {
    return yawRotation(radians);
}

// In radians and not wrapped, so a turn of 0.5 plus half a circle reads as 3.64. It holds only
// while x and z are zero.
float headingOf(const Quat& q) {
    // The turn about the vertical axis of a yaw-only rotation.
    return 2 * std::atan2(q.y, q.w);
}

TEST(Layout, IdsStayWithTheirBunkersAndOrderIsKeptThroughRemoveAndInsert) {
    Layout layout;
    const BunkerId a = layout.place("a.mesh", {{1, 0, 1}, {}});
    const BunkerId b = layout.place("b.mesh", {{2, 0, 2}, {}});
    const BunkerId c = layout.place("c.mesh", {{3, 0, 3}, {}});
    EXPECT_EQ(std::vector<BunkerId>({a, b, c}), std::vector<BunkerId>({0, 1, 2}));

    // The ids are passed in reverse on purpose: the result follows the layout's order, not the
    // argument's.
    const std::vector<PlacedBunker> removed = layout.removeAll({c, a});
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].bunker.id, a); // in the layout's order, with their indices
    EXPECT_EQ(removed[0].index, 0u);
    EXPECT_EQ(removed[1].index, 2u);
    EXPECT_EQ(layout.find(b)->mesh, "b.mesh");
    EXPECT_EQ(layout.find(a), nullptr);

    // A new bunker never takes a removed one's id.
    EXPECT_EQ(layout.place("d.mesh", {}), 3u);
    layout.remove(3);
    // The recorded indices are those from before the removal. With only b left, a goes in at 0 and
    // c then fits at 2, so going through them in ascending order restores the old sequence.
    layout.insertAll(removed);
    std::vector<std::string> meshes;
    for (const Bunker& bunker : layout.bunkers())
        meshes.push_back(bunker.mesh);
    EXPECT_EQ(meshes, std::vector<std::string>({"a.mesh", "b.mesh", "c.mesh"}));
    EXPECT_EQ(*layout.indexOf(c), 2u);
    // Neither the removal of 3 nor the return of 0 and 2 sets the numbering back.
    EXPECT_EQ(layout.place("e.mesh", {}), 4u);
    EXPECT_FALSE(layout.setPose(99, {}));
    EXPECT_FALSE(layout.remove(99));
}

TEST(Layout, GroupsMoveWithTheirAnchorAndTurnAboutTheirCentre) {
    const std::vector<BunkerPose> group = {{{0, 0, 0}, {}}, {{10, 0, 0}, turn(0.5f)}};
    // The second argument picks the anchor and the third is where it ends up. The anchor goes from
    // x 10 to 20 and z 0 to 5, and the same shift of (10, 0, 5) is applied to the other bunker.
    const auto moved = movedGroup(group, 1, {20, 0, 5});
    EXPECT_EQ(moved[0].position, (Vec3{10, 0, 5}));
    EXPECT_EQ(moved[1].position, (Vec3{20, 0, 5}));
    EXPECT_EQ(moved[1].orientation, group[1].orientation);

    // The centre is at x 5, so half a turn swaps the positions 0 and 10 and adds pi to each
    // heading.
    const auto turned = turnedGroup(group, static_cast<float>(M_PI));
    EXPECT_NEAR(turned[0].position.x, 10, 1e-4);
    EXPECT_NEAR(turned[1].position.x, 0, 1e-4);
    EXPECT_NEAR(headingOf(turned[1].orientation), 0.5f + M_PI, 1e-4);

    // One bunker turns in place.
    const auto alone = turnedGroup({group[1]}, 0.25f);
    EXPECT_EQ(alone[0].position, group[1].position);
    EXPECT_NEAR(headingOf(alone[0].orientation), 0.75f, 1e-5);
}

TEST(Mirror, FieldCopiesTheOccupiedHalfWithMirroredPositionsAndHeadings) {
    // Copies land at 2500 - x, the reflection about the centre at 1250: 1257 goes to 1243. Bunkers
    // up to 6 from the centre count for neither half and are not copied. With both halves
    // occupied, or neither, there is nothing to mirror.
    const struct {
        const char* name;
        std::vector<float> xs;
        bool mirrors;
        std::vector<float> copies;
    } cases[] = {
        {"the high half", {1300, 1280}, true, {1200, 1220}},
        {"the low half", {1200}, true, {1300}},
        {"1257 is on the high half", {1257}, true, {1243}},
        {"the centre band belongs to neither", {1256, 1244, 1250}, false, {}},
        {"one on each half", {1300, 1200}, false, {}},
        {"no bunkers", {}, false, {}},
        {"a bunker in the band is not copied", {1300, 1256}, true, {1200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout;
        for (std::size_t i = 0; i < c.xs.size(); ++i)
            layout.place("m.mesh", {{c.xs[i], 0, 1200.0f + 20 * i}, turn(0.7f)});
        const auto copies = mirrorFieldCopies(layout);
        // No result at all means the field can't be mirrored, so the list may be read only after
        // this check.
        ASSERT_EQ(copies.has_value(), c.mirrors);
        if (!copies)
            continue;
        ASSERT_EQ(copies->size(), c.copies.size());
        for (std::size_t i = 0; i < c.copies.size(); ++i) {
            EXPECT_FLOAT_EQ((*copies)[i].position.x, c.copies[i]);
            EXPECT_NEAR(headingOf((*copies)[i].orientation), -0.7f, 1e-5);
        }
    }
}

TEST(Mirror, AReflectionKeepsHeightDepthAndTiltAndUndoesItself) {
    Bunker tilted{7, "m.mesh", {1300, 3, 1260}, {0.9f, 0.3f, 0.2f, 0.1f}};
    const Bunker copy = mirroredAcrossFifty(tilted);
    EXPECT_EQ(copy.position, (Vec3{1200, 3, 1260}));
    // Reflecting along x negates the y and z parts and keeps w and x, which reverses the heading
    // but not the tilt about x.
    EXPECT_EQ(copy.orientation, (Quat{0.9f, 0.3f, -0.2f, -0.1f}));
    const Bunker back = mirroredAcrossFifty(copy);
    EXPECT_EQ(back.position, tilted.position);
    EXPECT_EQ(back.orientation, tilted.orientation);

    Layout layout;
    const BunkerId high = layout.place("m.mesh", {{1300, 0, 1200}, {}});
    layout.place("m.mesh", {{1200, 0, 1200}, {}});
    // Mirror Selection copies whatever stands on the other half.
    const auto copies = mirrorCopies(layout, {high, 99});
    // The copy lands on the spot where the second bunker already stands and is returned all the
    // same, while the unknown id 99 is skipped.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].position.x, 1200);
}

TEST(FieldCodec, WritesAndReadsBackEveryValue) {
    FieldDimensions dimensions{20, 40, 18, 36, feet().scale};
    std::vector<Bunker> bunkers = {{0, "can.mesh", {1300, 0.5f, 1200}, turn(0.7f)},
                                   {1, "dorito.mesh", {1220, 0, 1260}, {}}};
    std::string error;
    const std::string bytes = encodeField(dimensions, bunkers, error);
    // Records have a fixed size, so a mesh name's length doesn't change the file's.
    ASSERT_EQ(bytes.size(), fieldFormat::headerSize + 2 * fieldFormat::recordSize);
    // The dimensions passed in differ from the encoded ones, so the comparison below shows that
    // the result came from the bytes.
    const FieldRead read = decodeField(bytes, FieldDimensions{});
    ASSERT_EQ(read.status, FieldReadStatus::Ok);
    EXPECT_EQ(read.dimensions, dimensions);
    ASSERT_EQ(read.records.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(read.records[i].complete);
        EXPECT_EQ(read.records[i].bunker.mesh, bunkers[i].mesh);
        EXPECT_EQ(read.records[i].bunker.position, bunkers[i].position);
        EXPECT_EQ(read.records[i].bunker.orientation, bunkers[i].orientation);
    }
}

} // namespace
