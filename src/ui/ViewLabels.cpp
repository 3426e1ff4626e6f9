#include "ui/ViewLabels.h"

#include "editor/EditorParts.h"

#include <QLabel>

#include <algorithm>

namespace {

struct Reading {
    Vec3 middle;
    std::string text;
    const char* kind; // the label's accessible name
    const char* style;
};

const char* tapeStyle = "QLabel { background: rgba(255, 243, 196, 230); color: black;"
                        " border: 1px solid rgb(230, 140, 0); padding: 0px 3px; }";
const char* clearLaneStyle = "QLabel { background: rgba(220, 250, 220, 230); color: black;"
                             " border: 1px solid rgb(30, 160, 50); padding: 0px 3px; }";
const char* placeholderStyle = "QLabel { background: rgba(255, 200, 150, 235); color: black;"
                               " border: 1px solid rgb(230, 90, 0); padding: 0px 3px; }";
const char* blockedLaneStyle = "QLabel { background: rgba(255, 225, 225, 230); color: black;"
                               " border: 1px solid rgb(220, 30, 30); padding: 0px 3px; }";

Vec3 middleOf(const Vec3& a, const Vec3& b) {
    return {(a.x + b.x) / 2, 0, (a.z + b.z) / 2};
}

std::vector<Reading> readings(EditorParts& editor) {
    std::vector<Reading> found;
    for (const Measurement& tape : editor.edits.tapes.shown())
        found.push_back({middleOf(tape.from, tape.to),
                         measurementText(tape, editor.document.layout().dimensions), "Tape",
                         tapeStyle});
    for (const LaneStudy::ShownLane& shown : editor.edits.lanes.shownLanes())
        found.push_back({middleOf(shown.lane.from, shown.lane.to), editor.edits.lanes.laneText(shown),
                         "Lane", shown.trace.blocked ? blockedLaneStyle : clearLaneStyle});
    // A bunker whose model no kit has carries the model's name, to find the kit by.
    for (BunkerId id : editor.scene.sceneSync.placeholders())
        if (const Bunker* bunker = editor.document.layout().find(id))
            found.push_back({bunker->position, bunker->mesh, "Missing model", placeholderStyle});
    return found;
}

} // namespace

QLabel* ViewLabels::label(std::size_t index) {
    while (labels.size() <= index) {
        auto* label = new QLabel(parent);
        label->setObjectName(QStringLiteral("viewLabel"));
        label->setTextFormat(Qt::PlainText);
        label->hide();
        labels.push_back(label);
    }
    return labels[index];
}

void ViewLabels::update(const QWidget* view) {
    const QRect area = view ? view->geometry() : QRect();
    std::size_t used = 0;
    for (const Reading& reading : readings(editor)) {
        const auto at = editor.scene.viewPointOf(reading.middle);
        if (!at || area.isEmpty())
            continue;
        const QPoint point(area.left() + static_cast<int>(at->first * static_cast<float>(area.width())),
                           area.top() + static_cast<int>(at->second * static_cast<float>(area.height())));
        if (!area.contains(point))
            continue;
        QLabel* shown = label(used++);
        const QString text = QString::fromStdString(reading.text);
        const QString kind = QString::fromUtf8(reading.kind);
        if (shown->text() != text || shown->accessibleName() != kind) {
            shown->setAccessibleName(kind);
            shown->setStyleSheet(QString::fromUtf8(reading.style));
            shown->setText(text);
            shown->setAccessibleDescription(text);
            shown->adjustSize();
        }
        // Beside the middle, within the view.
        QPoint corner = point + QPoint(8, 8);
        corner.setX(std::min(corner.x(), area.right() - shown->width()));
        corner.setY(std::min(corner.y(), area.bottom() - shown->height()));
        shown->move(corner);
        shown->show();
        shown->raise();
    }
    for (std::size_t i = used; i < labels.size(); ++i)
        labels[i]->hide();
}
