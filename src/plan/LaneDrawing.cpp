#include "plan/SheetParts.h"

#include <QPen>

namespace {

constexpr double laneWidth = 0.35; // mm
constexpr double endDot = 0.6;     // mm, radius
constexpr double readingHeight = 2; // mm

} // namespace

void drawLanes(const SheetContext& sheet) {
    QPainter& p = sheet.painter;
    for (const SheetLane& lane : sheet.options.lanes) {
        const QPointF from = sheet.frame.toPage(lane.from.x, lane.from.z);
        const QPointF to = sheet.frame.toPage(lane.to.x, lane.to.z);
        const QPointF hit = from + (to - from) * lane.blockedAt;
        p.setPen(QPen(sheetColours::clearLane, sheet.mm(laneWidth), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, hit);
        if (lane.blockedAt < 1) {
            p.setPen(QPen(sheetColours::blockedLane, sheet.mm(laneWidth), Qt::DashLine,
                          Qt::RoundCap));
            p.drawLine(hit, to);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(sheetColours::clearLane);
        p.drawEllipse(from, sheet.mm(endDot), sheet.mm(endDot));
        p.setBrush(lane.blockedAt < 1 ? sheetColours::blockedLane : sheetColours::clearLane);
        p.drawEllipse(to, sheet.mm(endDot), sheet.mm(endDot));
        p.setBrush(Qt::NoBrush);
        // The reading beside the middle, above the line.
        p.setFont(sheet.font(readingHeight));
        p.setPen(sheetColours::ink);
        sheet.text((from + to) / 2 + QPointF(0, -sheet.mm(readingHeight)),
                   QString::fromStdString(lane.text));
    }
}
