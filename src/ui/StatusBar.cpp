#include "ui/StatusBar.h"

#include "kits/FieldKit.h"
#include "shell/ShellState.h"
#include "ui/MainMenu.h"
#include "ui/Warnings.h"
#include "view/EditorApp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>

namespace {
void setPart(QLabel* label, const QString& text) {
    if (label->text() == text)
        return;
    label->setText(text);
    label->setAccessibleDescription(text);
}
} // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("statusBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(12);
    tool = part("Tool", 0);
    cursor = part("Cursor", 0);
    selection = part("Selection", 1);
    activity = part("Measure", 0);
    warnings = part("Warnings", 0);
    warnings->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); }"));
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
    const char* toolText = toolName(static_cast<std::uint32_t>(currentTool));
    setPart(tool, toolText ? QString::fromUtf8(toolText) : QString());
    const EditorApp::Readout& readout = editorApp.readout();
    const FieldDimensions& d = editorApp.document.layout().dimensions;
    setPart(cursor, readout.cursor ? QString::fromStdString(fieldPointText(*readout.cursor, d))
                                : QString());
    setPart(selection, selectionSummary());
    setPart(activity, QString::fromStdString(readout.activity));
    setPart(warnings, warningSummary(currentWarnings()));
}

QString warningSummary(const LayoutWarnings& found) {
    QStringList parts;
    if (!found.offField.empty())
        parts << QStringLiteral("%1 off the field").arg(found.offField.size());
    if (!found.overlapping.empty())
        parts << QStringLiteral("%1 overlapping").arg(found.overlapping.size());
    return parts.join(QStringLiteral(", "));
}

QString modelDisplayName(const std::string& mesh) {
    for (const KitItem& item : fieldKit.items)
        if (item.modelName == mesh)
            return QString::fromStdString(item.name);
    QString name = QString::fromStdString(mesh);
    if (name.endsWith(QStringLiteral(".mesh"), Qt::CaseInsensitive))
        name.chop(5);
    return name;
}

QString selectionSummary() {
    const LayoutDocument& document = editorApp.document;
    const std::vector<BunkerId> ids = document.selectedInOrder();
    if (ids.empty())
        return {};
    const Layout& layout = document.layout();
    std::vector<BunkerPose> poses;
    for (BunkerId id : ids)
        poses.push_back(poseOf(*layout.find(id)));
    const std::string where =
        fieldPointText(fieldPointOf(centreOf(poses), layout.dimensions), layout.dimensions);
    if (ids.size() == 1) {
        const Bunker& bunker = *layout.find(ids.front());
        return modelDisplayName(bunker.mesh) + QStringLiteral(": ") +
               QString::fromStdString(where + ", heading " +
                                      degreesText(headingOf(bunker.orientation)));
    }
    return QStringLiteral("%1 bunkers, centre ").arg(ids.size()) + QString::fromStdString(where);
}
