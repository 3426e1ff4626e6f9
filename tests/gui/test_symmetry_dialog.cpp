#include "model/FieldCoordinates.h"
#include "model/Units.h"
#include "ui/SymmetryDialog.h"

#include "EditorWindow.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

// Edit > Check Symmetry in the real main window over a headless engine, the
// default kit loaded.
class SymmetryDialogTest : public EditorWindow {
protected:
    // A feet layout with a brick, a dorito and a can on one half, mirrored by
    // Mirror Selection.
    void mirroredLayout() {
        Layout layout;
        layout.dimensions = {120, 150, 120, 150, feet().scale, 0};
        const auto at = [&](double along, double across, float radians) {
            return BunkerPose{scenePointOf({along, across}, layout.dimensions),
                              yawRotation(radians)};
        };
        layout.place("Brick.mesh", at(-10, 0, 0.3f));
        layout.place("Dorito.mesh", at(-20, 30, 0.5f));
        layout.place("Can.mesh", at(-60, -15, 0));
        parts.document.replace(layout);
        parts.document.selectAll();
        ASSERT_TRUE(mirrorSelection(parts.document));
    }
    // The bunker of that place in the layout moved to a field point, as typed values move it.
    void moveTo(std::size_t index, double along, double across) {
        parts.document.setSelection({parts.document.layout().bunkers()[index].id});
        placeSelectionAt(parts.document, {along, across}, std::nullopt);
    }
    // The bunker of that place turned by so many degrees, as a typed heading turns it.
    void turnBy(std::size_t index, double degrees) {
        const Bunker& bunker = parts.document.layout().bunkers()[index];
        parts.document.setSelection({bunker.id});
        placeSelectionAt(parts.document,
                         fieldPointOf(bunker.position, parts.document.layout().dimensions),
                         headingOf(bunker.orientation) + degrees);
    }
    BunkerId idAt(std::size_t index) const { return parts.document.layout().bunkers()[index].id; }

    SymmetryDialog* checked() {
        window->findChild<QAction*>(QStringLiteral("actionCheckSymmetry"))->trigger();
        auto* dialog = window->findChild<SymmetryDialog*>(QStringLiteral("symmetryDialog"));
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }
    static QString said(SymmetryDialog* dialog, const char* name) {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->accessibleName() == QString::fromUtf8(name))
                return label->accessibleDescription();
        return QStringLiteral("no label named ") + QString::fromUtf8(name);
    }
    static QStringList rows(SymmetryDialog* dialog) {
        QStringList texts;
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("symmetryFindings"));
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
};

TEST_F(SymmetryDialogTest, AMirroredLayoutIsSymmetricAndAMovedBunkerIsListedAndSelected) {
    mirroredLayout();
    SymmetryDialog* dialog = checked();
    EXPECT_EQ(said(dialog, "Tolerance"), QStringLiteral("Tolerance: 0.50 ft and 1.0\u00B0"));
    EXPECT_EQ(said(dialog, "Symmetry result"), QStringLiteral("Symmetric"));
    EXPECT_TRUE(rows(dialog).isEmpty());
    EXPECT_TRUE(parts.document.selection().empty());

    // A brick turned half a turn looks the same; a dorito does not.
    turnBy(3, 180);
    checked();
    EXPECT_EQ(said(dialog, "Symmetry result"), QStringLiteral("Symmetric"));
    turnBy(4, 180);
    checked();
    EXPECT_EQ(rows(dialog), QStringList({QStringLiteral("MD #2 and MD #5: 0.00 ft off, turned "
                                                        "180.0\u00B0")}));
    turnBy(4, 180);

    // The brick's copy 2 ft along; the dorito's 40 ft away, beyond any partner's reach.
    moveTo(3, 12, 0);
    moveTo(4, 20, -10);
    EXPECT_EQ(checked(), dialog) << "one dialog, checked again";
    EXPECT_EQ(said(dialog, "Symmetry result"),
              QStringLiteral("2 bunkers without a partner, 1 pair out of tolerance"));
    EXPECT_EQ(rows(dialog),
              QStringList({QStringLiteral("MD #2: no partner"), QStringLiteral("MD #5: no partner"),
                           QStringLiteral("Br #1 and Br #4: 2.00 ft off, "
                                          "turned 0.0\u00B0")}));
    EXPECT_EQ(parts.document.selection(), Selection({idAt(0), idAt(1), idAt(3), idAt(4)}));

    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("symmetryFindings"));
    list->setCurrentRow(2);
    EXPECT_EQ(parts.document.selection(), Selection({idAt(0), idAt(3)}));
    list->setCurrentRow(1);
    EXPECT_EQ(parts.document.selection(), Selection({idAt(4)}));
}

TEST_F(SymmetryDialogTest, TheTurnAboutTheCentreIsChosenInTheDialog) {
    mirroredLayout();
    SymmetryDialog* dialog = checked();
    for (QRadioButton* choice : dialog->findChildren<QRadioButton*>())
        if (choice->accessibleName() == QStringLiteral("Turn about the centre"))
            choice->click();
    // Mirrored across the 50, the dorito and the can stand on the wrong side of
    // the centre line for a turn, and the brick faces away from its turn's heading.
    EXPECT_EQ(said(dialog, "Symmetry result"),
              QStringLiteral("4 bunkers without a partner, 1 pair out of tolerance"));
    EXPECT_EQ(parts.document.selection().size(), 6u);
}

} // namespace
