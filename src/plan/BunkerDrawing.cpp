#include "plan/SheetParts.h"

#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace {

constexpr double outlineWidth = 0.15;  // mm
constexpr double smallestNumber = 1.4; // mm
constexpr double largestNumber = 3;    // mm
constexpr double crossArm = 1.2;       // mm

Vec3 rotated(const Quat& q, const Vec3& v) {
    // v + 2w (q x v) + 2 q x (q x v), with q the vector part.
    const Vec3 t{2 * (q.y * v.z - q.z * v.y), 2 * (q.z * v.x - q.x * v.z),
                 2 * (q.x * v.y - q.y * v.x)};
    return {v.x + q.w * t.x + (q.y * t.z - q.z * t.y), v.y + q.w * t.y + (q.z * t.x - q.x * t.z),
            v.z + q.w * t.z + (q.x * t.y - q.y * t.x)};
}

QPolygonF footprintOnPage(const SheetContext& sheet, const Bunker& bunker, const Footprint& f) {
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(f.outline.size()));
    for (const Vec3& corner : f.outline) {
        const Vec3 placed = bunker.position + rotated(bunker.orientation, corner);
        polygon << sheet.frame.toPage(placed.x, placed.z);
    }
    return polygon;
}

void drawCross(const SheetContext& sheet, const QPointF& at) {
    const double arm = sheet.mm(crossArm);
    sheet.painter.setPen(QPen(sheetColours::missing, sheet.mm(2 * outlineWidth)));
    sheet.painter.drawLine(at + QPointF(-arm, -arm), at + QPointF(arm, arm));
    sheet.painter.drawLine(at + QPointF(-arm, arm), at + QPointF(arm, -arm));
}

} // namespace

void drawBunkers(const SheetContext& sheet) {
    QPainter& p = sheet.painter;
    const std::vector<Bunker>& bunkers = sheet.layout.bunkers();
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
        sheet.text(at, bunkerNumber(i),
                   missing ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
}
