#pragma once

#include "plan/PlanOptions.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// What the layout offers File > Export Plan: where the sheet goes at first,
// and which of its parts it has to draw.
struct PlanExportOffer {
    std::string folder;     // the dialog's first folder
    std::string layoutName; // "finals.field", or the untitled name
    bool hasLanes = false;
    bool hasUnderlay = false;
    // How many pages a choice's document has; none: not told.
    std::function<std::size_t(const struct PlanExportChoice&)> pageCount = {};
};

// What the dialog was answered with: the file, and the sheet's options with
// the lanes and the underlay still to be filled in when asked for.
struct PlanExportChoice {
    std::string path;
    PlanOptions options;
    bool lanes = false;
    bool underlay = false;
};

// File > Export Plan's dialog: the file (its name suggested from the layout's,
// its extension following the format), the pages, paper, orientation, dots per
// inch, lanes, underlay, codes and title. It opens with the choices last
// exported with and remembers them when answered.
class ExportPlanDialog : public QDialog {
public:
    ExportPlanDialog(const PlanExportOffer& offer, QWidget* parent);

    // The answer; remembered for the next export.
    PlanExportChoice choice() const;
    void remember() const;

private:
    void restore(const PlanExportOffer& offer);
    void formatChosen();
    void pathEdited();
    void browse();
    void updateEnabled();
    bool anyPageChosen() const;
    // False when the file exists and the user would not have it replaced.
    bool mayWrite() const;
    // Enables the box, or disables it keeping its answer in `kept`.
    static void setOffered(QCheckBox* box, bool offered, bool& kept);

    QLineEdit* path_ = nullptr;
    QComboBox* format_ = nullptr;
    // A page's check box, its page and its name in the remembered choices.
    struct PageChoice {
        QCheckBox* box;
        PlanPage page;
        const char* key;
    };
    std::array<PageChoice, 5> pages_{};
    static constexpr std::size_t lanesPage = 3;
    QSpinBox* pageIndex_ = nullptr;
    QComboBox* paper_ = nullptr;
    QComboBox* orientation_ = nullptr;
    QSpinBox* dpi_ = nullptr;
    QCheckBox* lanes_ = nullptr;
    QCheckBox* underlay_ = nullptr;
    QComboBox* codes_ = nullptr;
    QLineEdit* title_ = nullptr;
    QPushButton* export_ = nullptr;
    // The answers of boxes the layout cannot use, kept for the next export.
    bool rememberedLanes_ = false;
    bool rememberedUnderlay_ = false;
    bool rememberedLanesPage_ = false;
    std::function<std::size_t(const PlanExportChoice&)> pageCount_;
    QString firstFolder_;   // where the suggested file is, and a bare name goes
    QString confirmedPath_; // chosen in the file dialog, which asked about replacing it
};
