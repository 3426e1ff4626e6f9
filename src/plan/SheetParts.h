#pragma once

// The steps of drawing a sheet, shared by the files that draw its parts.

#include "model/Layout.h"
#include "plan/PlanOptions.h"
#include "plan/SheetFrame.h"
#include "shapes/Footprint.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>

#include <string>
#include <vector>

// One model of the layout: its footprint (null when no kit has it) and its bunkers.
struct SheetModel {
    std::string mesh;
    const Footprint* footprint = nullptr;
    std::vector<std::size_t> bunkers; // indices into the layout, in its order
};

struct SheetContext {
    QPainter& painter;
    const Layout& layout;
    const PlanOptions& options;
    PlanPage page;
    double pxPerMm;
    SheetFrame frame;
    PlanUnit unit;
    std::vector<SheetModel> models;   // in the order the layout first uses them
    std::vector<std::size_t> modelOf; // per bunker, its index into `models`
    std::vector<std::size_t> numbers; // per bunker, its number on every page

    // A bunker's number, by its index into the layout.
    QString number(std::size_t index) const { return QString::number(numbers[index]); }

    // Whether the page names the bunkers (numbers, codes, labels): all but the clean plan.
    bool namesBunkers() const { return page != PlanPage::Clean; }

    double mm(double length) const { return length * pxPerMm; }
    // A font of at least this height (the em), never rounded below it.
    QFont font(double heightMm, bool bold = false) const;
    // Where a line of text in the painter's font stands when centred on (or,
    // with other flags, aligned to) `anchor`.
    QRectF textBox(const QPointF& anchor, const QString& words,
                   Qt::Alignment align = Qt::AlignCenter) const;
    void text(const QPointF& anchor, const QString& words,
              Qt::Alignment align = Qt::AlignCenter) const;
    // The same with a halo of `halo` stroked under the glyphs, so that the
    // words read on any fill.
    void haloText(const QPointF& anchor, const QString& words, const QColor& halo,
                  Qt::Alignment align = Qt::AlignCenter) const;
};

// Six points, the least size of a bunker's number or code, in millimetres.
constexpr double sixPointsMm = 6 * 25.4 / 72;

namespace sheetColours {
const QColor turf(79, 138, 58);
const QColor gridLine(210, 230, 200);
const QColor fieldLine(255, 255, 255);
const QColor ink(20, 20, 20);
const QColor paper(255, 255, 255);
const QColor missing(200, 0, 0);
const QColor clearLane(0, 150, 40);
const QColor blockedLane(215, 25, 25);
} // namespace sheetColours

void drawField(const SheetContext& sheet);
void drawUnderlay(const SheetContext& sheet, const QRectF& field);
void drawScaleBar(const SheetContext& sheet, const QPointF& leftEnd);
void drawBunkers(const SheetContext& sheet);
void drawLanes(const SheetContext& sheet);
// The Breakouts page's runs with their exposed stretches.
void drawRuns(const SheetContext& sheet);
void drawHeading(const SheetContext& sheet, const QRectF& area);
// Beside the field: the legend of the plans, the list of the lanes page, the
// list of the Breakouts page.
void drawLegend(const SheetContext& sheet, const QRectF& area);
void drawLaneList(const SheetContext& sheet, const QRectF& area);
void drawBreakoutList(const SheetContext& sheet, const QRectF& area);
