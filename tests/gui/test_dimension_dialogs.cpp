/*
 * Drives the New Field and Resize Field dialogs through their menu actions, as a user would, and
 * checks what reaches the scene's dimensions and the document. Controls are found by numeric
 * object names: 1012 to 1015 are field width, field length, grid width and grid length, 1016 the
 * unit, 1017 the grid step and 1018 the note. Button 1 accepts and button 2 cancels. The fixture's
 * helpers open, fill and press; answers to the unsaved-changes question are set before the action
 * that asks it.
 */
#include "editor/DimensionDialogs.h"
#include "model/FieldCodec.h"
#include "model/Units.h"
#include "ui/MainMenu.h"

#include "EditorWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <cstring>

namespace {

class DimensionDialogs : public EditorWindow {
protected:
    // The dialog a menu item (its action's name) opened, or null.
    QWidget* open(const char* command, const char* id) {
        // The action runs before trigger returns, so the dialog can be looked up at once.
        window->findChild<QAction*>(QString::fromUtf8(command))->trigger();
        const auto open = dialogsNamed(id);
        return open.empty() ? nullptr : open.front();
    }
    static QLineEdit* edit(QWidget* dialog, int id) {
        return dialog->findChild<QLineEdit*>(QString::number(id));
    }
    static QString unit(QWidget* dialog) {
        return dialog->findChild<QComboBox*>("1016")->currentText();
    }
    static void press(QWidget* dialog, int button) {
        dialog->findChild<QPushButton*>(QString::number(button))->click();
    }
    // Needs four values, in the order of the edits 1012 to 1015. The unit is typed rather than
    // picked from the list, so the box sends no activated signal.
    void fill(QWidget* dialog, const std::vector<const char*>& values, const char* unitText) {
        for (int i = 0; i < 4; ++i)
            edit(dialog, 1012 + i)->setText(values[static_cast<std::size_t>(i)]);
        dialog->findChild<QComboBox*>("1016")->setEditText(unitText);
    }
    // Same order as the edits, so index i belongs to control 1012 + i.
    std::vector<std::uint32_t> dimensions() const {
        return {editorApp.sceneDimensions.fieldWidth, editorApp.sceneDimensions.fieldLength,
                editorApp.sceneDimensions.gridWidth, editorApp.sceneDimensions.gridLength};
    }
};

TEST_F(DimensionDialogs, NewFieldShowsTheDimensionsAndClampsWhatIsEntered) {
    QWidget* dialog = open("actionNew", "120");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Create New Field");
    // At the top-left corner of the window's client area, below the menu bar.
    EXPECT_EQ(dialog->geometry().topLeft(), window->clientArea()->mapToGlobal(QPoint(0, 0)));
    for (const auto& [id, text] : {std::pair{1012, "16"}, {1013, "30"}, {1014, "16"}, {1015, "30"}})
        EXPECT_EQ(edit(dialog, id)->text(), text);
    EXPECT_EQ(unit(dialog), "Yards");

    // Each edit tries another limit: 2000 comes down to 1000, 2 goes up to 5, an empty edit counts
    // as too small and becomes 5, and a number too large for 32 bits ends at 1000.
    fill(dialog, {"2000", "2", "", "99999999999"}, "Feet");
    press(dialog, 1);
    EXPECT_EQ(dimensions(), (std::vector<std::uint32_t>{1000, 5, 5, 1000}));
    EXPECT_EQ(editorApp.sceneDimensions.unitScale, feet().scale);
    EXPECT_FALSE(window->dialogs().isOpen(ModelessDialog::NewField));
    // Five feet of field are a third of five yards.
    EXPECT_FLOAT_EQ(node("field_node")->getScale().x, 0.3f * 5 / 3);

    // Opened again, the dialog starts from the unit just accepted.
    dialog = open("actionNew", "120");
    EXPECT_EQ(unit(dialog), "Feet");
    // The unit's name is matched with its case, so "feet" is not "Feet" and the scale becomes 20.
    fill(dialog, {"20", "40", "20", "40"}, "feet"); // any other text means yards
    press(dialog, 1);
    EXPECT_EQ(editorApp.sceneDimensions.unitScale, 20.0f);
}

TEST_F(DimensionDialogs, NewFieldAsksAboutChangesEmptiesTheLayoutAndForgetsItsFile) {
    // The path supplies the name in the question, and the bunker placed next makes the layout
    // modified, without which nothing would be asked.
    editorApp.document.replace(Layout{}, "/somewhere/kept.field");
    placeBunkerAt({1300, 0, 1200});
    // Cancel stops the command before any dialog is made, hence the null below.
    platform.answers = {BoxAnswer::Cancel};
    EXPECT_EQ(open("actionNew", "120"), nullptr);
    EXPECT_EQ(platform.boxTexts(), std::vector<std::string>{"Save changes to kept.field?"});
    // Discard only lets the dialog open; the layout is emptied when button 1 is pressed.
    platform.answers = {BoxAnswer::Discard};
    press(open("actionNew", "120"), 1);
    EXPECT_TRUE(editorApp.document.layout().bunkers().empty());
    EXPECT_EQ(editorApp.document.path(), "");
    EXPECT_FALSE(editorApp.document.isModified());
}

TEST_F(DimensionDialogs, ResizeKeepsTheBunkersAndMeters) {
    const float meters = unitScaleFor("Meters");
    FieldDimensions inMeters;
    inMeters.unitScale = meters;
    newField(parts, inMeters);
    placeBunkerAt({1300, 0, 1200});
    placeBunkerAt({1500, 0, 1200}); // off the field: kept too
    QWidget* dialog = open("actionResizeField", "122");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Resize Field & Grid Dimensions And Options");
    EXPECT_EQ(unit(dialog), "Meters");
    // Only the length is edited. The unit box is left alone, so the meters must come through
    // unchanged.
    edit(dialog, 1013)->setText("50");
    press(dialog, 1);
    EXPECT_EQ(editorApp.sceneDimensions.fieldLength, 50u);
    EXPECT_EQ(editorApp.sceneDimensions.unitScale, meters);
    EXPECT_EQ(editorApp.document.layout().bunkers().size(), 2u);
}

TEST_F(DimensionDialogs, AnotherUnitConvertsTheSizesShownAndKeepsTheFieldWhereItStands) {
    // At 20/3 scene units a foot, this field is 800 by 1000 units, the same ground as 40 by 50
    // yards.
    FieldDimensions tournament{120, 150, 120, 150, feet().scale};
    newField(parts, tournament);
    placeBunkerAt({1290, 0, 1230});
    const struct {
        int unitIndex;
        std::vector<const char*> shown;
        const char* note;
    } steps[] = {
        {0, {"40", "50", "40", "50"}, ""},     // yards
        {1, {"37", "46", "37", "46"}, ""},     // meters: 36.6 and 45.7
        {2, {"120", "150", "120", "150"}, ""}, // back where it began
    };
    QWidget* dialog = open("actionResizeField", "122");
    ASSERT_NE(dialog, nullptr);
    auto* units = dialog->findChild<QComboBox*>("1016");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.unitIndex);
        units->setCurrentIndex(step.unitIndex);
        // setCurrentIndex does not send activated, which Qt keeps for a user's choice, so the test
        // sends it to have the sizes converted.
        emit units->activated(step.unitIndex);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(edit(dialog, 1012 + i)->text(), step.shown[static_cast<std::size_t>(i)]);
        EXPECT_EQ(dialog->findChild<QLabel*>("1018")->text(), step.note);
    }
    units->setCurrentIndex(0);
    emit units->activated(0);
    press(dialog, 1);
    // 50 yards are the 150 feet the field had; the bunker has not moved.
    EXPECT_EQ(dimensions(), (std::vector<std::uint32_t>{40, 50, 40, 50}));
    // The node's x scale is 0.3 for each yard of length, so 50 yards and 150 feet both give 15.
    EXPECT_FLOAT_EQ(node("field_node")->getScale().x, 0.3f * 50);
    ASSERT_EQ(editorApp.document.layout().bunkers().size(), 1u);
    EXPECT_EQ(editorApp.document.layout().bunkers()[0].position, (Vec3{1290, 0, 1230}));

    // A change that would leave the range is kept in it, and the dialog says so.
    newField(parts, FieldDimensions{5, 999, 5, 999, feet().scale});
    dialog = open("actionResizeField", "122");
    units = dialog->findChild<QComboBox*>("1016");
    units->setCurrentIndex(1);
    emit units->activated(1);
    // 5 feet are 1.5 meters, raised to the smallest size, 5. The 999 feet of length are 304.5
    // meters less a little, and round to 304 within the range.
    EXPECT_EQ(edit(dialog, 1012)->text(), "5");
    EXPECT_EQ(edit(dialog, 1013)->text(), "304");
    EXPECT_EQ(dialog->findChild<QLabel*>("1018")->text(),
              "Sizes Are Kept Between 5 And 1000 Meters");
}

