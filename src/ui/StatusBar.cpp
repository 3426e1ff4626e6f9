/*
 * Shows the editor's state as a row of text labels and an eye height chooser, and words the texts
 * they carry. Two routes feed it: refresh() pulls the tool, cursor, selection and activity from
 * the editor, while showWarnings() and showStance() are handed their values. Label text goes
 * through setPart(), which keeps the visible text and the accessible description the same. A
 * choice by the user leaves through onStanceChosen. The summary functions hold no state and build
 * their text anew at each call.
 */
#include "ui/StatusBar.h"

#include "editor/EditorParts.h"
#include "kits/ItemNames.h"
#include "kits/KitShelf.h"
#include "tools/EditGestures.h"
#include "ui/Warnings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>

namespace {
// Returns early on unchanged text, so a refresh that finds nothing new neither updates the label
// nor sets its accessible description again.
void setPart(QLabel* label, const QString& text) {
    if (label->text() == text)
        return;
    label->setText(text);
    label->setAccessibleDescription(text);
}
} // namespace

StatusBar::StatusBar(EditorParts& editor, const EditGestures& gestures, QWidget* parent)
    : QWidget(parent), editor(editor), gestures(gestures) {
    setObjectName(QStringLiteral("statusBar"));
    // Must exist before the first part() call, which adds its label to the widget's layout().
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(12);
    tool = part("Tool", 0);
    cursor = part("Cursor", 0);
    // The selection has the one nonzero stretch, so it takes the spare width and the other parts
    // stay near their natural size.
    selection = part("Selection", 1);
    activity = part("Measure", 0);
    warnings = part("Warnings", 0);
    warnings->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); }"));
    eyeHeight = new QComboBox(this);
    eyeHeight->setObjectName(QStringLiteral("EyeHeight"));
    eyeHeight->setAccessibleName(QStringLiteral("Eye Height"));
    eyeHeight->setToolTip(QStringLiteral("Eye height of lanes and of what is seen (1, 2, 3)"));
    eyeHeight->setFocusPolicy(Qt::NoFocus);
    // Items are added in stance order, so an item's index is the stance's number; onStanceChosen
    // and showStance() both rely on this.
    for (int i = 0; i < stanceCount; ++i)
        eyeHeight->addItem(QString::fromUtf8(stanceName(static_cast<Stance>(i))));
    static_cast<QHBoxLayout*>(layout)->addWidget(eyeHeight, 0);
    // The activated signal comes from the user's choice and not from setCurrentIndex(), so
    // showStance() does not echo back through onStanceChosen.
    connect(eyeHeight, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (onStanceChosen)
            onStanceChosen(index);
    });
}

void StatusBar::showStance(int stance) {
    if (eyeHeight->currentIndex() != stance)
        eyeHeight->setCurrentIndex(stance);
}

QLabel* StatusBar::part(const char* name, int stretch) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromUtf8(name));
    label->setAccessibleName(QString::fromUtf8(name));
    label->setTextFormat(Qt::PlainText);
    static_cast<QHBoxLayout*>(layout())->addWidget(label, stretch);
    return label;
}

void StatusBar::refresh() {
    setPart(tool, QString::fromUtf8(gestures.tool().name));
    const Readout& readout = editor.edits.readout;
    const FieldDimensions& d = editor.document.layout().dimensions;
    // With no cursor point the part is set to an empty string, which clears the last position
    // shown.
    setPart(cursor, readout.cursor() ? QString::fromStdString(fieldPointText(*readout.cursor(), d))
                                     : QString());
    setPart(selection, selectionSummary(editor));
    setPart(activity, QString::fromStdString(readout.activity()));
}

void StatusBar::showWarnings(const LayoutWarnings& found, std::size_t missingModels) {
    setPart(warnings, warningSummary(found, missingModels));
}

QString warningSummary(const LayoutWarnings& found, std::size_t missingModels) {
    // Kinds with a count of zero add nothing, so the join leaves no stray commas. Three missing
    // models and two overlaps give "3 missing models, 2 overlapping".
    QStringList parts;
    if (missingModels == 1)
        parts << QStringLiteral("1 missing model");
    else if (missingModels > 1)
        parts << QStringLiteral("%1 missing models").arg(missingModels);
    if (!found.offField.empty())
        parts << QStringLiteral("%1 off the field").arg(found.offField.size());
    if (!found.overLine.empty())
        parts << QStringLiteral("%1 over a line").arg(found.overLine.size());
    if (!found.overlapping.empty())
        parts << QStringLiteral("%1 overlapping").arg(found.overlapping.size());
    return parts.join(QStringLiteral(", "));
}

// A null shelf, or a mesh that no kit has, falls through to the mesh's own name.
QString modelDisplayName(const KitShelf* kits, const std::string& mesh) {
    if (kits)
        if (const auto found = kits->findModel(mesh))
            return QString::fromStdString(shownName(kits->kit(found->kit), found->item));
    QString name = QString::fromStdString(mesh);
    // Takes off the five characters of the extension in either case: "can.mesh" and "can.MESH"
    // both lose them.
    if (name.endsWith(QStringLiteral(".mesh"), Qt::CaseInsensitive))
        name.chop(5);
    return name;
}

namespace {

// Expects a selection that is not empty: several lanes are just counted, a single one is looked up
// by id among the shown lanes. If it is not among them the text is empty.
QString laneSummary(EditorParts& editor) {
    const LaneSelection& chosen = editor.document.laneSelection();
    if (chosen.size() != 1)
        return QStringLiteral("%1 lanes").arg(chosen.size());
    for (const LaneStudy::ShownLane& shown : editor.edits.lanes.shownLanes())
        if (shown.lane.id == *chosen.begin())
            return QStringLiteral("Lane ") +
                   QString::fromStdString(editor.edits.lanes.laneText(shown)) +
                   QStringLiteral(" (%1)").arg(QString::fromUtf8(stanceName(shown.lane.stance)));
    return {};
}

} // namespace

QString selectionSummary(EditorParts& editor) {
    const LayoutDocument& document = editor.document;
    // Lanes come first: while a lane is selected, selected bunkers are not described.
    if (!document.laneSelection().empty())
        return laneSummary(editor);
    const std::vector<BunkerId> ids = document.selectedInOrder();
    if (ids.empty())
        return {};
    const Layout& layout = document.layout();
    std::vector<BunkerPose> poses;
    // Each selected id must be in the layout, because the result of find() is dereferenced here
    // and again below.
    for (BunkerId id : ids)
        poses.push_back(poseOf(*layout.find(id)));
    // For one bunker the centre is taken over its pose alone, so the same text serves both forms
    // below.
    const std::string where =
        fieldPointText(fieldPointOf(centreOf(poses), layout.dimensions), layout.dimensions);
    if (ids.size() == 1) {
        const Bunker& bunker = *layout.find(ids.front());
        return modelDisplayName(&editor.kits, bunker.mesh) + QStringLiteral(": ") +
               QString::fromStdString(where + ", heading " +
                                      degreesText(headingOf(bunker.orientation)));
    }
    return QStringLiteral("%1 bunkers, centre ").arg(ids.size()) + QString::fromStdString(where);
}
