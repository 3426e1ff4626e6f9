/*
 * Drives a LayoutDocument through its editing calls and its undo stack, and checks the layout that
 * results and the signals sent on the way. The fixture tests look mostly at state: command counts,
 * undo texts, positions and selection after undo and redo. The table test compares the whole list
 * of recorded signals, so one that is missing, doubled or out of order fails it. A new document
 * numbers its bunkers from 0 in the order they are added, and the expected texts rely on that.
 */
#include "document/LayoutDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The space goes before the first id too, so a signal's name can be joined straight on: ids 0 and
// 1 after "added" give "added 0 1".
std::string idList(const std::vector<BunkerId>& ids) {
    std::string text;
    for (BunkerId id : ids)
        text += " " + std::to_string(id);
    return text;
}

// A template, as bunker and lane selections are different types. The comma waits until the text is
// longer than its opening brace, so 1 and 2 give "{1,2}" and an empty set gives "{}".
template <class Ids> std::string idSet(const Ids& ids) {
    std::string text = "{";
    for (auto id : ids)
        text += (text.size() > 1 ? "," : "") + std::to_string(id);
    return text + "}";
}

// Every signal of a document, in order, as a line of text.
struct Recorder {
    explicit Recorder(LayoutDocument& document) {
        // The slots below copy this lambda, and with it the pointer to the recorder, so they stay
        // valid after the constructor returns.
        const auto heard = [this](std::string event) { events.push_back(std::move(event)); };
        using D = LayoutDocument;
        QObject::connect(&document, &D::bunkersAdded, &context,
                         [=](const auto& ids) { heard("added" + idList(ids)); });
        QObject::connect(&document, &D::bunkersRemoved, &context,
                         [=](const auto& ids) { heard("removed" + idList(ids)); });
        QObject::connect(&document, &D::bunkersPosed, &context,
                         [=](const auto& ids) { heard("posed" + idList(ids)); });
        QObject::connect(&document, &D::bunkersRemodelled, &context,
                         [=](const auto& ids) { heard("remodelled" + idList(ids)); });
        QObject::connect(&document, &D::selectionChanged, &context,
                         [=](const Selection& before, const Selection& after) {
                             heard("selection " + idSet(before) + " -> " + idSet(after));
                         });
        QObject::connect(&document, &D::laneSelectionChanged, &context,
                         [=](const LaneSelection& before, const LaneSelection& after) {
                             heard("lane selection " + idSet(before) + " -> " + idSet(after));
                         });
        QObject::connect(&document, &D::lanesChanged, &context, [=] { heard("lanes"); });
        QObject::connect(&document, &D::dimensionsChanged, &context, [=] { heard("dimensions"); });
        QObject::connect(&document, &D::layoutReplaced, &context, [=] { heard("replaced"); });
        QObject::connect(&document, &D::fileChanged, &context, [=] { heard("file"); });
        QObject::connect(&document, &D::cleanChanged, &context,
                         [=](bool clean) { heard(clean ? "clean" : "modified"); });
        QObject::connect(&document, &D::layoutChanged, &context, [=] { heard("layout"); });
        QObject::connect(&document, &D::changed, &context, [=] { heard("changed"); });
    }
    std::vector<std::string> events;
    // Receiver of the connections. Being declared after the events, it is destroyed first and ends
    // the connections while the list still exists.
    QObject context;
};

class Document : public ::testing::Test {
protected:
    // Reads the id from the back of the list, which relies on a new bunker being appended last.
    BunkerId place(float x, float z = 1250) {
        document.place("m.mesh", {{x, 0, z}, {}});
        return document.layout().bunkers().back().id;
    }
    // Keeps the layout's order, so comparing the result checks the order of the bunkers as well as
    // their places.
    std::vector<float> xs() const {
        std::vector<float> found;
        for (const Bunker& bunker : document.layout().bunkers())
            found.push_back(bunker.position.x);
        return found;
    }
    QUndoStack& history() { return document.undoStack(); }

    LayoutDocument document;
    // Must stay below the document: it connects to it while being built, and has to be destroyed
    // before it.
    Recorder recorder{document};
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
    // The steps share gesture 7 and end at x = 1205, so the merged command runs from 1200 to 1205.
    // The two undos further down land on these two values.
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
    // The position is the one the move just set, so the turn alone is new. The undo text names the
    // top command, which shows that the turn did not merge into the move.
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
    // The merged command has to redo to where the drag ended, 1240, and not to the 1200 of the
    // first placing.
    history().redo();
    EXPECT_EQ(xs(), std::vector<float>({1240}));
}

