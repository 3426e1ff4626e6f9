#include "document/LaneFile.h"
#include "document/LayoutDocument.h"
#include "model/KitsUsed.h"

#include <gtest/gtest.h>

namespace {

Lane lane(float fromX, float toX, Stance stance = Stance::Standing) {
    return Lane{0, {fromX, 0, 1250}, {toX, 0, 1260}, stance};
}

std::vector<float> fromXs(const LayoutDocument& document) {
    std::vector<float> found;
    for (const Lane& kept : document.lanes())
        found.push_back(kept.from.x);
    return found;
}

TEST(DocumentLanes, AddDeleteClearAndRestanceAreUndoableCommands) {
    LayoutDocument document;
    const LaneId a = document.addLane(lane(1200, 1300));
    const LaneId b = document.addLane(lane(1210, 1310, Stance::Prone));
    EXPECT_NE(a, b);
    EXPECT_EQ(document.undoStack().undoText(), "Add Lane");
    EXPECT_TRUE(document.isModified());

    document.setLaneSelection({a});
    document.removeLanes("Delete Lanes", {a});
    EXPECT_EQ(fromXs(document), std::vector<float>({1210}));
    EXPECT_TRUE(document.laneSelection().empty()); // a removed lane is not selected

    std::vector<Lane> kneeling = document.lanes();
    kneeling[0].stance = Stance::Kneeling;
    document.setLanes("Change Eye Height", kneeling);
    EXPECT_EQ(document.lanes()[0].stance, Stance::Kneeling);

    document.removeLanes("Clear Lanes", {b});
    EXPECT_TRUE(document.lanes().empty());
    document.undoStack().undo(); // clear
    EXPECT_EQ(document.lanes()[0].stance, Stance::Kneeling);
    document.undoStack().undo(); // stance
    EXPECT_EQ(document.lanes()[0].stance, Stance::Prone);
    document.undoStack().undo(); // delete
    EXPECT_EQ(fromXs(document), std::vector<float>({1200, 1210}));
    document.undoStack().redo();
    EXPECT_EQ(fromXs(document), std::vector<float>({1210}));
}

TEST(DocumentLanes, NothingToRemoveOrChangeMakesNoCommand) {
    LayoutDocument document;
    document.addLane(lane(1200, 1300));
    const int before = document.undoStack().count();
    document.removeLanes("Delete Lanes", {});
    document.removeLanes("Delete Lanes", {99});
    document.setLanes("Change Eye Height", document.lanes());
    EXPECT_EQ(document.undoStack().count(), before);
}

TEST(DocumentLanes, BunkersAndLanesAreNeverSelectedTogether) {
    LayoutDocument document;
    document.place("m.mesh", {{1250, 0, 1250}, {}});
    const LaneId id = document.addLane(lane(1200, 1300));
    document.selectAll();
    document.setLaneSelection({id});
    EXPECT_TRUE(document.selection().empty());
    document.selectAll();
    EXPECT_TRUE(document.laneSelection().empty());
    document.setLaneSelection({id + 5}); // no such lane
    EXPECT_TRUE(document.laneSelection().empty());
    EXPECT_FALSE(document.selection().empty());
}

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
    const std::vector<Lane> lanes = {Lane{1, {1187.25f, 0, 1250.5f}, {1300, 0, 1203.125f}, Stance::Standing},
                                     Lane{2, {1250, 0, 1250}, {1250.5f, 0, 1300}, Stance::Prone}};
    std::string error;
    const auto read = decodeLanes(encodeLanes(lanes), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, lanes);
    EXPECT_EQ(lanesFileOf("/a/b.field"), "/a/b.field.lanes");
}

TEST(LanesFile, TheKitsALayoutUsesAreKeptInOrderOfFirstUseAndAMissingOneIsNotForgotten) {
    Layout layout;
    for (const char* mesh : {"Can.mesh", "Crate.mesh", "Brick.mesh", "Lost.mesh", "Can.mesh"})
        layout.place(mesh, {});
    layout.kits = {{"Gone", "gone.tvk"}, {"Default", "default.tvk"}};
    const KitOfModel kitOf = [](const std::string& mesh) -> std::optional<KitReference> {
        if (mesh == "Crate.mesh")
            return KitReference{"Mine", "mine.tvk"};
        if (mesh == "Lost.mesh")
            return std::nullopt;
        return KitReference{"Default", "default.tvk"};
    };
    const std::vector<KitReference> used = kitsUsed(layout, kitOf);
    EXPECT_EQ(used, (std::vector<KitReference>{
                        {"Default", "default.tvk"}, {"Mine", "mine.tvk"}, {"Gone", "gone.tvk"}}));
    // Nothing missing: only the kits the bunkers come from.
    layout.remove(3);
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

TEST(LanesFile, BrokenFilesAreRefusedWithAReason) {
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
    EXPECT_TRUE(decodeLanes(R"({"version": 1, "lanes": [)" + lane + "]}", error)) << error;
}

} // namespace
