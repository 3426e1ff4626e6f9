#include "plan/SheetParts.h"

#include "model/FieldSpace.h"
#include "model/FootprintChecks.h"
#include "plan/BunkerMarks.h"
#include "plan/Contrast.h"
#include "plan/GroundPath.h"

#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Sizes on the page, in millimetres.
constexpr double outlineWidth = 0.15;
constexpr double largestNumber = 3;
constexpr double crossArm = 1.2;
constexpr double markGap = 0.3;    // between a bunker's edge and its heading mark
constexpr double markLength = 1.6; // the mark's stem and head
constexpr double markHead = 0.7;
constexpr double markWidth = 0.3;
constexpr double wordGap = 0.3; // between a bunker's edge and its code
// The height of the words on an empty field.
constexpr double noBunkersHeight = 8;

// A bunker as the page draws it: its ground on the page and where it faces.
struct DrawnBunker {
    const Footprint* footprint = nullptr; // null: its model is missing
    QPointF centre;
    QPainterPath ground;
    std::optional<QPointF> facing; // a unit step on the page, where the facing matters
};

DrawnBunker drawnBunker(const SheetContext& sheet, std::size_t index) {
    const Bunker& bunker = sheet.layout.bunkers()[index];
    DrawnBunker drawn;
    drawn.footprint = sheet.models[sheet.modelOf[index]].footprint;
    drawn.centre = sheet.frame.toPage(bunker.position.x, bunker.position.z);
    if (!drawn.footprint)
        return drawn;
    drawn.ground = groundOnPage(placedGround(drawn.footprint->ground, poseOf(bunker)), sheet.frame);
    // A model whose triangles cover no ground is still seen by its outline.
    if (drawn.ground.isEmpty())
        drawn.ground =
            groundOnPage({placedOutline(drawn.footprint->outline, poseOf(bunker))}, sheet.frame);
    if (facingMatters(*drawn.footprint))
        if (const auto front = facingOf(bunker.orientation))
            drawn.facing = QPointF(front->first, front->second);
    return drawn;
}

void drawCross(const SheetContext& sheet, const QPointF& at) {
    const double arm = sheet.mm(crossArm);
    sheet.painter.setPen(QPen(sheetColours::missing, sheet.mm(2 * outlineWidth)));
    sheet.painter.drawLine(at + QPointF(-arm, -arm), at + QPointF(arm, arm));
    sheet.painter.drawLine(at + QPointF(-arm, arm), at + QPointF(arm, -arm));
}

// How far the ground reaches from the bunker's centre towards `direction`.
double reachTowards(const DrawnBunker& drawn, const QPointF& direction) {
    double reach = 0;
    for (int i = 0; i < drawn.ground.elementCount(); ++i) {
        const QPointF corner = QPointF(drawn.ground.elementAt(i)) - drawn.centre;
        reach = std::max(reach, QPointF::dotProduct(corner, direction));
    }
    return reach;
}

// An arrow just off the bunker's edge, pointing where it faces.
void drawHeadingMark(const SheetContext& sheet, const DrawnBunker& drawn) {
    const QPointF d = *drawn.facing;
    const QPointF across(-d.y(), d.x());
    const QPointF start = drawn.centre + d * (reachTowards(drawn, d) + sheet.mm(markGap));
    const QPointF tip = start + d * sheet.mm(markLength);
    const QPointF base = tip - d * sheet.mm(markHead);
    QPainter& p = sheet.painter;
    p.setPen(QPen(sheetColours::ink, sheet.mm(markWidth), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(start, base);
    p.setPen(Qt::NoPen);
    p.setBrush(sheetColours::ink);
    const double half = sheet.mm(markHead) * 0.6;
    p.drawPolygon(QPolygonF{tip, base + across * half, base - across * half});
}

// What is written beside a bunker on the labelled plan: its label, else its
// code where codes are shown.
QString wordsOf(const SheetContext& sheet, std::size_t index, const Footprint& footprint) {
    const Bunker& bunker = sheet.layout.bunkers()[index];
    if (!bunker.label.empty())
        return QString::fromStdString(bunker.label);
    if (carriesCode(sheet.options.codes, bunker.position))
        return QString::fromStdString(footprint.code);
    return {};
}

// Under the bunker, or over it when its heading mark points down the page.
void drawWords(const SheetContext& sheet, const DrawnBunker& drawn, const QString& words) {
    const QRectF box = drawn.ground.boundingRect();
    const bool above = drawn.facing && drawn.facing->y() > 0.5;
    const QPointF anchor(drawn.centre.x(),
                         above ? box.top() - sheet.mm(wordGap) : box.bottom() + sheet.mm(wordGap));
    sheet.painter.setPen(sheetColours::ink);
    sheet.haloText(anchor, words, sheetColours::paper,
                   Qt::AlignHCenter | (above ? Qt::AlignBottom : Qt::AlignTop));
}

void drawNumber(const SheetContext& sheet, const DrawnBunker& drawn, std::size_t index) {
    if (!drawn.footprint) {
        // A cross is labelled beside it, where the number does not hide it.
        sheet.painter.setPen(sheetColours::missing);
        sheet.haloText(drawn.centre + QPointF(sheet.mm(crossArm) * 1.5, 0), sheet.number(index),
                       sheetColours::paper, Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    const Ink ink = inkOn(drawn.footprint->colour);
    sheet.painter.setPen(ink.text);
    sheet.haloText(drawn.centre, sheet.number(index), ink.halo);
}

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
    std::vector<DrawnBunker> drawn;
    drawn.reserve(bunkers.size());
    for (std::size_t i = 0; i < bunkers.size(); ++i)
        drawn.push_back(drawnBunker(sheet, i));
    // Footprints first, then the marks and the words, so that no footprint covers them.
    for (const DrawnBunker& d : drawn) {
        if (!d.footprint) {
            drawCross(sheet, d.centre);
            continue;
        }
        p.setPen(QPen(d.footprint->colour.darker(170), sheet.mm(outlineWidth)));
        p.setBrush(d.footprint->colour);
        p.drawPath(d.ground);
    }
    for (const DrawnBunker& d : drawn)
        if (d.facing)
            drawHeadingMark(sheet, d);
    p.setBrush(Qt::NoBrush);
    if (!sheet.namesBunkers())
        return;
    const double numberMm =
        std::clamp(0.6 * sheet.frame.pxPerUnit / sheet.pxPerMm, sixPointsMm, largestNumber);
    if (sheet.page == PlanPage::Labelled) {
        p.setFont(sheet.font(std::max(sixPointsMm, numberMm * 0.85)));
        for (std::size_t i = 0; i < bunkers.size(); ++i)
            if (drawn[i].footprint)
                if (const QString words = wordsOf(sheet, i, *drawn[i].footprint); !words.isEmpty())
                    drawWords(sheet, drawn[i], words);
    }
    p.setFont(sheet.font(numberMm, true));
    for (std::size_t i = 0; i < bunkers.size(); ++i)
        drawNumber(sheet, drawn[i], i);
}
