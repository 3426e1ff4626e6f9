#include "document/LayoutDocument.h"

#include <gtest/gtest.h>

namespace {

Underlay picture() {
    Underlay underlay;
    underlay.image = "/layouts/sheet.png";
    underlay.imageWidth = 1500;
    underlay.imageHeight = 1200;
    return underlay;
}

// A pin dragged is one change, whatever its steps; undo gives back the underlay
// as it was, down to none before the import; each step tells the views once.
TEST(UnderlayChanges, EachChangeIsOneUndoableStepAndADragsStepsMerge) {
    LayoutDocument document;
    int told = 0;
    QObject::connect(&document, &LayoutDocument::underlayChanged, [&told] { ++told; });
    document.setUnderlay("Import Underlay", picture());
    Underlay pinned = picture();
    for (double x : {1100.0, 1120.0, 1140.0}) {
        pinned.pins = {{{150, 120}, {x, 1130}}};
        document.setUnderlay("Pin Underlay", pinned, 7);
    }
    EXPECT_EQ(told, 4);
    EXPECT_EQ(document.undoStack().count(), 2);
    EXPECT_TRUE(document.isModified());
    document.setUnderlay("Pin Underlay", pinned, 8); // the same: no change at all
    EXPECT_EQ(document.undoStack().count(), 2);

    document.undoStack().undo();
    ASSERT_TRUE(document.underlay());
    EXPECT_TRUE(document.underlay()->pins.empty());
    document.undoStack().redo();
    ASSERT_EQ(document.underlay()->pins.size(), 1u);
    EXPECT_EQ(document.underlay()->pins.front().ground.x, 1140);

    document.setUnderlay("Remove Underlay", std::nullopt);
    EXPECT_FALSE(document.underlay());
    document.undoStack().undo();
    ASSERT_TRUE(document.underlay());
    EXPECT_EQ(document.underlay()->pins.front().ground.x, 1140);
    document.undoStack().undo();
    document.undoStack().undo();
    EXPECT_FALSE(document.underlay());
}

// New and Open bring their own underlay, or none.
TEST(UnderlayChanges, AnotherLayoutBringsItsOwn) {
    LayoutDocument document;
    document.setUnderlay("Import Underlay", picture());
    document.replace(Layout{});
    EXPECT_FALSE(document.underlay());
    EXPECT_EQ(document.undoStack().count(), 0);
}

} // namespace
