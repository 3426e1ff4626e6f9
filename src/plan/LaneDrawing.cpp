#include "plan/SheetParts.h"

#include "plan/SideList.h"

#include <QPen>

namespace {

// Sizes on the page, in millimetres.
constexpr double laneWidth = 0.35;
constexpr double endDot = 0.6; // radius
constexpr double readingHeight = sixPointsMm;

// On the lanes page a lane is named by its number, its reading in the list.
QString laneName(std::size_t index) {
    return QStringLiteral("L%1").arg(index + 1);
}

// "91.6 ft, clear, kneeling": the reading with the stance it is read at.
QString listedReading(const SheetLane& lane) {
    return QString::fromStdString(lane.text) + QStringLiteral(", ") +
           QString::fromLatin1(stanceKey(lane.stance));
}

} // namespace

void drawLanes(const SheetContext& sheet) {
    QPainter& p = sheet.painter;
    const std::vector<SheetLane>& lanes = sheet.options.lanes;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const SheetLane& lane = lanes[i];
        const QPointF from = sheet.frame.toPage(lane.from.x, lane.from.z);
        const QPointF to = sheet.frame.toPage(lane.to.x, lane.to.z);
        const QPointF hit = from + (to - from) * lane.blockedAt;
        p.setPen(QPen(sheetColours::clearLane, sheet.mm(laneWidth), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, hit);
        if (lane.blockedAt < 1) {
            p.setPen(
                QPen(sheetColours::blockedLane, sheet.mm(laneWidth), Qt::DashLine, Qt::RoundCap));
            p.drawLine(hit, to);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(sheetColours::clearLane);
        p.drawEllipse(from, sheet.mm(endDot), sheet.mm(endDot));
        p.setBrush(lane.blockedAt < 1 ? sheetColours::blockedLane : sheetColours::clearLane);
        p.drawEllipse(to, sheet.mm(endDot), sheet.mm(endDot));
        p.setBrush(Qt::NoBrush);
        // The clean plan draws the lines alone.
        if (sheet.page == PlanPage::Clean)
            continue;
        // The reading (or the lane's name) beside the middle, above the line.
        p.setFont(sheet.font(readingHeight));
        p.setPen(sheetColours::ink);
        sheet.haloText((from + to) / 2 + QPointF(0, -sheet.mm(readingHeight)),
                       sheet.page == PlanPage::Lanes ? laneName(i)
                                                     : QString::fromStdString(lane.text),
                       sheetColours::paper);
    }
}

void drawLaneList(const SheetContext& sheet, const QRectF& area) {
    std::vector<SideListRow> rows;
    const std::vector<SheetLane>& lanes = sheet.options.lanes;
    for (std::size_t i = 0; i < lanes.size(); ++i)
        rows.push_back({laneName(i), listedReading(lanes[i])});
    drawSideList(sheet, area, QStringLiteral("Lanes"), rows,
                 QStringLiteral("No lanes are kept with the layout."));
}
