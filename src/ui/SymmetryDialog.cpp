/*
 * Runs the symmetry check on the current layout and turns its report into a list whose rows select
 * bunkers in the editor. showSymmetryCheck() finds or makes the dialog and calls check(), which
 * reads the chosen kind, works out the tolerance and hands the report to showReport(). That fills
 * the list and rowBunkers in step, one entry for each row, and selects all the bunkers listed.
 * chooseRow() later uses the row number as the index into rowBunkers. The layout can change
 * between a check and a click, so ids are looked up again before they are selected.
 */
#include "ui/SymmetryDialog.h"

#include "editor/EditorParts.h"
#include "kits/KitShelf.h"
#include "model/FieldCoordinates.h"
#include "model/Units.h"
#include "shapes/SolidTurns.h"
#include "ui/StatusBar.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Falls back to "units" when the scale matches no known field unit.
QString unitName(const FieldDimensions& dimensions) {
    const FieldUnit* unit = fieldUnitOf(dimensions.unitScale);
    return QString::fromUtf8(unit ? unit->abbreviation : "units");
}

// Two decimals: a tolerance of 0.15 m and an offset just past it read as they are.
QString lengthIn(double units, const FieldDimensions& dimensions) {
    return QString::number(units, 'f', 2) + QStringLiteral(" ") + unitName(dimensions);
}

// A label and text that assistive technology reads by its name.
QLabel* namedLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setAccessibleName(QString::fromUtf8(name));
    label->setWordWrap(true);
    return label;
}

// Sets both texts together, so that what is read aloud matches what is seen.
void setNamedText(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleDescription(text);
}

// A bunker as the field names it, with its number in the layout: "home can #4",
// "SD #3"; the model's name where its kit gives no code.
QString bunkerName(EditorParts& editor, BunkerId id) {
    // The name is the first of these that is not empty: the bunker's own label, the model's code,
    // the model's display name. An id no longer in the layout gives an empty string.
    const Layout& layout = editor.document.layout();
    const Bunker* bunker = layout.find(id);
    if (!bunker)
        return {};
    QString name = QString::fromStdString(bunker->label);
    if (name.isEmpty())
        name = QString::fromStdString(modelCode(editor.kits, bunker->mesh));
    if (name.isEmpty())
        name = modelDisplayName(&editor.kits, bunker->mesh);
    // Numbers count from 1, so the bunker at index 3 reads "#4". The lookup cannot fail here, as
    // find() has just found the id.
    return name + QStringLiteral(" #%1").arg(*layout.indexOf(id) + 1);
}

QString mismatchText(EditorParts& editor, const SymmetryMismatch& mismatch) {
    const FieldDimensions& dimensions = editor.document.layout().dimensions;
    // Equal ids mean a bunker that was paired with itself, so it is named once instead of twice.
    const QString who =
        mismatch.first == mismatch.second
            ? bunkerName(editor, mismatch.first) + QStringLiteral(" and its own image")
            : bunkerName(editor, mismatch.first) + QStringLiteral(" and ") +
                  bunkerName(editor, mismatch.second);
    return who + QStringLiteral(": ") + lengthIn(mismatch.offset, dimensions) +
           QStringLiteral(" off, turned ") + QString::fromStdString(degreesText(mismatch.turn));
}

} // namespace

