/*
 * Places a small text label beside the middle of each shown measurement that falls within the
 * view. update() takes labels from a pool that grows on demand, uses them from the front, and
 * hides those left over.
 */
#include "ui/TapeLabels.h"

#include "view/EditorApp.h"

#include <QLabel>

#include <algorithm>

// Grows the pool up to the index asked for; labels are kept and used again, not destroyed.
QLabel* TapeLabels::label(std::size_t index) {
    while (labels.size() <= index) {
        auto* label = new QLabel(parent);
        label->setObjectName(QStringLiteral("tapeLabel"));
        label->setAccessibleName(QStringLiteral("Tape"));
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral(
            "QLabel { background: rgba(255, 243, 196, 230); color: black;"
            " border: 1px solid rgb(230, 140, 0); padding: 0px 3px; }"));
        label->hide();
        labels.push_back(label);
    }
    return labels[index];
}

void TapeLabels::update(const QWidget* view) {
    const std::vector<EditorApp::Measurement> tapes = editorApp.shownMeasurements();
    // Without a view the area is empty, so each tape is skipped and all labels end up hidden.
    const QRect area = view ? view->geometry() : QRect();
    std::size_t used = 0;
    for (const EditorApp::Measurement& tape : tapes) {
        const Vec3 middle{(tape.from.x + tape.to.x) / 2, 0, (tape.from.z + tape.to.z) / 2};
        const auto at = editorApp.viewPointOf(middle);
        if (!at || area.isEmpty())
            continue;
        // The view point is a fraction of the view's size: 0.5 across a view 800 wide whose left
        // edge is 10 gives 410.
        const QPoint point(area.left() + static_cast<int>(at->first * static_cast<float>(area.width())),
                           area.top() + static_cast<int>(at->second * static_cast<float>(area.height())));
        if (!area.contains(point))
            continue;
        QLabel* shown = label(used++);
        const QString text = QString::fromStdString(editorApp.measurementText(tape));
        if (shown->text() != text) {
            shown->setText(text);
            shown->setAccessibleDescription(text);
            shown->adjustSize();
        }
        // Beside the middle, within the view.
        QPoint corner = point + QPoint(8, 8);
        // Uses the width set by adjustSize() above. With a right edge of 799 and a label 60 wide,
        // x stops at 739.
        corner.setX(std::min(corner.x(), area.right() - shown->width()));
        corner.setY(std::min(corner.y(), area.bottom() - shown->height()));
        shown->move(corner);
        shown->show();
        shown->raise();
    }
    for (std::size_t i = used; i < labels.size(); ++i)
        labels[i]->hide();
}
