#pragma once

#include "model/Symmetry.h"

#include <QDialog>

#include <vector>

struct EditorParts;
class QLabel;
class QListWidget;
class QRadioButton;

// Edit > Check Symmetry: pairs the layout's bunkers across the 50 or about the
// centre, says "Symmetric" when all pair, else lists the bunkers without a
// partner and the pairs out of tolerance and selects them in the editor;
// choosing a row selects its bunker or pair. Modeless: the editor stays in
// reach, and the check runs again on Check.
class SymmetryDialog : public QDialog {
public:
    SymmetryDialog(EditorParts& editor, QWidget* owner);

    // Checks the layout as it is now, shows what was found and selects it.
    void check();

private:
    void showReport(const SymmetryReport& report);
    void chooseRow(int row);

    EditorParts& editor;
    QRadioButton* acrossFifty;
    QRadioButton* aboutCentre;
    QLabel* tolerance;
    QLabel* result;
    QListWidget* findings;
    // The bunkers of each row of `findings`.
    std::vector<std::vector<BunkerId>> rowBunkers;
};

// The owner's symmetry dialog, made when it has none, brought forward and checked.
void showSymmetryCheck(EditorParts& editor, QWidget* owner);
