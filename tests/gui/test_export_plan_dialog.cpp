/*
 * Drives the plan export dialog through its widgets and checks the PlanExportChoice that choice()
 * builds from them. A dialog is made from an offer, which holds the folder, the layout's file
 * name, whether there are lanes and an underlay, and possibly a page counter. Answers pass from
 * one dialog to a later one through QSettings, once remember() has been called. The fixture
 * therefore clears that settings group around each test.
 */
#include "ui/ExportPlanDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

namespace {

class ExportPlanDialogTest : public ::testing::Test {
protected:
    // QSettings outlives the dialog and the process, so an answer left by an earlier run would
    // replace the defaults these tests expect.
    void SetUp() override { QSettings("Tarvex", "Tarvex").remove("exportPlan"); }
    void TearDown() override { QSettings("Tarvex", "Tarvex").remove("exportPlan"); }

    static PlanExportOffer offer(bool lanes = false, bool underlay = false) {
        return {QDir::tempPath().toStdString(), "finals.field", lanes, underlay};
    }
    // Looks widgets up by accessible name, so a renamed or missing name fails here too.
    // ADD_FAILURE is used because the fatal ASSERT macros need a function returning void, and this
    // one returns a pointer.
    template <typename Widget> static Widget* named(QDialog& dialog, const char* name) {
        for (Widget* widget : dialog.findChildren<Widget*>())
            if (widget->accessibleName() == QLatin1String(name))
                return widget;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
};

TEST_F(ExportPlanDialogTest, SuggestsTheLayoutsNameAndFollowsTheFormat) {
    ExportPlanDialog dialog(offer(), nullptr);
    auto* path = named<QLineEdit>(dialog, "File");
    EXPECT_EQ(path->text(), QDir(QDir::tempPath()).filePath("finals.pdf"));
    PlanExportChoice choice = dialog.choice();
    EXPECT_EQ(choice.options.pages,
              (std::vector<PlanPage>{PlanPage::Labelled, PlanPage::Clean, PlanPage::Table}));
    EXPECT_FALSE(choice.lanes);
    EXPECT_FALSE(named<QCheckBox>(dialog, "Draw the lanes")->isEnabled());
    EXPECT_FALSE(named<QCheckBox>(dialog, "Lanes")->isEnabled());
    EXPECT_FALSE(named<QSpinBox>(dialog, "Page written")->isEnabled()) << "a PDF has every page";

    // The format changes the extension; a typed extension changes the format.
    named<QComboBox>(dialog, "Format")->setCurrentIndex(1);
    EXPECT_TRUE(path->text().endsWith("finals.svg"));
    EXPECT_TRUE(named<QSpinBox>(dialog, "Page written")->isEnabled());
    // Resolution stays off for SVG and comes on below for PNG.
    EXPECT_FALSE(named<QSpinBox>(dialog, "Dots per inch")->isEnabled());
    path->clear();
    // Typing by key raises textEdited as a user's typing does, whereas setText raises textChanged
    // alone.
    QTest::keyClicks(path, "/tmp/sheet.png");
    EXPECT_EQ(named<QComboBox>(dialog, "Format")->currentData().toString(), "png");
    EXPECT_TRUE(named<QSpinBox>(dialog, "Dots per inch")->isEnabled());
    // A name without an extension takes the format's.
    path->clear();
    QTest::keyClicks(path, "/tmp/sheet");
    // The format is still PNG from the name typed before, so "/tmp/sheet" becomes
    // "/tmp/sheet.png".
    EXPECT_EQ(dialog.choice().path, "/tmp/sheet.png");
    // A bare name goes where the suggested file was, not to the current folder.
    path->clear();
    QTest::keyClicks(path, "day2");
    EXPECT_EQ(QString::fromStdString(dialog.choice().path),
              QDir(QDir::tempPath()).filePath("day2.png"));

    // No page chosen: nothing to export.
    for (const char* page : {"Labelled plan", "Clean plan", "Setup table"})
        named<QCheckBox>(dialog, page)->setChecked(false);
    QPushButton* exportButton = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == "Export")
            exportButton = button;
    ASSERT_TRUE(exportButton);
    EXPECT_FALSE(exportButton->isEnabled());
    named<QCheckBox>(dialog, "Setup table")->setChecked(true);
    EXPECT_TRUE(exportButton->isEnabled());
}

TEST_F(ExportPlanDialogTest, OpensWithTheChoicesLastExportedWith) {
    {
        ExportPlanDialog dialog(offer(true, true), nullptr);
        named<QComboBox>(dialog, "Format")->setCurrentIndex(2);
        named<QCheckBox>(dialog, "Clean plan")->setChecked(false);
        named<QComboBox>(dialog, "Paper")->setCurrentIndex(1);
        named<QComboBox>(dialog, "Orientation")->setCurrentIndex(1);
        named<QSpinBox>(dialog, "Dots per inch")->setValue(300);
        // Page 2 exists in the next dialog as well, where Labelled and Table are still chosen, so
        // the number can come back unchanged.
        named<QSpinBox>(dialog, "Page written")->setValue(2);
        named<QCheckBox>(dialog, "Draw the underlay")->setChecked(true);
        named<QComboBox>(dialog, "Codes")->setCurrentIndex(1);
        const PlanExportChoice choice = dialog.choice();
        // Nothing above ticked the lanes: with cleared settings and lanes on offer, they start
        // ticked.
        EXPECT_TRUE(choice.lanes);
        EXPECT_TRUE(choice.underlay);
        EXPECT_EQ(choice.options.pages,
                  (std::vector<PlanPage>{PlanPage::Labelled, PlanPage::Table, PlanPage::Lanes}));
        dialog.remember();
    }
    // A layout without lanes or underlay is offered neither, and keeps the answers for one
    // that has them.
    {
        ExportPlanDialog dialog(offer(false, false), nullptr);
        const PlanExportChoice choice = dialog.choice();
        EXPECT_TRUE(QString::fromStdString(choice.path).endsWith("finals.png"));
        EXPECT_EQ(choice.options.page, QPageSize::A3);
        // Index 1 of Orientation reads back as portrait, index 1 of Paper as A3.
        EXPECT_FALSE(choice.options.landscape);
        EXPECT_EQ(choice.options.dpi, 300);
        EXPECT_EQ(choice.options.pageIndex, 2);
        EXPECT_EQ(choice.options.codes, CodesShown::All);
        EXPECT_FALSE(choice.lanes);
        EXPECT_FALSE(choice.underlay);
        EXPECT_EQ(choice.options.pages,
                  (std::vector<PlanPage>{PlanPage::Labelled, PlanPage::Table}));
        // Remembering here must not store "no" for the lanes and underlay that could not be
        // answered. If it did, the third dialog would open with both off.
        dialog.remember();
    }
    ExportPlanDialog dialog(offer(true, true), nullptr);
    const PlanExportChoice choice = dialog.choice();
    EXPECT_TRUE(choice.lanes);
    EXPECT_TRUE(choice.underlay);
    EXPECT_EQ(choice.options.pages,
              (std::vector<PlanPage>{PlanPage::Labelled, PlanPage::Table, PlanPage::Lanes}));
}

TEST_F(ExportPlanDialogTest, TheBreakoutsPageIsChosenLastAndRemembered) {
    {
        ExportPlanDialog dialog(offer(), nullptr);
        auto* breakouts = named<QCheckBox>(dialog, "Breakouts");
        // The breakouts need nothing from the offer: the box is enabled even without lanes or
        // underlay.
        EXPECT_TRUE(breakouts->isEnabled());
        EXPECT_FALSE(breakouts->isChecked());
        breakouts->setChecked(true);
        EXPECT_EQ(dialog.choice().options.pages,
                  (std::vector<PlanPage>{PlanPage::Labelled, PlanPage::Clean, PlanPage::Table,
                                         PlanPage::Breakouts}));
        dialog.remember();
    }
    ExportPlanDialog dialog(offer(), nullptr);
    EXPECT_TRUE(named<QCheckBox>(dialog, "Breakouts")->isChecked());
}

// SVG and PNG write one page the document has: "Page written" goes no further.
TEST_F(ExportPlanDialogTest, OffersOnlyPagesTheDocumentHas) {
    PlanExportOffer told = offer();
    // The counter is given the dialog's current choice, so the limit follows the ticked pages:
    // three pages plus one make 4, and without the clean plan 2 + 1 = 3.
    told.pageCount = [](const PlanExportChoice& choice) {
        return choice.options.pages.size() + 1; // the table taking two pages
    };
    ExportPlanDialog dialog(told, nullptr);
    named<QComboBox>(dialog, "Format")->setCurrentIndex(1);
    auto* page = named<QSpinBox>(dialog, "Page written");
    EXPECT_EQ(page->maximum(), 4);
    EXPECT_EQ(page->suffix(), " of 4");
    named<QCheckBox>(dialog, "Clean plan")->setChecked(false);
    // A spin box holds setValue to its range, so 9 becomes 3, and choice() reports the same 3.
    page->setValue(9);
    EXPECT_EQ(page->value(), 3);
    EXPECT_EQ(dialog.choice().options.pageIndex, 3);
}

} // namespace
