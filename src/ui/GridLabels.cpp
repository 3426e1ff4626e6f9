/*
 * Lays text labels for the field's grid over the view, as QLabel widgets placed at projected scene
 * points. Each update() projects the label points to pixels, drops those out of sight or too close
 * together, and places the rest just outside the field's edge. The widgets form a pool that grows
 * on demand and is reused from the front; those left over are hidden. The label texts are cached
 * until the scene's dimensions change.
 */
#include "ui/GridLabels.h"

#include "editor/EditorParts.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Closer than this, a label gives way to the one before it.
constexpr double leastApart = 30;
// Between the edge and the near side of its label.
constexpr double gap = 3;

const char* distanceStyle = "QLabel { background: white; color: rgb(80, 80, 80);"
                            " padding: 0px 2px; font-size: 8pt; }";
const char* cellStyle = "QLabel { background: white; color: black;"
                        " padding: 0px 2px; font-size: 8pt; font-weight: bold; }";

bool namesCell(GridLabelKind kind) {
    return kind == GridLabelKind::Letter || kind == GridLabelKind::Number;
}

} // namespace

// Fills the pool up to the index asked for. The parent widget owns the labels, and new ones stay
// hidden until update() has placed them.
QLabel* GridLabels::label(std::size_t index) {
    while (shown.size() <= index) {
        auto* label = new QLabel(parent);
        label->setObjectName(QStringLiteral("gridLabel"));
        label->setAccessibleName(QStringLiteral("Grid label"));
        label->setTextFormat(Qt::PlainText);
        // The field's edges are where bunkers are placed and picked.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        shown.push_back(label);
    }
    return shown[index];
}

const std::vector<GridLabel>& GridLabels::labelsOfScene() {
    // The flag covers the first call, when labelledField does not yet describe any computed texts.
    if (!labelled || labelledField != editor.scene.sceneDimensions) {
        texts = gridLabels(editor.scene.sceneDimensions);
        labelledField = editor.scene.sceneDimensions;
        labelled = true;
    }
    return texts;
}

void GridLabels::update(const QWidget* view) {
    // geometry() is in the coordinates of the view's parent, so the labels' parent must share
    // them. With no view the area is empty, and the last loop hides all labels.
    const QRect area = view ? view->geometry() : QRect();
    std::size_t used = 0;
    if (editor.scene.viewSettings.yardLinesVisible && !area.isEmpty()) {
        const std::vector<GridLabel>& all = labelsOfScene();
        auto pixelOf = [&](const Vec3& point) -> std::optional<ViewPixel> {
            const auto at = editor.scene.viewPointOf(point);
            if (!at)
                return std::nullopt;
            // viewPointOf gives fractions of the view: 0.25 in an area starting at 100 and 800
            // wide is pixel 300.
            const ViewPixel pixel{area.left() + at->first * area.width(),
                                  area.top() + at->second * area.height()};
            if (!area.contains(static_cast<int>(pixel.first), static_cast<int>(pixel.second)))
                return std::nullopt;
            return pixel;
        };
        std::vector<std::optional<ViewPixel>> anchors;
        anchors.reserve(all.size());
        for (const GridLabel& label : all)
            anchors.push_back(pixelOf(label.at));
        // The anchors run parallel to the labels. A kept anchor is dereferenced below, so
        // keptApart must not keep an empty one.
        const std::vector<bool> kept = keptApart(anchors, leastApart);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!kept[i])
                continue;
            QLabel* text = label(used++);
            const QString wanted = QString::fromStdString(all[i].text);
            const QString style =
                QString::fromUtf8(namesCell(all[i].kind) ? cellStyle : distanceStyle);
            // Unchanged labels skip the restyling. The size is adjusted last because it depends on
            // both style and text, and the placing below reads it.
            if (text->text() != wanted || text->styleSheet() != style) {
                text->setStyleSheet(style);
                text->setText(wanted);
                text->setAccessibleDescription(wanted);
                text->adjustSize();
            }
            // Off the edge, on the side away from the field.
            double dx = 0, dy = 0;
            // The direction from the anchor to the outward point, in pixels, scaled to length 1.
            // If that point has no place in the view or falls on the anchor, it stays zero and the
            // label is centred on the anchor.
            if (const auto away = editor.scene.viewPointOf(all[i].outward)) {
                dx = away->first * area.width() - (anchors[i]->first - area.left());
                dy = away->second * area.height() - (anchors[i]->second - area.top());
                const double length = std::hypot(dx, dy);
                if (length > 0) {
                    dx /= length;
                    dy /= length;
                }
            }
            // Half the label's extent along the direction, plus the gap. A label 40 wide pushed
            // straight left has its centre 20 + 3 = 23 pixels from the anchor, leaving 3 between
            // them.
            const double reach =
                (std::fabs(dx) * text->width() + std::fabs(dy) * text->height()) / 2 + gap;
            QPoint corner(static_cast<int>(anchors[i]->first + dx * reach) - text->width() / 2,
                          static_cast<int>(anchors[i]->second + dy * reach) - text->height() / 2);
            corner.setX(std::clamp(corner.x(), area.left(), area.right() - text->width()));
            corner.setY(std::clamp(corner.y(), area.top(), area.bottom() - text->height()));
            text->move(corner);
            text->show();
            text->raise();
        }
    }
    // Labels shown by an earlier update but not needed now stay in the pool for later.
    for (std::size_t i = used; i < shown.size(); ++i)
        shown[i]->hide();
}