SymmetryDialog::SymmetryDialog(EditorParts& editor, QWidget* owner)
    : QDialog(owner), editor(editor) {
    setObjectName(QStringLiteral("symmetryDialog"));
    setWindowTitle(QStringLiteral("Check Symmetry"));
    setAccessibleName(QStringLiteral("Check Symmetry"));
    // Closing destroys the dialog, so the next showSymmetryCheck() builds a new one, set to the
    // mirror again.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(new QLabel(QStringLiteral("Pair each bunker with:"), this));
    acrossFifty = new QRadioButton(QStringLiteral("Its &mirror across the 50"), this);
    acrossFifty->setAccessibleName(QStringLiteral("Mirror across the 50"));
    aboutCentre = new QRadioButton(QStringLiteral("Its &turn about the centre"), this);
    aboutCentre->setAccessibleName(QStringLiteral("Turn about the centre"));
    // Set before the group is connected; no check runs from the constructor, and the first comes
    // from showSymmetryCheck().
    acrossFifty->setChecked(true);
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(acrossFifty);
    kinds->addButton(aboutCentre);
    // One click gives one buttonClicked, hence one check; a toggled signal would come from both
    // radio buttons, the one going off and the one going on.
    connect(kinds, &QButtonGroup::buttonClicked, this, [this] { check(); });
    layout->addWidget(acrossFifty);
    layout->addWidget(aboutCentre);

    tolerance = namedLabel("Tolerance", this);
    layout->addWidget(tolerance);
    result = namedLabel("Symmetry result", this);
    layout->addWidget(result);

    findings = new QListWidget(this);
    findings->setObjectName(QStringLiteral("symmetryFindings"));
    findings->setAccessibleName(QStringLiteral("Symmetry findings"));
    // Both signals are needed. Moving with the keys changes the current row without a click, while
    // clicking the row that is already current changes nothing but should select its bunkers
    // again. A click on another row may run chooseRow() twice, with the same result.
    connect(findings, &QListWidget::currentRowChanged, this, [this](int row) { chooseRow(row); });
    connect(findings, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseRow(findings->row(item)); });
    layout->addWidget(findings, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* again = buttons->addButton(QStringLiteral("&Check"), QDialogButtonBox::ActionRole);
    again->setAccessibleName(QStringLiteral("Check"));
    connect(again, &QPushButton::clicked, this, [this] { check(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 360);
}

void SymmetryDialog::check() {
    const Layout& layout = editor.document.layout();
    // Derived from the field's dimensions at each check, so the tolerance shown is the one used
    // below.
    const SymmetryTolerance within = symmetryToleranceFor(layout.dimensions);
    setNamedText(tolerance, QStringLiteral("Tolerance: %1 and %2")
                                .arg(lengthIn(within.distance, layout.dimensions),
                                     QString::fromStdString(degreesText(within.degrees))));
    // The two radio buttons exclude each other, so testing one settles the kind.
    const SymmetryKind kind =
        aboutCentre->isChecked() ? SymmetryKind::AboutCentre : SymmetryKind::AcrossFifty;
    showReport(checkSymmetry(layout, kind, within, modelTurnsOf(layout, editor.shapes.solids)));
}

void SymmetryDialog::showReport(const SymmetryReport& report) {
    // Clearing and filling the list could change its current row; with signals blocked,
    // chooseRow() cannot run while the rows and rowBunkers are out of step.
    const QSignalBlocker quiet(findings);
    findings->clear();
    rowBunkers.clear();
    // Each addItem() is matched by one push_back() in the same order, here and in the next loop.
    // With two lone bunkers and one pair, rows 0 and 1 hold one id each and row 2 holds two.
    for (BunkerId id : report.alone) {
        findings->addItem(bunkerName(editor, id) + QStringLiteral(": no partner"));
        rowBunkers.push_back({id});
    }
    for (const SymmetryMismatch& mismatch : report.outOfTolerance) {
        findings->addItem(mismatchText(editor, mismatch));
        // A bunker set against its own image is stored once, so the row holds one id.
        rowBunkers.push_back(mismatch.first == mismatch.second
                                 ? std::vector<BunkerId>{mismatch.first}
                                 : std::vector<BunkerId>{mismatch.first, mismatch.second});
    }

    if (report.symmetric()) {
        setNamedText(result, QStringLiteral("Symmetric"));
    } else {
        // Counts of zero are left out: one lone bunker and three bad pairs give "1 bunker without
        // a partner, 3 pairs out of tolerance".
        QStringList parts;
        if (const auto alone = report.alone.size())
            parts << (alone == 1 ? QStringLiteral("1 bunker without a partner")
                                 : QStringLiteral("%1 bunkers without a partner").arg(alone));
        if (const auto pairs = report.outOfTolerance.size())
            parts << (pairs == 1 ? QStringLiteral("1 pair out of tolerance")
                                 : QStringLiteral("%1 pairs out of tolerance").arg(pairs));
        setNamedText(result, parts.join(QStringLiteral(", ")));
    }
    // Replaces the editor's selection with the bunkers of all rows together; when there are no
    // rows, this clears it.
    Selection shown;
    for (const std::vector<BunkerId>& row : rowBunkers)
        shown.insert(row.begin(), row.end());
    editor.document.setSelection(std::move(shown));
}

void SymmetryDialog::chooseRow(int row) {
    // The list reports row -1 when it has no current item; leaving here keeps the selection as it
    // is.
    if (row < 0 || static_cast<std::size_t>(row) >= rowBunkers.size())
        return;
    // The layout may have changed since the check: only bunkers still in it.
    Selection chosen;
    for (BunkerId id : rowBunkers[static_cast<std::size_t>(row)])
        if (editor.document.layout().find(id))
            chosen.insert(id);
    editor.document.setSelection(std::move(chosen));
}

void showSymmetryCheck(EditorParts& editor, QWidget* owner) {
    // Found by the object name that the constructor sets, so the two strings must stay equal. Only
    // direct children count, and the owner must not be null. A dialog that is still open is used
    // again and keeps its chosen kind.
    auto* dialog = owner->findChild<SymmetryDialog*>(QStringLiteral("symmetryDialog"),
                                                     Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new SymmetryDialog(editor, owner);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // Runs for a new and a reused dialog alike, so the findings match the layout at the time of
    // the call.
    dialog->check();
}
