#include "plan/SheetParts.h"

#include "model/GridLines.h"
#include "model/Units.h"

#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Sizes on the page, in millimetres.
constexpr double labelHeight = 2.4;
constexpr double tickLength = 1.5;
constexpr double thinLine = 0.15;
constexpr double majorLine = 0.35;
constexpr double markedLine = 0.5;
// Closer than this to another, a grid name gives way to the one before it.
constexpr double labelMargin = 0.4;
constexpr int scaleBarSteps = 4;

QPen pen(const SheetContext& sheet, const QColor& colour, double widthMm) {
    QPen p(colour, sheet.mm(widthMm));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

// Every 10 units a line is heavier where the grid's lines stand closer.
constexpr std::uint32_t majorStep = 10;

// The lines at the layout's grid step, from the 50 and the centre line out,
// inside the grid's edges.
void drawGrid(const SheetContext& sheet) {
    const FieldDimensions& d = sheet.layout.dimensions;
    const QRectF grid = sheet.frame.rectOf(d.gridLength, d.gridWidth);
    const std::uint32_t step = gridStepOf(d);
    const bool marksMajor = step < majorStep && majorStep % step == 0;
    const QPointF centre = grid.center();
    const double unit = sheet.frame.pxPerUnit;
    QPainter& p = sheet.painter;
    auto isMajor = [&](double offset) {
        return marksMajor && std::fmod(std::fabs(offset), majorStep) == 0;
    };
    for (double along : gridLineOffsets(d.gridLength, step)) {
        p.setPen(pen(sheet, sheetColours::gridLine, isMajor(along) ? majorLine : thinLine));
        const double x = centre.x() + along * unit;
        p.drawLine(QPointF(x, grid.top()), QPointF(x, grid.bottom()));
    }
    for (double across : gridLineOffsets(d.gridWidth, step)) {
        p.setPen(pen(sheet, sheetColours::gridLine, isMajor(across) ? majorLine : thinLine));
        const double y = centre.y() + across * unit;
        p.drawLine(QPointF(grid.left(), y), QPointF(grid.right(), y));
    }
    p.setPen(pen(sheet, sheetColours::gridLine, thinLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(grid);
}

// The 50 across the field and the centre line along it.
void drawMarkedLines(const SheetContext& sheet, const QRectF& field) {
    QPainter& p = sheet.painter;
    p.setPen(pen(sheet, sheetColours::fieldLine, markedLine));
    const QPointF centre = field.center();
    p.drawLine(QPointF(centre.x(), field.top()), QPointF(centre.x(), field.bottom()));
    p.drawLine(QPointF(field.left(), centre.y()), QPointF(field.right(), centre.y()));
}

// The side of its anchor a label stands on, seen on the page.
Qt::Alignment alignmentFor(const QPointF& outward) {
    if (std::fabs(outward.x()) > std::fabs(outward.y()))
        return (outward.x() > 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    return (outward.y() > 0 ? Qt::AlignTop : Qt::AlignBottom) | Qt::AlignHCenter;
}

// The grid's names along the edges as the field shows them: distances from the
// 50 and from the centre line with a tick at their line, the cells' letters and
// numbers; one that would touch another gives way to it, in the order the
// editor's give way.
void drawEdgeLabels(const SheetContext& sheet) {
    QPainter& p = sheet.painter;
    const double tick = sheet.mm(tickLength);
    const double margin = sheet.mm(labelMargin);
    std::vector<QRectF> taken;
    p.setPen(pen(sheet, sheetColours::ink, thinLine));
    for (const GridLabel& label : gridLabels(sheet.layout.dimensions)) {
        const QPointF at = sheet.frame.toPage(label.at.x, label.at.z);
        QPointF outward = sheet.frame.toPage(label.outward.x, label.outward.z) - at;
        outward /= std::max(1e-9, std::hypot(outward.x(), outward.y()));
        const bool namesCell =
            label.kind == GridLabelKind::Letter || label.kind == GridLabelKind::Number;
        p.setFont(sheet.font(labelHeight, namesCell));
        const QString text = QString::fromStdString(label.text);
        const QPointF anchor = at + outward * (tick + sheet.mm(0.5));
        const QRectF box = sheet.textBox(anchor, text, alignmentFor(outward));
        const QRectF room = box.adjusted(-margin, -margin, margin, margin);
        if (std::any_of(taken.begin(), taken.end(),
                        [&](const QRectF& other) { return other.intersects(room); }))
            continue;
        taken.push_back(box);
        if (!namesCell)
            p.drawLine(at, at + outward * tick);
        sheet.text(anchor, text, alignmentFor(outward));
    }
}

} // namespace

void drawField(const SheetContext& sheet) {
    const FieldDimensions& d = sheet.layout.dimensions;
    const QRectF field = sheet.frame.rectOf(d.fieldLength, d.fieldWidth);
    sheet.painter.fillRect(field, sheetColours::turf);
    drawUnderlay(sheet, field);
    drawGrid(sheet);
    drawMarkedLines(sheet, field);
    sheet.painter.setPen(pen(sheet, sheetColours::ink, markedLine));
    sheet.painter.setBrush(Qt::NoBrush);
    sheet.painter.drawRect(field);
    drawEdgeLabels(sheet);
}

void drawScaleBar(const SheetContext& sheet, const QPointF& leftEnd) {
    QPainter& p = sheet.painter;
    const int step = sheet.unit.labelStep;
    const double segment = step * sheet.frame.pxPerUnit;
    const double height = sheet.mm(1.5);
    p.setPen(pen(sheet, sheetColours::ink, thinLine));
    p.setFont(sheet.font(labelHeight));
    for (int i = 0; i < scaleBarSteps; ++i) {
        p.setBrush(i % 2 ? sheetColours::paper : sheetColours::ink);
        p.drawRect(QRectF(leftEnd.x() + i * segment, leftEnd.y(), segment, height));
    }
    for (int i = 0; i <= scaleBarSteps; i += 2) {
        QString label = QString::number(i * step);
        if (i == scaleBarSteps)
            label += QStringLiteral(" ") + sheet.unit.label;
        sheet.text(QPointF(leftEnd.x() + i * segment, leftEnd.y() + height + sheet.mm(0.5)), label,
                   Qt::AlignHCenter | Qt::AlignTop);
    }
}
