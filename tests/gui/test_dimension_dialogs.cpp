#include "editor/DimensionDialogs.h"
#include "model/FieldCodec.h"
#include "ui/MainMenu.h"

#include "AppWindows.h"
#include "EditorFixture.h"

#include <QComboBox>

#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <cstring>

namespace {

class DimensionDialogs : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        createAppWindows();
    }
    void TearDown() override {
        destroyAppWindows();
        EditorFixture::TearDown();
    }
    QWidget* open(std::uint32_t command, const char* id) {
        mainWindow.send(msg::Command, command);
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
    void fill(QWidget* dialog, const std::vector<const char*>& values, const char* unitText) {
        for (int i = 0; i < 4; ++i)
            edit(dialog, 1012 + i)->setText(values[static_cast<std::size_t>(i)]);
        dialog->findChild<QComboBox*>("1016")->setEditText(unitText);
    }
    std::vector<std::uint32_t> dimensions() const {
        return {fieldDimensions.fieldWidth, fieldDimensions.fieldLength, fieldDimensions.gridWidth,
                fieldDimensions.gridLength};
    }
};

TEST_F(DimensionDialogs, NewFieldShowsTheDimensionsAndClampsWhatIsEntered) {
    QWidget* dialog = open(command::New, "120");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Create New Field");
    for (const auto& [id, text] : {std::pair{1012, "16"}, {1013, "30"}, {1014, "16"}, {1015, "30"}})
        EXPECT_EQ(edit(dialog, id)->text(), text);
    EXPECT_EQ(unit(dialog), "Yards");

    fill(dialog, {"200", "2", "", "99999999999"}, "Feet");
    press(dialog, 1);
    EXPECT_EQ(dimensions(), (std::vector<std::uint32_t>{150, 5, 5, 150}));
    EXPECT_EQ(fieldDimensions.unitScale, 6.0f);
    EXPECT_EQ(newFieldDialog, nullptr);
    EXPECT_FLOAT_EQ(node("field_node")->getScale().x, 0.3f * 5 * 6 / 20);

    dialog = open(command::New, "120");
    EXPECT_EQ(unit(dialog), "Feet");
    fill(dialog, {"20", "40", "20", "40"}, "feet"); // any other text means yards
    press(dialog, 1);
    EXPECT_EQ(fieldDimensions.unitScale, 20.0f);
}

TEST_F(DimensionDialogs, NewFieldAsksAboutChangesEmptiesTheLayoutAndForgetsItsFile) {
    editorApp.document.replace(Layout{}, "/somewhere/kept.field");
    placeBunkerAt({1300, 0, 1200});
    platform.answers = {BoxAnswer::Cancel};
    EXPECT_EQ(open(command::New, "120"), nullptr);
    EXPECT_EQ(platform.boxTexts(), std::vector<std::string>{"Save changes to kept.field?"});
    platform.answers = {BoxAnswer::Discard};
    press(open(command::New, "120"), 1);
    EXPECT_TRUE(editorApp.document.layout().bunkers().empty());
    EXPECT_EQ(editorApp.document.path(), "");
    EXPECT_FALSE(editorApp.document.isModified());
}

TEST_F(DimensionDialogs, ResizeKeepsTheBunkersAndMeters) {
    const float meters = unitScaleFor("Meters");
    FieldDimensions inMeters;
    inMeters.unitScale = meters;
    editorApp.newField(inMeters);
    placeBunkerAt({1300, 0, 1200});
    placeBunkerAt({1500, 0, 1200}); // off the field: kept too
    QWidget* dialog = open(command::ResizeField, "122");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Resize Field & Grid Dimensions And Options");
    EXPECT_EQ(unit(dialog), "Meters");
    edit(dialog, 1013)->setText("50");
    press(dialog, 1);
    EXPECT_EQ(fieldDimensions.fieldLength, 50u);
    EXPECT_EQ(fieldDimensions.unitScale, meters);
    EXPECT_EQ(editorApp.document.layout().bunkers().size(), 2u);
}

TEST_F(DimensionDialogs, CancelAndCloseChangeNothing) {
    placeBunkerAt({1300, 0, 1200});
    platform.answers = {BoxAnswer::Discard}; // the unsaved-changes question
    QWidget* dialog = open(command::New, "120");
    ASSERT_NE(dialog, nullptr);
    fill(dialog, {"100", "100", "100", "100"}, "Meters");
    press(dialog, 2);
    QApplication::processEvents();
    EXPECT_EQ(newFieldDialog, nullptr);
    dialog = open(command::ResizeField, "122");
    fill(dialog, {"100", "100", "100", "100"}, "Meters");
    dialog->close();
    EXPECT_EQ(resizeFieldDialog, nullptr);
    EXPECT_EQ(dimensions(), (std::vector<std::uint32_t>{16, 30, 16, 30}));
    EXPECT_EQ(fieldDimensions.unitScale, 20.0f);
    EXPECT_EQ(editorApp.document.layout().bunkers().size(), 1u);
}

TEST_F(DimensionDialogs, UnitTable) {
    std::uint32_t bits;
    const float meters = unitScaleFor("Meters");
    std::memcpy(&bits, &meters, sizeof bits);
    EXPECT_EQ(bits, 0x41AEFA66u);
    EXPECT_EQ(unitScaleFor("Yards"), 20.0f);
    EXPECT_EQ(unitScaleFor("Feet"), 6.0f);
    EXPECT_EQ(unitScaleFor("Inch"), 20.0f);
    EXPECT_STREQ(unitLabelFor(21.872265f), "Meters");
    EXPECT_STREQ(unitLabelFor(std::nextafter(meters, 30.0f)), "Yards");
    EXPECT_STREQ(unitLabelFor(0.0f), "Yards");
}

} // namespace
