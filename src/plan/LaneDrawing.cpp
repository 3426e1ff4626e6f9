#include "plan/SheetParts.h"

#include "plan/TextWrap.h"

#include <QPen>

namespace {

// Sizes on the page, in millimetres.
constexpr double laneWidth = 0.35;
constexpr double endDot = 0.6; // radius
constexpr double readingHeight = sixPointsMm;
constexpr double titleHeight = 2.8;
constexpr double listTextHeight = 2.4;
constexpr double lineSpacing = 1.4; // of the text's height
constexpr double numberColumn = 7;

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
    QPainter& p = sheet.painter;
    p.setPen(sheetColours::ink);
    p.setFont(sheet.font(titleHeight, true));
    sheet.text(area.topLeft(), QStringLiteral("Lanes"), Qt::AlignLeft | Qt::AlignTop);
    double y = area.top() + sheet.mm(titleHeight * 1.8);
    const std::vector<SheetLane>& lanes = sheet.options.lanes;
    if (lanes.empty()) {
        p.setFont(sheet.font(listTextHeight));
        sheet.text(QPointF(area.left(), y), QStringLiteral("No lanes are kept with the layout."),
                   Qt::AlignLeft | Qt::AlignTop);
        return;
    }
    // The list shrinks until it fits beside the field, never cut.
    double height = listTextHeight;
    std::vector<QStringList> lines;
    const double textLeft = area.left() + sheet.mm(numberColumn);
    for (;; height *= 0.9) {
        p.setFont(sheet.font(height));
        const QFontMetricsF metrics(p.font());
        lines.clear();
        std::size_t count = 0;
        for (const SheetLane& lane : lanes) {
            lines.push_back(wrappedLines(
                metrics, listedReading(lane).split(QLatin1Char(' '), Qt::SkipEmptyParts), QString(),
                area.right() - textLeft));
            count += std::max<qsizetype>(1, lines.back().size());
        }
        if (y + count * sheet.mm(height * lineSpacing) <= area.bottom() || height < 0.5)
            break;
    }
    const double line = sheet.mm(height * lineSpacing);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        p.setFont(sheet.font(height, true));
        sheet.text(QPointF(area.left(), y), laneName(i), Qt::AlignLeft | Qt::AlignTop);
        p.setFont(sheet.font(height));
        for (const QString& text : lines[i]) {
            sheet.text(QPointF(textLeft, y), text, Qt::AlignLeft | Qt::AlignTop);
            y += line;
        }
        if (lines[i].isEmpty())
            y += line;
    }
}