TEST_F(Document, ChangingTheModelKeepsThePlaceAndIsOneCommand) {
    const BunkerId a = place(1200);
    const BunkerId b = place(1300);
    // Gives one bunker an orientation other than the default; without it, a model change that
    // reset the orientation would still pass.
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
              (std::vector<std::string>{"remodelled " + std::to_string(a) + " " + std::to_string(b),
                                        "layout", "changed"}));
    for (const Bunker& bunker : document.layout().bunkers())
        EXPECT_EQ(bunker.mesh, "n.mesh");
    EXPECT_EQ(xs(), std::vector<float>({1200, 1300, 1250}));
    EXPECT_TRUE(document.layout().find(a)->orientation == yawRotation(0.5f));
    history().undo();
    EXPECT_EQ(document.layout().find(a)->mesh, "m.mesh");
    EXPECT_EQ(document.layout().find(b)->mesh, "m.mesh");
    // This bunker had the new model before the command, so undo must give back each bunker's own
    // former model and not one model to all.
    EXPECT_EQ(document.layout().find(c)->mesh, "n.mesh");
    // All of them that model already: no command.
    document.setModel({c}, "n.mesh");
    EXPECT_EQ(history().count(), before + 1);
    // The count alone would not show a stray command: pushing one would drop the undone command
    // and leave the count the same. The redo still being there does show it.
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
    EXPECT_NE(std::find(recorder.events.begin(), recorder.events.end(), "replaced"),
              recorder.events.end());
    history().undo(); // nothing to undo
    EXPECT_EQ(document.layout().bunkers().size(), 1u);

    document.resize({5, 5, 5, 5, 20});
    EXPECT_TRUE(document.isModified());
    // Undoes the one command since the replacement, which brings back both the opened length of 40
    // and the clean state.
    history().undo();
    EXPECT_EQ(document.layout().dimensions.fieldLength, 40u);
    EXPECT_FALSE(document.isModified());
}

