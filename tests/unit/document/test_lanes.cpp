/*
 * Checks the lanes of a layout in memory and on disk. The first tests drive a LayoutDocument: its
 * lane commands go on the undo stack, its lane selection excludes the bunker selection, and
 * replacing the layout starts a fresh history. The rest encode and decode the companion file kept
 * beside the layout, which holds lanes, the kits in use and the underlay image with its pins.
 * Refused files must return nothing and fill in a reason, and several tests end with a nearly
 * identical file that is accepted.
 */
#include "document/LaneFile.h"
#include "document/LayoutDocument.h"
#include "model/KitsUsed.h"
#include "model/Units.h"

#include <gtest/gtest.h>

namespace {

// Makes a lane with id 0 and leaves the real id to addLane. The z values are fixed, so tests tell
// lanes apart by x and stance.
Lane lane(float fromX, float toX, Stance stance = Stance::Standing) {
    return Lane{0, {fromX, 0, 1250}, {toX, 0, 1260}, stance};
}

// Stands for the lanes in their stored order, so a comparison checks both which lanes are left and
// how they are ordered.
std::vector<float> fromXs(const LayoutDocument& document) {
    std::vector<float> found;
    for (const Lane& kept : document.lanes())
        found.push_back(kept.from.x);
    return found;
}

// Builds four kinds of command on one stack and then walks back through them, so each undo is
// checked against the state the command before it left.
TEST(DocumentLanes, AddDeleteClearAndRestanceAreUndoableCommands) {
    LayoutDocument document;
    const LaneId a = document.addLane(lane(1200, 1300));
    const LaneId b = document.addLane(lane(1210, 1310, Stance::Prone));
    // Both lanes were passed in with id 0, so the document must have numbered them itself.
    EXPECT_NE(a, b);
    EXPECT_EQ(document.undoStack().undoText(), "Add Lane");
    EXPECT_TRUE(document.isModified());

    // Selects the lane first, so that removing it shows whether a stale id stays behind in the
    // selection.
    document.setLaneSelection({a});
    document.removeLanes("Delete Lanes", {a});
    EXPECT_EQ(fromXs(document), std::vector<float>({1210}));
    EXPECT_TRUE(document.laneSelection().empty()); // a removed lane is not selected

    // Changes a copy and hands the whole list back. That is how a stance is changed here, as one
    // command for however many lanes differ.
    std::vector<Lane> kneeling = document.lanes();
    kneeling[0].stance = Stance::Kneeling;
    document.setLanes("Change Eye Height", kneeling);
    EXPECT_EQ(document.lanes()[0].stance, Stance::Kneeling);

    document.removeLanes("Clear Lanes", {b});
    EXPECT_TRUE(document.lanes().empty());
    // The commands come off in reverse: the clear, then the stance, then the delete. The lane is
    // therefore kneeling again after the first undo and prone, as it was added, after the second.
    document.undoStack().undo(); // clear
    EXPECT_EQ(document.lanes()[0].stance, Stance::Kneeling);
    document.undoStack().undo(); // stance
    EXPECT_EQ(document.lanes()[0].stance, Stance::Prone);
    document.undoStack().undo(); // delete
    // The deleted lane returns to its old place in front, not to the end of the list.
    EXPECT_EQ(fromXs(document), std::vector<float>({1200, 1210}));
    document.undoStack().redo();
    EXPECT_EQ(fromXs(document), std::vector<float>({1210}));
}

// An empty step on the undo stack would make the user undo something that shows no effect, so each
// of these calls has to leave the count alone.
TEST(DocumentLanes, NothingToRemoveOrChangeMakesNoCommand) {
    LayoutDocument document;
    document.addLane(lane(1200, 1300));
    const int before = document.undoStack().count();
    document.removeLanes("Delete Lanes", {});
    // No lane has the id 99, so this is as empty a request as the one with no ids.
    document.removeLanes("Delete Lanes", {99});
    // Passing the current list back is recognised as no change by comparing the lanes.
    document.setLanes("Change Eye Height", document.lanes());
    EXPECT_EQ(document.undoStack().count(), before);
}

TEST(DocumentLanes, BunkersAndLanesAreNeverSelectedTogether) {
    LayoutDocument document;
    document.place("m.mesh", {{1250, 0, 1250}, {}});
    const LaneId id = document.addLane(lane(1200, 1300));
    // Selects the bunker first, so the lane selection that follows has something to clear.
    document.selectAll();
    document.setLaneSelection({id});
    EXPECT_TRUE(document.selection().empty());
    document.selectAll();
    EXPECT_TRUE(document.laneSelection().empty());
    // Asking for an unknown lane selects nothing, and for that reason must also leave the bunker
    // selected by selectAll as it was.
    document.setLaneSelection({id + 5}); // no such lane
    EXPECT_TRUE(document.laneSelection().empty());
    EXPECT_FALSE(document.selection().empty());
}

// The added lane leaves one command behind. If it outlived the replacement, an undo would apply a
// change of the old layout to the new one.
TEST(DocumentLanes, OpeningAnotherLayoutTakesItsLanesAndAFreshHistory) {
    LayoutDocument document;
    document.addLane(lane(1200, 1300));
    Layout other;
    other.lanes = {Lane{1, {1000, 0, 1000}, {1100, 0, 1000}, Stance::Kneeling}};
    document.replace(other, "/tmp/other.field");
    EXPECT_EQ(fromXs(document), std::vector<float>({1000}));
    EXPECT_EQ(document.undoStack().count(), 0);
    EXPECT_FALSE(document.isModified());
}

TEST(LanesFile, RoundTripKeepsEveryLane) {
    // The fractions here are sums of powers of two, which float holds exactly, so the lanes can be
    // compared for equality after passing through text.
    const std::vector<Lane> lanes = {Lane{1, {1187.25f, 0, 1250.5f}, {1300, 0, 1203.125f}, Stance::Standing},
                                     Lane{2, {1250, 0, 1250}, {1250.5f, 0, 1300}, Stance::Prone}};
    std::string error;
    const auto read = decodeLanes(encodeLanes(lanes), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, lanes);
    // The suffix is added to the full file name and does not replace .field.
    EXPECT_EQ(lanesFileOf("/a/b.field"), "/a/b.field.lanes");
}

TEST(LanesFile, TheKitsALayoutUsesAreKeptInOrderOfFirstUseAndAMissingOneIsNotForgotten) {
    Layout layout;
    for (const char* mesh : {"Can.mesh", "Crate.mesh", "Brick.mesh", "Lost.mesh", "Can.mesh"})
        layout.place(mesh, {});
    // Kits recorded earlier: Gone supplies no bunker that can be looked up, Default still does.
    layout.kits = {{"Gone", "gone.tvk"}, {"Default", "default.tvk"}};
    // Three answers are needed: a kit of its own for the crate, none for the lost mesh, and the
    // default for the others.
    const KitOfModel kitOf = [](const std::string& mesh) -> std::optional<KitReference> {
        if (mesh == "Crate.mesh")
            return KitReference{"Mine", "mine.tvk"};
        if (mesh == "Lost.mesh")
            return std::nullopt;
        return KitReference{"Default", "default.tvk"};
    };
    const std::vector<KitReference> used = kitsUsed(layout, kitOf);
    // Can gives Default, Crate gives Mine, and Brick gives Default again, which is not repeated.
    // Lost.mesh has no known kit, so the recorded kit Gone is kept at the end, since the lost
    // bunker may come from it.
    EXPECT_EQ(used, (std::vector<KitReference>{
                        {"Default", "default.tvk"}, {"Mine", "mine.tvk"}, {"Gone", "gone.tvk"}}));
    // Nothing missing: only the kits the bunkers come from.
    layout.remove(3);
    // With the lost bunker removed, every mesh finds its kit, so Gone is dropped and Default and
    // Mine remain.
    EXPECT_EQ(kitsUsed(layout, kitOf).size(), 2u);

    // Kept beside the layout and read back; a version 1 file (no kits) is still read.
    LayoutCompanion companion;
    companion.kits = used;
    std::string error;
    const auto read = decodeCompanion(encodeCompanion(companion, FieldDimensions{}),
                                      FieldDimensions{}, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->kits, used);
    const auto old = decodeCompanion(R"({"version": 1, "lanes": []})", FieldDimensions{}, error);
    ASSERT_TRUE(old) << error;
    EXPECT_TRUE(old->kits.empty());
}

// Each case has one thing wrong, and its name says which. The decoder must return nothing and also
// fill in error, so that a caller has something to show.
TEST(LanesFile, BrokenFilesAreRefusedWithAReason) {
    // A sound lane for the size case, where blanks fill the file past the limit. Blanks are valid
    // JSON, so the size alone is left as grounds for refusal.
    const std::string lane = R"({"from": {"x": 1, "z": 2}, "to": {"x": 3, "z": 4}, "stance": "prone"})";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not json", "lanes: yes"},
        {"a list at the top", "[]"},
        {"no version", R"({"lanes": []})"},
        {"a later version", R"({"version": 3, "lanes": []})"},
        {"kits that are not a list", R"({"version": 2, "lanes": [], "kits": {}})"},
        {"a kit file with a folder", R"({"version": 2, "lanes": [], "kits": [{"name": "k", "file": "../k.tvk"}]})"},
        {"a kit without a name", R"({"version": 2, "lanes": [], "kits": [{"file": "k.tvk"}]})"},
        {"no list", R"({"version": 1})"},
        {"a point missing", R"({"version": 1, "lanes": [{"from": {"x": 1, "z": 2}, "stance": "prone"}]})"},
        {"a coordinate as text", R"({"version": 1, "lanes": [{"from": {"x": "1", "z": 2}, "to": {"x": 3, "z": 4}, "stance": "prone"}]})"},
        {"a huge coordinate", R"({"version": 1, "lanes": [{"from": {"x": 1e300, "z": 2}, "to": {"x": 3, "z": 4}, "stance": "prone"}]})"},
        {"an unknown stance", R"({"version": 1, "lanes": [{"from": {"x": 1, "z": 2}, "to": {"x": 3, "z": 4}, "stance": "sitting"}]})"},
        {"too large", R"({"version": 1, "lanes": [)" + std::string(lanesFormat::largestFile, ' ') + lane + "]}"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decodeLanes(c.bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    // The same text without the blanks is accepted, which shows that the lane itself did not cause
    // the refusal above.
    EXPECT_TRUE(decodeLanes(R"({"version": 1, "lanes": [)" + lane + "]}", error)) << error;
}

// Sends one underlay through the file twice, once with the default field dimensions and once with
// a scale in feet, because the ground points are stored in a form that depends on that scale.
TEST(LanesFile, TheUnderlayIsKeptWithItsPinsWhereTheLanesKeepTheirPoints) {
    Underlay underlay;
    underlay.image = "sheets/finals.pdf";
    underlay.page = 2;
    underlay.imageWidth = 1754;
    underlay.imageHeight = 1240;
    // Each pin ties a point on the image to a point on the ground. Only the ground half is
    // converted with the layout's units.
    underlay.pins = {{{10.5, 20.25}, {1100, 1130}}, {{1700, 1200}, {1400.5, 1369.75}}};
    underlay.opacity = 0.35;
    underlay.hidden = true;
    underlay.locked = true;
    FieldDimensions feet;
    // The leading :: is needed because the local variable feet hides the function of the same
    // name.
    feet.unitScale = ::feet().scale;
    for (const FieldDimensions& dimensions : {FieldDimensions{}, feet}) {
        SCOPED_TRACE(dimensions.unitScale);
        LayoutCompanion companion;
        companion.underlay = underlay;
        // An underlay alone counts as something to keep, even with no lanes, kits or labels.
        EXPECT_FALSE(keepsNothing(companion));
        std::string error;
        const std::string bytes = encodeCompanion(companion, dimensions);
        const auto read = decodeCompanion(bytes, dimensions, error);
        ASSERT_TRUE(read) << error;
        ASSERT_TRUE(read->underlay);
        const Underlay& kept = *read->underlay;
        EXPECT_EQ(kept.image, underlay.image);
        EXPECT_EQ(kept.page, 2);
        EXPECT_EQ(kept.imageWidth, 1754);
        EXPECT_EQ(kept.imageHeight, 1240);
        EXPECT_EQ(kept.opacity, 0.35);
        EXPECT_TRUE(kept.hidden);
        EXPECT_TRUE(kept.locked);
        ASSERT_EQ(kept.pins.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(kept.pins[i].image.x, underlay.pins[i].image.x);
            EXPECT_EQ(kept.pins[i].image.y, underlay.pins[i].image.y);
            // Image points must come back exactly, but ground points are scaled on the way out and
            // in again, so they get a small allowance for rounding.
            EXPECT_NEAR(kept.pins[i].ground.x, underlay.pins[i].ground.x, 1e-3);
            EXPECT_NEAR(kept.pins[i].ground.z, underlay.pins[i].ground.z, 1e-3);
        }
        // A feet layout's file keeps its points as its lanes' are kept (0.9 of the scene's).
        const double storedX = dimensions == feet ? 1250 + (1400.5 - 1250) * 0.9 : 1400.5;
        // Looks for the first six characters, so the number of decimals written does not matter.
        // In feet, 1250 + 150.5 * 0.9 is 1385.45 and the search is for "1385.4"; with the default
        // dimensions it is for "1400.5".
        EXPECT_NE(bytes.find(std::to_string(storedX).substr(0, 6)), std::string::npos) << bytes;
    }
    // The values a file leaves out take the underlay's defaults.
    std::string error;
    const auto bare = decodeCompanion(
        R"({"version": 2, "lanes": [], "underlay": {"image": "a.png", "width": 10, "height": 5}})",
        FieldDimensions{}, error);
    // The value is tested before its underlay, since a refused file leaves nothing to look into.
    ASSERT_TRUE(bare && bare->underlay) << error;
    EXPECT_EQ(bare->underlay->opacity, Underlay{}.opacity);
    EXPECT_TRUE(bare->underlay->pins.empty());
    EXPECT_FALSE(bare->underlay->hidden || bare->underlay->locked);
    // Readers pass over what they do not know, so the underlay needs no new version.
    EXPECT_TRUE(decodeCompanion(R"({"version": 2, "lanes": [], "later": {"a": 1}})",
                                FieldDimensions{}, error));
}

// Beyond being refused, each file must be refused for the right cause, so each case names a piece
// of the message it expects.
TEST(LanesFile, BadUnderlaysAreRefusedWithAReason) {
    // A sound pin, repeated to pass the limit of four and placed before a bad one to check which
    // pin the message names.
    const std::string pin = R"({"image": {"x": 1, "y": 2}, "ground": {"x": 1250, "z": 1250}})";
    // Adds fields to an underlay that is sound without them. A case that gives width or height
    // again repeats the key, so it relies on the later value being the one read.
    const auto with = [](const std::string& fields) {
        return R"({"version": 2, "lanes": [], "underlay": {"image": "a.png", "width": 100, "height": 50)" +
               fields + "}}";
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not an object", R"({"version": 2, "lanes": [], "underlay": "a.png"})", "names no image"},
        {"no image", R"({"version": 2, "lanes": [], "underlay": {"width": 1, "height": 1}})",
         "names no image"},
        {"no size", R"({"version": 2, "lanes": [], "underlay": {"image": "a.png"}})", "size"},
        {"a size of nothing", with(R"(, "width": 0)"), "size"},
        {"a size as text", with(R"(, "height": "50")"), "size"},
        {"a size of null (NaN as JSON writes it)", with(R"(, "width": null)"), "size"},
        {"a vast size", with(R"(, "width": 1e12)"), "size"},
        {"a page below 0", with(R"(, "page": -1)"), "page"},
        {"half a page", with(R"(, "page": 1.5)"), "page"},
        {"opacity above 1", with(R"(, "opacity": 1.5)"), "opacity"},
        {"opacity below 0", with(R"(, "opacity": -0.1)"), "opacity"},
        {"opacity of null", with(R"(, "opacity": null)"), "opacity"},
        {"hidden as a number", with(R"(, "hidden": 1)"), "hidden or locked"},
        {"pins not a list", with(R"(, "pins": {})"), "pins"},
        {"five pins",
         with(R"(, "pins": [)" + pin + "," + pin + "," + pin + "," + pin + "," + pin + "]"),
         "at most 4"},
        {"a pin without ground", with(R"(, "pins": [{"image": {"x": 1, "y": 2}}])"), "pin 1"},
        {"a pin of null",
         with(R"(, "pins": [)" + pin +
              R"(, {"image": {"x": null, "y": 2}, "ground": {"x": 1, "z": 1}}])"),
         "pin 2"},
        {"a pin far away",
         with(R"(, "pins": [{"image": {"x": 1, "y": 2}, "ground": {"x": 1e300, "z": 1}}])"),
         "pin 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(decodeCompanion(c.bytes, FieldDimensions{}, error));
        // Searches for a fragment, so the wording around it may change. Pins are counted from 1 in
        // the message: the null coordinate after one sound pin is reported as pin 2.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // One sound pin in the same frame is accepted, so the refusals above come from the fields they
    // add and not from the pin or the frame.
    EXPECT_TRUE(decodeCompanion(with(R"(, "pins": [)" + pin + "]"), FieldDimensions{}, error))
        << error;
}

} // namespace
