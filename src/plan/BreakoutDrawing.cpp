#include "plan/SheetParts.h"

#include "plan/BreakoutList.h"

#include <QPainterPath>
#include <QPen>

#include <vector>

namespace {

// Sizes on the page, in millimetres.
constexpr double runWidth = 0.45;
constexpr double exposureWidth = 1.6;
constexpr double standingRing = 1.8; // radius of an exposure where the runner stands
constexpr double startDot = 0.9;     // radius
constexpr double readingHeight = sixPointsMm;

// Both sides read in black and white by their names; the colours only help.
const QColor homeRun(25, 70, 170);
const QColor awayRun(20, 20, 20);
const QColor exposed(215, 25, 25);

QPainterPath pathOf(const SheetContext& sheet, const std::vector<Vec3>& points) {
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF at = sheet.frame.toPage(points[i].x, points[i].z);
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    return path;
}

// Thick and dashed under the run's line, so it reads without colour; where the
// runner stands still, a dashed ring round them.
// The `nth` exposure of its run writes its reading under those before it.
void drawExposure(const SheetContext& sheet, const SheetExposure& exposure, std::size_t nth) {
    QPainter& p = sheet.painter;
    QPen pen(exposed, sheet.mm(exposureWidth), Qt::DashLine, Qt::FlatCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF first =
        sheet.frame.toPage(exposure.stretch.front().x, exposure.stretch.front().z);
    const QPointF last = sheet.frame.toPage(exposure.stretch.back().x, exposure.stretch.back().z);
    QPointF middle = (first + last) / 2;
    if (QLineF(first, last).length() < sheet.mm(exposureWidth)) {
        pen.setWidthF(sheet.mm(exposureWidth / 2));
        p.setPen(pen);
        p.drawEllipse(first, sheet.mm(standingRing), sheet.mm(standingRing));
        middle = first + QPointF(0, sheet.mm(standingRing + readingHeight));
    } else {
        const QPainterPath stretch = pathOf(sheet, exposure.stretch);
        p.drawPath(stretch);
        middle = stretch.pointAtPercent(0.5) + QPointF(0, sheet.mm(readingHeight * 1.2));
    }
    middle += QPointF(0, sheet.mm(readingHeight * 1.3) * double(nth));
    // "A3 0.9-1.7 s": the shooter and the window, from the reading.
    const QString text = QString::fromStdString(exposure.text);
    const QString window = text.section(QStringLiteral(" from "), 1)
                               .replace(QStringLiteral(" s to "), QStringLiteral("\u2013"));
    p.setFont(sheet.font(readingHeight));
    p.setPen(sheetColours::ink);
    sheet.haloText(middle, QString::fromStdString(exposure.shooter) + QLatin1Char(' ') + window,
                   sheetColours::paper);
}

void drawRun(const SheetContext& sheet, const SheetRun& run) {
    QPainter& p = sheet.painter;
    const QColor colour = run.home ? homeRun : awayRun;
    p.setPen(QPen(colour, sheet.mm(runWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (run.path.size() > 1)
        p.drawPath(pathOf(sheet, run.path));
    const QPointF start = sheet.frame.toPage(run.path.front().x, run.path.front().z);
    const QPointF end = sheet.frame.toPage(run.path.back().x, run.path.back().z);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(start, sheet.mm(startDot), sheet.mm(startDot));
    p.setBrush(Qt::NoBrush);
    p.setFont(sheet.font(readingHeight, true));
    p.setPen(sheetColours::ink);
    sheet.haloText(start + QPointF(0, -sheet.mm(readingHeight * 1.2)),
                   QString::fromStdString(run.player), sheetColours::paper);
    if (run.path.size() > 1) {
        // The arrival time at the end: the reading up to " to ".
        p.setFont(sheet.font(readingHeight));
        const QString text = QString::fromStdString(run.text);
        sheet.haloText(end + QPointF(0, -sheet.mm(readingHeight * 1.2)),
                       QString::fromStdString(run.player) + QLatin1Char(' ') +
                           text.section(QStringLiteral(" to "), 0, 0),
                       sheetColours::paper);
    }
}

} // namespace

void drawRuns(const SheetContext& sheet) {
    const SheetBreakout& breakout = sheet.options.breakout;
    std::vector<std::size_t> drawn(breakout.runs.size());
    for (const SheetExposure& exposure : breakout.exposures)
        if (!exposure.stretch.empty() && exposure.run < drawn.size())
            drawExposure(sheet, exposure, drawn[exposure.run]++);
    for (const SheetRun& run : breakout.runs)
        if (!run.path.empty())
            drawRun(sheet, run);
}

void drawBreakoutList(const SheetContext& sheet, const QRectF& area) {
    drawSideList(sheet, area, QStringLiteral("Breakouts"), breakoutListOf(sheet.options.breakout),
                 QStringLiteral("No players are kept with the layout."));
}