TEST_F(Document, TheSelectionHoldsOnlyBunkersOfTheLayout) {
    const BunkerId a = place(1200);
    const BunkerId b = place(1300);
    // No bunker has the id 42. It is dropped from the selection while the other two are kept.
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

// Which signals each change tells, how many and in which order. Each case
// starts from two bunkers, 0 and 1, with 1 selected, and the history holding
// their placing; `prepare` runs before the recording starts.
TEST(DocumentSignals, EachChangeAndItsUndoTellWhatChangedOnceInOrder) {
    using Events = std::vector<std::string>;
    // The 0 in front is not what an added lane is known by: the document numbers lanes from 1, as
    // the cases that select lanes show.
    const auto lane = [](float x) { return Lane{0, {x, 0, 1250}, {x, 0, 1300}, Stance::Standing}; };
    const BunkerPose moved{{1210, 0, 1250}, {}};
    const struct {
        const char* name;
        std::function<void(LayoutDocument&)> prepare;
        // The step whose signals are compared. In the undo and redo cases it is the undo or redo
        // itself, and the command was pushed in `prepare`.
        std::function<void(LayoutDocument&)> change;
        Events expected;
    } cases[] = {
        {"place",
         nullptr,
         [](LayoutDocument& d) {
             d.place("m.mesh", {{1250, 0, 1250}, {}});
         },
         {"added 2", "selection {1} -> {2}", "layout", "changed"}},
        {"add bunkers unselected",
         nullptr,
         [](LayoutDocument& d) {
             // Both bunkers carry the id 0 but are announced as 2 and 3, so the document gives out
             // its own ids. The false leaves bunker 1 selected, hence no selection signal.
             d.addBunkers("Mirror Field",
                          {Bunker{0, "m.mesh", {}, {}}, Bunker{0, "m.mesh", {}, {}}}, false);
         },
         {"added 2 3", "layout", "changed"}},
        {"add bunkers selected: undo",
         [](LayoutDocument& d) {
             // Undo empties the selection before it removes the bunkers and then brings back the
             // earlier one, so no signalled selection holds a bunker that is gone. That takes two
             // selection signals.
             d.addBunkers("Duplicate", {Bunker{0, "m.mesh", {}, {}}, Bunker{0, "m.mesh", {}, {}}},
                          true);
         },
         [](LayoutDocument& d) { d.undoStack().undo(); },
         {"selection {2,3} -> {}", "removed 2 3", "selection {} -> {1}", "layout", "changed"}},
        {"remove selected",
         [](LayoutDocument& d) { d.selectAll(); },
         [](LayoutDocument& d) {
             d.removeBunkers("Delete", {1, 0});
         },
         {"selection {0,1} -> {}", "removed 0 1", "layout", "changed"}}, // the layout's order
        {"remove unselected",
         nullptr,
         [](LayoutDocument& d) {
             // No bunker has the id 7, so it is skipped and left out of the signal. Bunker 0 is
             // not selected, so the selection stays silent.
             d.removeBunkers("Delete", {0, 7});
         },
         {"removed 0", "layout", "changed"}},
        {"remove: undo",
         [](LayoutDocument& d) {
             // The undo selects what it restored, 0 and 1, although 1 alone was selected before
             // the removal.
             d.removeBunkers("Delete", {0, 1});
         },
         [](LayoutDocument& d) { d.undoStack().undo(); },
         {"added 0 1", "selection {} -> {0,1}", "layout", "changed"}},
        {"remove: redo",
         [](LayoutDocument& d) {
             // The undo that follows selects the restored bunker, which is why the redo has a
             // selection {0} to clear first.
             d.removeBunkers("Delete", {0});
             d.undoStack().undo();
         },
         [](LayoutDocument& d) { d.undoStack().redo(); },
         {"selection {0} -> {}", "removed 0", "layout", "changed"}},
        {"set poses, one of them the same",
         nullptr,
         [&](LayoutDocument& d) {
             d.setPoses("Move", {0, 1}, {moved, poseOf(*d.layout().find(1))}, 4);
         },
         {"posed 0", "layout", "changed"}},
        {"a merged drag step",
         [&](LayoutDocument& d) { d.setPoses("Move", {0}, {moved}, 4); },
         [](LayoutDocument& d) {
             // Merging into the command of gesture 4 saves a history entry but no signals: the
             // views still have to hear of this step.
             d.setPoses("Move", {0}, {{{1220, 0, 1250}, {}}}, 4);
         },
         {"posed 0", "layout", "changed"}},
        {"merged drag steps: undo",
         [](LayoutDocument& d) {
             for (float x : {1201.0f, 1202.0f, 1203.0f})
                 d.setPoses("Move", {0, 1}, {{{x, 0, 1250}, {}}, {{x, 0, 1300}, {}}}, 4);
         },
         [](LayoutDocument& d) { d.undoStack().undo(); },
         {"posed 0 1", "layout", "changed"}},
        {"a placing drag: undo",
         [](LayoutDocument& d) {
             d.place("m.mesh", {{1250, 0, 1250}, {}}, 6);
             // The move has merged into the placing, so the undo removes bunker 2 without a
             // "posed" signal for the way back.
             d.setPoses("Move", {2}, {{{1260, 0, 1250}, {}}}, 6);
         },
         [](LayoutDocument& d) { d.undoStack().undo(); },
         {"selection {2} -> {}", "removed 2", "selection {} -> {1}", "layout", "changed"}},
        {"set model",
         nullptr,
         [](LayoutDocument& d) {
             // The ids are told in the order given, 1 before 0, whereas a removal tells them in
             // the layout's order.
             d.setModel({1, 0}, "n.mesh");
         },
         {"remodelled 1 0", "layout", "changed"}},
        {"set model: undo",
         [](LayoutDocument& d) { d.setModel({0}, "n.mesh"); },
         [](LayoutDocument& d) { d.undoStack().undo(); },
         {"remodelled 0", "layout", "changed"}},
        {"resize clears the selection first",
         nullptr,
         [](LayoutDocument& d) {
             d.resize({20, 40, 20, 40, 20});
         },
         {"selection {1} -> {}", "dimensions", "layout", "changed"}},
        {"resize: undo",
         [](LayoutDocument& d) {
             // The resize has already cleared the selection, and its undo does not bring {1} back,
             // so no selection signal is expected.
             d.resize({20, 40, 20, 40, 20});
         },
         [](LayoutDocument& d) { d.undoStack().undo(); },
         {"dimensions", "layout", "changed"}},
        {"add lane",
         nullptr,
         [&](LayoutDocument& d) { d.addLane(lane(1200)); },
         {"lanes", "layout", "changed"}},
        {"remove a selected lane",
         [&](LayoutDocument& d) {
             d.addLane(lane(1200));
             d.addLane(lane(1300));
             // With lanes the list changes first and the selection shrinks after it, the reverse
             // of removing bunkers.
             d.setLaneSelection({1, 2});
         },
         [](LayoutDocument& d) { d.removeLanes("Delete Lanes", {1}); },
         {"lanes", "lane selection {1,2} -> {2}", "layout", "changed"}},
        {"remove lane: undo",
         [&](LayoutDocument& d) {
             d.addLane(lane(1200));
             // Unlike restored bunkers, a restored lane is not selected by the undo.
             d.removeLanes("Delete Lanes", {1});
         },
         [](LayoutDocument& d) { d.undoStack().undo(); },
         {"lanes", "layout", "changed"}},
        {"set lanes",
         [&](LayoutDocument& d) { d.addLane(lane(1200)); },
         [&](LayoutDocument& d) { d.setLanes("Change Eye Height", {lane(1250)}); },
         {"lanes", "layout", "changed"}},
        {"select",
         nullptr,
         [](LayoutDocument& d) {
             d.setSelection({0, 1});
         },
         {"selection {1} -> {0,1}", "changed"}},
        {"select a lane",
         [&](LayoutDocument& d) { d.addLane(lane(1200)); },
         [](LayoutDocument& d) { d.setLaneSelection({1}); },
         {"selection {1} -> {}", "lane selection {} -> {1}", "changed"}},
        {"select what is selected", nullptr, [](LayoutDocument& d) { d.setSelection({1}); }, {}},
        {"replace",
         [&](LayoutDocument& d) {
             // The lane and the bunkers go without signals of their own; "replaced" stands for the
             // whole layout.
             d.addLane(lane(1200));
             d.setSelection({0});
         },
         [](LayoutDocument& d) { d.replace(Layout{}, "/fields/b.field"); },
         {"selection {0} -> {}", "clean", "replaced", "layout", "changed", "file"}},
        {"mark saved",
         nullptr,
         [](LayoutDocument& d) { d.markSaved("/fields/a.field"); },
         {"clean", "file"}},
        {"mark saved when saved",
         [](LayoutDocument& d) { d.markSaved("/fields/a.field"); },
         [](LayoutDocument& d) { d.markSaved("/fields/b.field"); },
         {"file"}},
        {"undo to the saved state",
         [](LayoutDocument& d) {
             d.markSaved("/fields/a.field");
             // With nothing selected before the placing, the undo has no earlier selection to
             // restore. Otherwise another selection signal would come before "layout".
             d.setSelection({});
             d.place("m.mesh", {{1250, 0, 1250}, {}});
         },
         [](LayoutDocument& d) { d.undoStack().undo(); },
         {"selection {2} -> {}", "removed 2", "layout", "changed", "clean"}},
    };
    for (const auto& c : cases) {
        LayoutDocument document;
        document.place("m.mesh", {{1200, 0, 1250}, {}});
        // Placing selects the new bunker, so this second call is what leaves 1 selected.
        document.place("m.mesh", {{1200, 0, 1300}, {}});
        if (c.prepare)
            c.prepare(document);
        Recorder recorder(document);
        c.change(document);
        EXPECT_EQ(recorder.events, c.expected) << c.name;
    }
}

TEST(DocumentSignals, AMoveOfAThousandBunkersIsOneSignalOfThemAll) {
    LayoutDocument document;
    // A thousand copies with the same id and place; the ids returned below tell them apart.
    std::vector<Bunker> bunkers(1000, Bunker{0, "m.mesh", {1200, 0, 1250}, {}});
    const std::vector<BunkerId> ids = document.addBunkers("Place", bunkers, true);
    const std::vector<BunkerPose> poses(ids.size(), BunkerPose{{1210, 0, 1250}, {}});
    std::vector<std::vector<BunkerId>> posed;
    int changes = 0;
    QObject context;
    QObject::connect(&document, &LayoutDocument::bunkersPosed, &context,
                     [&](const std::vector<BunkerId>& which) { posed.push_back(which); });
    QObject::connect(&document, &LayoutDocument::changed, &context, [&] { ++changes; });
    document.setPoses("Move", ids, poses, 1);
    ASSERT_EQ(posed.size(), 1u);
    EXPECT_EQ(posed[0], ids);
    EXPECT_EQ(changes, 1);
}

} // namespace