TEST_F(DimensionDialogs, TheGridStepIsChosenUndoneAndRefusedWhenLargerThanTheField) {
    newField(parts, FieldDimensions{120, 150, 120, 150, feet().scale});
    QWidget* dialog = open("actionResizeField", "122");
    auto* steps = dialog->findChild<QComboBox*>("1017");
    // The layout's gridStep is 0 here, which stands for the unit's own step; the box shows the
    // number that means.
    EXPECT_EQ(steps->currentText(), "10"); // the default of feet
    steps->setCurrentIndex(1);
    EXPECT_EQ(steps->currentText(), "5");
    press(dialog, 1);
    EXPECT_EQ(editorApp.document.layout().dimensions.gridStep, 5u);
    editorApp.document.undoStack().undo();
    // Undo brings back the 0, not a 10.
    EXPECT_EQ(editorApp.document.layout().dimensions.gridStep, 0u);

    // A default step follows the unit; a chosen one stays.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog = open("actionResizeField", "122");
    auto* units = dialog->findChild<QComboBox*>("1016");
    units->setCurrentIndex(0);
    emit units->activated(0);
    EXPECT_EQ(dialog->findChild<QComboBox*>("1017")->currentText(), "5");
    press(dialog, 1);
    // The box went from 10 to 5 with the unit, yet 0 is still what is stored.
    EXPECT_EQ(editorApp.document.layout().dimensions.gridStep, 0u);

    // The unit's own step on a field smaller than it: the 50 and the centre line alone.
    newField(parts, FieldDimensions{16, 30, 16, 30, feet().scale, 1});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog = open("actionResizeField", "122");
    edit(dialog, 1012)->setText("6");
    dialog->findChild<QComboBox*>("1017")->setCurrentIndex(2); // 10 ft
    press(dialog, 1);
    EXPECT_EQ(editorApp.document.layout().dimensions.fieldWidth, 6u);
    // Ten is the default step of feet, so choosing it stores 0, and it is accepted although the
    // field is only 6 wide.
    EXPECT_EQ(editorApp.document.layout().dimensions.gridStep, 0u);

    // A chosen step larger than the field is refused.
    newField(parts, FieldDimensions{16, 30, 16, 30, 20.0f, 1});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog = open("actionResizeField", "122");
    edit(dialog, 1012)->setText("6");
    // In yards the default is 5, so the 10 at this index is a chosen step and is held against the
    // width of 6.
    dialog->findChild<QComboBox*>("1017")->setCurrentIndex(2);
    press(dialog, 1);
    EXPECT_EQ(dialog->findChild<QLabel*>("1018")->text(), "Grid Step 10 Is Larger Than The Field");
    EXPECT_TRUE(window->dialogs().isOpen(ModelessDialog::ResizeField));
    // The refusal is whole: the valid new width is not applied either, and the old step of 1
    // stays.
    EXPECT_EQ(editorApp.document.layout().dimensions.fieldWidth, 16u);
    EXPECT_EQ(editorApp.document.layout().dimensions.gridStep, 1u);
}

