#include "plan/SheetParts.h"

#include "model/FieldSpace.h"
#include "model/FootprintChecks.h"

#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace {

constexpr double outlineWidth = 0.15;  // mm
constexpr double smallestNumber = 1.4; // mm
constexpr double largestNumber = 3;    // mm
constexpr double crossArm = 1.2;       // mm

QPolygonF footprintOnPage(const SheetContext& sheet, const Bunker& bunker, const Footprint& f) {
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(f.outline.size()));
    for (const Vec3& placed : placedOutline(f.outline, poseOf(bunker)))
        polygon << sheet.frame.toPage(placed.x, placed.z);
    return polygon;
}

void drawCross(const SheetContext& sheet, const QPointF& at) {
    const double arm = sheet.mm(crossArm);
    sheet.painter.setPen(QPen(sheetColours::missing, sheet.mm(2 * outlineWidth)));
    sheet.painter.drawLine(at + QPointF(-arm, -arm), at + QPointF(arm, arm));
    sheet.painter.drawLine(at + QPointF(-arm, arm), at + QPointF(arm, -arm));
}

// The height of the words on an empty field, in millimetres of paper.
constexpr double noBunkersHeight = 8;

} // namespace

void drawBunkers(const SheetContext& sheet) {
    QPainter& p = sheet.painter;
    const std::vector<Bunker>& bunkers = sheet.layout.bunkers();
    // An empty field says so: a sheet of nothing looks like a sheet that failed.
    if (bunkers.empty()) {
        p.setFont(sheet.font(noBunkersHeight, true));
        p.setPen(sheetColours::paper);
        sheet.text(sheet.frame.toPage(fieldSpace::centreX, fieldSpace::centreZ),
                   QStringLiteral("No bunkers"));
        return;
    }
    // Outlines first, then every number, so that no footprint covers a number.
    for (std::size_t i = 0; i < bunkers.size(); ++i) {
        const SheetModel& model = sheet.models[sheet.modelOf[i]];
        const QPointF at = sheet.frame.toPage(bunkers[i].position.x, bunkers[i].position.z);
        if (!model.footprint) {
            drawCross(sheet, at);
            continue;
        }
        p.setPen(QPen(model.footprint->colour.darker(170), sheet.mm(outlineWidth)));
        p.setBrush(model.footprint->colour);
        p.drawPolygon(footprintOnPage(sheet, bunkers[i], *model.footprint));
    }
    const double numberMm =
        std::clamp(0.6 * sheet.frame.pxPerUnit / sheet.pxPerMm, smallestNumber, largestNumber);
    p.setFont(sheet.font(numberMm, true));
    for (std::size_t i = 0; i < bunkers.size(); ++i) {
        const bool missing = !sheet.models[sheet.modelOf[i]].footprint;
        p.setPen(missing ? sheetColours::missing : sheetColours::ink);
        QPointF at = sheet.frame.toPage(bunkers[i].position.x, bunkers[i].position.z);
        // A cross is labelled beside it, where the number does not hide it.
        if (missing)
            at += QPointF(sheet.mm(crossArm) * 1.5, 0);
        sheet.text(at, sheet.number(i),
                   missing ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
}
