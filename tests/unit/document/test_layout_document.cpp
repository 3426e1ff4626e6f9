#include "document/LayoutDocument.h"

#include <gtest/gtest.h>

namespace {

// Records what the scene would be told.
struct Recorder : LayoutObserver {
    std::vector<std::string> events;
    void bunkerAdded(const Bunker& b) override { events.push_back("add " + std::to_string(b.id)); }
    void bunkerRemoved(BunkerId id) override { events.push_back("remove " + std::to_string(id)); }
    void bunkerPosed(const Bunker& b) override { events.push_back("pose " + std::to_string(b.id)); }
    void bunkerRemodelled(const Bunker& b) override {
        events.push_back("model " + std::to_string(b.id) + " " + b.mesh);
    }
    void selectionChanged(const Selection&, const Selection& after) override {
        events.push_back("select " + std::to_string(after.size()));
    }
    void layoutReplaced() override { events.push_back("replaced"); }
};

class Document : public ::testing::Test {
protected:
    void SetUp() override { document.setObserver(&recorder); }
    BunkerId place(float x, float z = 1250) {
        document.place("m.mesh", {{x, 0, z}, {}});
        return document.layout().bunkers().back().id;
    }
    std::vector<float> xs() const {
        std::vector<float> found;
        for (const Bunker& bunker : document.layout().bunkers())
            found.push_back(bunker.position.x);
        return found;
    }
    QUndoStack& history() { return document.undoStack(); }

    LayoutDocument document;
    Recorder recorder;
};

TEST_F(Document, DeletingASelectionUndoesAndRedoesInPlace) {
    place(1200);
    place(1250);
    place(1300);
    document.selectAll();
    document.removeBunkers("Delete", document.selectedInOrder());
    EXPECT_TRUE(document.layout().bunkers().empty());
    EXPECT_TRUE(document.selection().empty());
    EXPECT_EQ(history().undoText(), "Delete");
    history().undo();
    EXPECT_EQ(xs(), std::vector<float>({1200, 1250, 1300}));
    EXPECT_EQ(document.selection().size(), 3u); // the restored bunkers are selected
    history().redo();
    EXPECT_TRUE(document.layout().bunkers().empty());
    EXPECT_TRUE(document.isModified());
}

TEST_F(Document, TheStepsOfOneGestureAreOneCommand) {
    const BunkerId a = place(1200);
    const int before = history().count();
    for (int step = 1; step <= 5; ++step)
        document.setPoses("Move", {a}, {{{1200.0f + step, 0, 1250}, {}}}, 7);
    EXPECT_EQ(history().count(), before + 1);
    // Another gesture is another command; a pose that changes nothing is none.
    document.setPoses("Move", {a}, {{{1300, 0, 1250}, {}}}, 8);
    document.setPoses("Move", {a}, {{{1300, 0, 1250}, {}}}, 9);
    EXPECT_EQ(history().count(), before + 2);
    history().undo();
    EXPECT_EQ(xs(), std::vector<float>({1205}));
    history().undo();
    EXPECT_EQ(xs(), std::vector<float>({1200}));
    // A turn in the same gesture as a move stays apart from it.
    document.setPoses("Move", {a}, {{{1210, 0, 1250}, {}}}, 10);
    document.setPoses("Turn", {a}, {{{1210, 0, 1250}, yawRotation(0.1f)}}, 10);
    EXPECT_EQ(history().undoText(), "Turn");
}

TEST_F(Document, APlacingDragIsOneCommandWithItsMoves) {
    document.place("m.mesh", {{1200, 0, 1250}, {}}, 3);
    const BunkerId placed = document.layout().bunkers().back().id;
    document.setPoses("Move", {placed}, {{{1220, 0, 1250}, {}}}, 3);
    document.setPoses("Move", {placed}, {{{1240, 0, 1250}, {}}}, 3);
    EXPECT_EQ(history().count(), 1);
    history().undo();
    EXPECT_TRUE(document.layout().bunkers().empty());
    history().redo();
    EXPECT_EQ(xs(), std::vector<float>({1240}));
}

TEST_F(Document, ChangingTheModelKeepsThePlaceAndIsOneCommand) {
    const BunkerId a = place(1200);
    const BunkerId b = place(1300);
    document.setPoses("Turn", {a}, {{{1200, 0, 1250}, yawRotation(0.5f)}}, 0);
    document.place("n.mesh", {{1250, 0, 1250}, {}});
    const BunkerId c = document.layout().bunkers().back().id;
    const int before = history().count();
    recorder.events.clear();
    // One of the three is the chosen model already: it is left alone.
    document.setModel({a, b, c}, "n.mesh");
    EXPECT_EQ(history().count(), before + 1);
    EXPECT_EQ(history().undoText(), "Change Model");
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"model " + std::to_string(a) + " n.mesh",
                                        "model " + std::to_string(b) + " n.mesh"}));
    for (const Bunker& bunker : document.layout().bunkers())
        EXPECT_EQ(bunker.mesh, "n.mesh");
    EXPECT_EQ(xs(), std::vector<float>({1200, 1300, 1250}));
    EXPECT_TRUE(document.layout().find(a)->orientation == yawRotation(0.5f));
    history().undo();
    EXPECT_EQ(document.layout().find(a)->mesh, "m.mesh");
    EXPECT_EQ(document.layout().find(b)->mesh, "m.mesh");
    EXPECT_EQ(document.layout().find(c)->mesh, "n.mesh");
    // All of them that model already: no command.
    document.setModel({c}, "n.mesh");
    EXPECT_EQ(history().count(), before + 1);
    EXPECT_TRUE(history().canRedo());
}

TEST_F(Document, ANewChangeDropsTheRedoBranch) {
    place(1200);
    place(1300);
    history().undo();
    EXPECT_TRUE(history().canRedo());
    place(1250);
    EXPECT_FALSE(history().canRedo());
    history().redo(); // nothing to redo: nothing happens
    EXPECT_EQ(xs(), std::vector<float>({1200, 1250}));
}

TEST_F(Document, ReplacingStartsAFreshCleanHistory) {
    place(1200);
    document.selectAll();
    Layout opened;
    opened.dimensions.fieldLength = 40;
    opened.place("n.mesh", {});
    document.replace(opened);
    EXPECT_FALSE(history().canUndo());
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(document.selection().empty());
    EXPECT_EQ(recorder.events.back(), "replaced");
    history().undo(); // nothing to undo
    EXPECT_EQ(document.layout().bunkers().size(), 1u);

    document.resize({5, 5, 5, 5, 20});
    EXPECT_TRUE(document.isModified());
    history().undo();
    EXPECT_EQ(document.layout().dimensions.fieldLength, 40u);
    EXPECT_FALSE(document.isModified());
}

TEST_F(Document, TheSelectionHoldsOnlyBunkersOfTheLayout) {
    const BunkerId a = place(1200);
    const BunkerId b = place(1300);
    document.setSelection({a, b, 42});
    EXPECT_EQ(document.selection(), (Selection{a, b}));
    document.toggleSelected(a);
    EXPECT_EQ(document.selection(), Selection{b});
    document.removeBunkers("Delete", {b});
    EXPECT_TRUE(document.selection().empty());
    recorder.events.clear();
    document.clearSelection(); // already empty: no event
    EXPECT_TRUE(recorder.events.empty());
}

} // namespace
