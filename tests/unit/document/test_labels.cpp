/*
 * Checks bunker labels from the typed text to the saved one. The cleaning is tried by itself
 * first, then labels are set through a LayoutDocument, where a change is one undo step and one
 * signal, and then mirrored, where a copy's label gets a mark. The last tests send labels through
 * the text of the companion file, which names bunkers by their place in the layout counted from 1,
 * and check that malformed lists are refused.
 */
#include "document/LabelText.h"
#include "document/LaneFile.h"
#include "document/LayoutDocument.h"
#include "model/Mirror.h"

#include <gtest/gtest.h>

namespace {

TEST(BunkerLabels, TypedTextIsCleanedAndCut) {
    const std::string smile = "\xF0\x9F\x99\x82"; // one character, two UTF-16 halves
    const struct {
        const char* name;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"a call", "home can", "home can"},
        {"blanks at the ends and between", "  snake \t 50  ", "snake 50"},
        {"line breaks and control characters", "home\ncan\r\x01\x7f!", "home can !"},
        {"only control characters", "\x02\x03\n", ""},
        {"ten thousand characters", std::string(10000, 'x'), std::string(longestLabel, 'x')},
        {"a wide character at the cut", std::string(longestLabel - 1, 'a') + smile + "b",
         std::string(longestLabel - 1, 'a') + smile},
        {"accents count as characters", std::string(longestLabel, 'a') + "\xC3\xA9",
         std::string(longestLabel, 'a')},
    };
    // In the control character case the line break becomes one blank, and \r, \x01 and \x7f
    // together become one more, which gives "home can !". The cut counts characters, not bytes, so
    // the four-byte smile still fits after longestLabel - 1 letters.
    for (const auto& c : cases)
        EXPECT_EQ(cleanLabel(c.typed), c.kept) << c.name;
}

TEST(BunkerLabels, ALabelIsAnUndoableCommandThatTellsItsBunkers) {
    LayoutDocument document;
    document.place("Can.mesh", {{1200, 0, 1250}, {}});
    document.place("Snake.mesh", {{1100, 0, 1250}, {}});
    // Keeps the ids of each signal as a separate list, so two signals of one bunker each would not
    // pass for one signal of two.
    std::vector<std::vector<BunkerId>> labelled;
    QObject::connect(&document, &LayoutDocument::bunkersLabelled,
                     [&](const std::vector<BunkerId>& ids) { labelled.push_back(ids); });
    // One call for two bunkers has to make a single command, with the text cleaned before it is
    // stored.
    document.setLabel({0, 1}, "  home\ncan ");
    EXPECT_EQ(labelled, (std::vector<std::vector<BunkerId>>{{0, 1}}));
    EXPECT_EQ(document.layout().find(0)->label, "home can");
    EXPECT_EQ(document.undoStack().undoText(), QStringLiteral("Change Label"));

    // The same label again is no change; another is one more step.
    const int steps = document.undoStack().count();
    document.setLabel({0}, "home can");
    EXPECT_EQ(document.undoStack().count(), steps);
    document.setLabel({1}, "snake 50");
    // Takes back the second bunker's own change, which uncovers the label both were given. The
    // next undo takes back that first command and empties both.
    document.undoStack().undo();
    EXPECT_EQ(document.layout().find(1)->label, "home can");
    document.undoStack().undo();
    EXPECT_EQ(document.layout().find(0)->label, "");
    EXPECT_EQ(document.layout().find(1)->label, "");
    document.undoStack().redo();
    EXPECT_EQ(document.layout().find(1)->label, "home can");

    // Deleted and brought back, a bunker has its label again.
    document.removeBunkers(QStringLiteral("Delete"), {1});
    document.undoStack().undo();
    EXPECT_EQ(document.layout().find(1)->label, "home can");
}

