#include "ui/PropertiesPanel.h"

#include "ui/StatusBar.h"
#include "view/EditorApp.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace {

QString number(double value) {
    // A negative zero reads as zero.
    return QString::number(std::abs(value) < 0.005 ? 0.0 : value, 'f', 2);
}

// A field's value: the exact one when its text is still what was shown (the
// shown text is rounded), else what was typed; nothing when that is no number.
std::optional<double> typed(const QLineEdit* edit, double exact) {
    if (edit->text() == number(exact))
        return exact;
    bool ok = false;
    const double value = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

PropertiesPanel::PropertiesPanel(EditorApp& editor, QWidget* parent)
    : QWidget(parent), editor(editor) {
    setObjectName(QStringLiteral("properties"));
    setAccessibleName(QStringLiteral("Properties"));
    auto* form = new QFormLayout(this);
    form->setContentsMargins(8, 4, 8, 4);
    auto* title = new QLabel(QStringLiteral("<b>Properties</b>"), this);
    form->addRow(title);
    model = new QLabel(this);
    model->setObjectName(QStringLiteral("Model"));
    model->setAccessibleName(QStringLiteral("Model"));
    model->setWordWrap(true);
    form->addRow(QStringLiteral("Model"), model);
    along = field("Along");
    across = field("Across");
    heading = field("Heading");
    form->addRow(QStringLiteral("Along"), along);
    form->addRow(QStringLiteral("Across"), across);
    form->addRow(QStringLiteral("Heading"), heading);
    refresh();
}

QLineEdit* PropertiesPanel::field(const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setAccessibleName(QString::fromUtf8(name));
    connect(edit, &QLineEdit::returnPressed, this, [this] { apply(); });
    return edit;
}

void PropertiesPanel::refresh() {
    // Hidden, it need not follow every drag step; showing it refreshes it.
    if (isHidden())
        return;
    const LayoutDocument& document = editor.document;
    const std::vector<BunkerId> ids = document.selectedInOrder();
    const Layout& layout = document.layout();
    for (QLineEdit* edit : {along, across, heading})
        edit->setEnabled(!ids.empty());
    if (ids.empty()) {
        model->setText(QStringLiteral("Nothing selected"));
        for (QLineEdit* edit : {along, across, heading})
            edit->clear();
        return;
    }
    std::vector<BunkerPose> poses;
    for (BunkerId id : ids)
        poses.push_back(poseOf(*layout.find(id)));
    const FieldPoint centre = fieldPointOf(centreOf(poses), layout.dimensions);
    along->setText(number(centre.along));
    across->setText(number(centre.across));
    if (ids.size() == 1) {
        const Bunker& bunker = *layout.find(ids.front());
        model->setText(modelDisplayName(editor.kit, bunker.mesh));
        heading->setText(number(headingOf(bunker.orientation)));
    } else {
        // A group's heading is each bunker's own: only its centre is typed.
        model->setText(QStringLiteral("%1 bunkers (their centre)").arg(ids.size()));
        heading->clear();
        heading->setEnabled(false);
    }
}

void PropertiesPanel::apply() {
    const LayoutDocument& document = editor.document;
    const std::vector<BunkerId> ids = document.selectedInOrder();
    if (ids.empty())
        return;
    const Layout& layout = document.layout();
    std::vector<BunkerPose> poses;
    for (BunkerId id : ids)
        poses.push_back(poseOf(*layout.find(id)));
    const FieldPoint centre = fieldPointOf(centreOf(poses), layout.dimensions);
    const auto alongValue = typed(along, centre.along);
    const auto acrossValue = typed(across, centre.across);
    std::optional<double> headingValue;
    if (ids.size() == 1) {
        const double now = headingOf(poses.front().orientation);
        headingValue = typed(heading, now);
        // Untouched, the heading stays exactly as it is.
        if (headingValue && *headingValue == now)
            headingValue.reset();
    }
    if (alongValue && acrossValue)
        editor.placeSelectionAt({*alongValue, *acrossValue}, headingValue);
    refresh();
}

void PropertiesPanel::focusFirstField() {
    along->setFocus(Qt::ShortcutFocusReason);
    along->selectAll();
}