TEST_F(DimensionDialogs, CancelAndCloseChangeNothing) {
    placeBunkerAt({1300, 0, 1200});
    // The placed bunker makes the layout modified, so New Field asks first. Discarding there must
    // not yet remove the bunker, as the count at the end shows.
    platform.answers = {BoxAnswer::Discard}; // the unsaved-changes question
    QWidget* dialog = open("actionNew", "120");
    ASSERT_NE(dialog, nullptr);
    fill(dialog, {"100", "100", "100", "100"}, "Meters");
    press(dialog, 2);
    QApplication::processEvents();
    EXPECT_FALSE(window->dialogs().isOpen(ModelessDialog::NewField));
    dialog = open("actionResizeField", "122");
    fill(dialog, {"100", "100", "100", "100"}, "Meters");
    // Closing the window, without button 2, must count as cancelling too.
    dialog->close();
    EXPECT_FALSE(window->dialogs().isOpen(ModelessDialog::ResizeField));
    EXPECT_EQ(dimensions(), (std::vector<std::uint32_t>{16, 30, 16, 30}));
    EXPECT_EQ(editorApp.sceneDimensions.unitScale, 20.0f);
    EXPECT_EQ(editorApp.document.layout().bunkers().size(), 1u);
}

TEST_F(DimensionDialogs, BothDialogsOfferFeetInTheirListAndSaveItsScale) {
    const std::pair<const char*, const char*> dialogs[] = {{"actionNew", "120"},
                                                           {"actionResizeField", "122"}};
    for (const auto& [command, id] : dialogs) {
        SCOPED_TRACE(id);
        // Back to yards for each dialog, so that the feet saved through the first cannot make the
        // second pass.
        newField(parts, FieldDimensions{});
        QWidget* dialog = open(command, id);
        ASSERT_NE(dialog, nullptr);
        auto* units = dialog->findChild<QComboBox*>("1016");
        QStringList offered;
        for (int i = 0; i < units->count(); ++i)
            offered << units->itemText(i);
        EXPECT_EQ(offered, (QStringList{"Yards", "Meters", "Feet"}));
        // No activated signal is sent here, so this checks that the unit is taken from the box
        // when button 1 is pressed.
        units->setCurrentIndex(2);
        press(dialog, 1);
        EXPECT_EQ(editorApp.document.layout().dimensions.unitScale, feet().scale);
        std::string error;
        const std::string bytes = encodeField(editorApp.document.layout().dimensions, {}, error);
        // With no bunkers the file is 33 bytes long, and the unit's scale is its last four, from
        // offset 29.
        ASSERT_EQ(bytes.size(), 33u);
        // The length of 4 is needed because the text begins with zero bytes, where a plain C
        // string would end. The file's 6.0 for feet differs from the 20/3 the layout holds.
        EXPECT_EQ(bytes.substr(29), std::string("\x00\x00\xC0\x40", 4)); // 6.0f, little-endian
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(unit(open(command, id)), "Feet");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A zero in any edit of either dialog must never reach the layout: a field of
// length 0 has no ground to draw, and no file could hold it.
TEST_F(DimensionDialogs, AZeroInAnyEditOfEitherDialogBecomesTheSmallest) {
    const std::pair<const char*, const char*> dialogs[] = {{"actionNew", "120"},
                                                           {"actionResizeField", "122"}};
    // The last reads as 0: only 255 characters are read.
    const std::string zeros[] = {"0", "000", "", std::string(255, '0') + "9"};
    for (const auto& [command, id] : dialogs)
        for (int control : {1012, 1013, 1014, 1015})
            for (const std::string& zero : zeros) {
                // Names the failing case; the text is cut to five characters because the longest
                // has 256.
                SCOPED_TRACE(std::string(id) + " edit " + std::to_string(control) + " \"" +
                             zero.substr(0, 5) + "\"");
                newField(parts, FieldDimensions{});
                QWidget* dialog = open(command, id);
                ASSERT_NE(dialog, nullptr);
                edit(dialog, control)->setText(QString::fromStdString(zero));
                press(dialog, 1);
                // The default sizes with only the edit under test replaced: for control 1013,
                // index 1 becomes 5 and the result is 16, 5, 16, 30.
                std::vector<std::uint32_t> expected{16, 30, 16, 30};
                expected[static_cast<std::size_t>(control - 1012)] = 5;
                EXPECT_EQ(dimensions(), expected);
                // dimensions() reads the scene's copy, so the document's own is checked as well.
                EXPECT_EQ(editorApp.document.layout().dimensions.fieldLength, expected[1]);
                std::string error;
                const std::string bytes =
                    encodeField(editorApp.document.layout().dimensions, {}, error);
                // Encoding and then decoding proves that the accepted sizes are ones a file can
                // hold.
                EXPECT_EQ(decodeField(bytes, {}).status, FieldReadStatus::Ok);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
}

TEST_F(DimensionDialogs, UnitTable) {
    std::uint32_t bits;
    const float meters = unitScaleFor("Meters");
    // Comparing the bits pins the exact float, which a tolerance would not; memcpy reads them
    // without breaking the aliasing rules.
    std::memcpy(&bits, &meters, sizeof bits);
    EXPECT_EQ(bits, 0x41AEFA66u);
    EXPECT_EQ(unitScaleFor("Yards"), 20.0f);
    EXPECT_EQ(unitScaleFor("Feet"), 20.0f / 3);
    // An unknown unit name falls back to yards.
    EXPECT_EQ(unitScaleFor("Inch"), 20.0f);
    EXPECT_STREQ(unitLabelFor(21.872265f), "Meters");
    // Labels need the exact scale: the very next float above meters already reads as yards. The 30
    // only gives the direction of the step.
    EXPECT_STREQ(unitLabelFor(std::nextafter(meters, 30.0f)), "Yards");
    EXPECT_STREQ(unitLabelFor(0.0f), "Yards");
}

} // namespace