TEST(BunkerLabels, AMirrorCopyIsMarkedAndItsMirrorIsNot) {
    Layout layout;
    const BunkerId can = layout.place("Can.mesh", {{1200, 0, 1250}, {}});
    const BunkerId snake = layout.place("Snake.mesh", {{1150, 0, 1250}, {}});
    layout.setLabel(can, "home can");
    const std::vector<Bunker> copies = *mirrorFieldCopies(layout);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].label, "home can\u2032");
    EXPECT_EQ(copies[1].label, ""); // no label, no mark
    // Mirroring a marked label takes the mark off again, so marks do not pile up when a copy is
    // itself mirrored.
    EXPECT_EQ(mirroredAcrossFifty(copies[0]).label, "home can");
    // The copies follow the order of the ids passed in, so index 1 is the can although it was
    // placed first.
    EXPECT_EQ(mirrorCopies(layout, {snake, can})[1].label, "home can\u2032");

    // A label as long as labels may be gives way to the mark, a whole character at a time.
    const std::string wide = "\xC3\xA9"; // one character, two bytes
    // This is longestLabel characters but one byte more, so a limit counted in bytes would give a
    // different result.
    const std::string longest = std::string(longestLabel - 1, 'a') + wide;
    layout.setLabel(snake, longest);
    const std::string marked = mirrorCopies(layout, {snake})[0].label;
    EXPECT_EQ(marked, std::string(longestLabel - 1, 'a') + "\u2032");
    EXPECT_EQ(cleanLabel(marked), marked); // kept whole through the companion file
}

TEST(BunkerLabels, LabelsAreKeptBesideTheLayoutByBunkerNumber) {
    Layout layout;
    for (float x : {1100.f, 1150.f, 1200.f})
        layout.place("Can.mesh", {{x, 0, 1250}, {}});
    layout.setLabel(1, "snake 50");
    const LayoutCompanion kept = companionOf(layout);
    // The list is indexed by bunker and stops at the last labelled one: the unlabelled first
    // bunker holds an empty place, the unlabelled third has none.
    ASSERT_EQ(kept.labels, (std::vector<std::string>{"", "snake 50"}));
    std::string error;
    const std::string bytes = encodeCompanion(kept, layout.dimensions);
    // The bunker with id 1 is written as number 2, because numbers in the file start at 1.
    EXPECT_NE(bytes.find("\"bunker\": 2"), std::string::npos) << bytes;
    auto read = decodeCompanion(bytes, layout.dimensions, error);
    ASSERT_TRUE(read) << error;

    Layout reopened;
    for (float x : {1100.f, 1150.f})
        reopened.place("Can.mesh", {{x, 0, 1250}, {}});
    takeCompanion(reopened, std::move(*read));
    EXPECT_EQ(reopened.bunkers()[0].label, "");
    EXPECT_EQ(reopened.bunkers()[1].label, "snake 50");

    // A label for a bunker the layout file no longer has is let go; text is cleaned.
    read = decodeCompanion(
        R"({"version": 2, "lanes": [], "labels": [{"bunker": 9, "label": "gone"},
           {"bunker": 1, "label": "home\ncan"}]})",
        layout.dimensions, error);
    ASSERT_TRUE(read) << error;
    takeCompanion(reopened, std::move(*read));
    // Number 1 is the first bunker. Number 9 matches none of the two here, and dropping it must
    // not cost the other label.
    EXPECT_EQ(reopened.bunkers()[0].label, "home can");
    EXPECT_TRUE(keepsNothing(LayoutCompanion{}));
    EXPECT_FALSE(keepsNothing(companionOf(reopened)));
}

// The numbers 0, 1.5 and 1e12 and the text "1" cannot name a bunker's place, and 7 is not a text.
// A number that is merely past the last bunker is let go when the companion is taken, but these
// make the whole file unreadable.
TEST(BunkerLabels, BrokenListsOfLabelsAreRefused) {
    const char* cases[] = {
        R"({"version": 2, "lanes": [], "labels": {}})",
        R"({"version": 2, "lanes": [], "labels": [{"bunker": 0, "label": "a"}]})",
        R"({"version": 2, "lanes": [], "labels": [{"bunker": 1.5, "label": "a"}]})",
        R"({"version": 2, "lanes": [], "labels": [{"bunker": 1e12, "label": "a"}]})",
        R"({"version": 2, "lanes": [], "labels": [{"bunker": "1", "label": "a"}]})",
        R"({"version": 2, "lanes": [], "labels": [{"bunker": 1, "label": 7}]})",
    };
    for (const char* bytes : cases) {
        std::string error;
        EXPECT_FALSE(decodeCompanion(bytes, FieldDimensions{}, error)) << bytes;
        EXPECT_FALSE(error.empty()) << bytes;
    }
}

} // namespace
