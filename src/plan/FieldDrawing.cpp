#include "plan/SheetParts.h"

#include <QPen>

#include <algorithm>

namespace {

// Sizes on the page, in millimetres.
constexpr double labelHeight = 2.4;
constexpr double tickLength = 1.5;
constexpr double thinLine = 0.15;
constexpr double markedLine = 0.5;
constexpr int scaleBarSteps = 4;

QPen pen(const SheetContext& sheet, const QColor& colour, double widthMm) {
    QPen p(colour, sheet.mm(widthMm));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void drawGrid(const SheetContext& sheet) {
    const FieldDimensions& d = sheet.layout.dimensions;
    const QRectF grid = sheet.frame.rectOf(d.gridLength, d.gridWidth);
    const double step = sheet.frame.pxPerUnit;
    sheet.painter.setPen(pen(sheet, sheetColours::gridLine, thinLine));
    for (std::uint32_t i = 0; i <= d.gridLength; ++i)
        sheet.painter.drawLine(QPointF(grid.left() + i * step, grid.top()),
                               QPointF(grid.left() + i * step, grid.bottom()));
    for (std::uint32_t i = 0; i <= d.gridWidth; ++i)
        sheet.painter.drawLine(QPointF(grid.left(), grid.top() + i * step),
                               QPointF(grid.right(), grid.top() + i * step));
}

// The 50 across the field and the centre line along it, each named at its end.
void drawMarkedLines(const SheetContext& sheet, const QRectF& field) {
    QPainter& p = sheet.painter;
    p.setPen(pen(sheet, sheetColours::fieldLine, markedLine));
    const QPointF centre = field.center();
    p.drawLine(QPointF(centre.x(), field.top()), QPointF(centre.x(), field.bottom()));
    p.drawLine(QPointF(field.left(), centre.y()), QPointF(field.right(), centre.y()));
    p.setPen(sheetColours::ink);
    p.setFont(sheet.font(labelHeight, true));
    const double band = sheet.mm(tickLength + labelHeight * 1.6);
    sheet.text(QPointF(centre.x(), field.bottom() + band), QStringLiteral("50"));
    sheet.text(QPointF(field.right() + sheet.mm(1), centre.y()), QStringLiteral("C"),
               Qt::AlignLeft | Qt::AlignVCenter);
}

// Distances from the 50 along the top edge, from the nearer sideline along the left edge.
void drawEdgeLabels(const SheetContext& sheet, const QRectF& field) {
    const FieldDimensions& d = sheet.layout.dimensions;
    QPainter& p = sheet.painter;
    p.setFont(sheet.font(labelHeight));
    const int step = sheet.unit.labelStep;
    const double unit = sheet.frame.pxPerUnit;
    const double tick = sheet.mm(tickLength);
    p.setPen(pen(sheet, sheetColours::ink, thinLine));
    for (int from50 = 0; from50 <= static_cast<int>(d.fieldLength) / 2; from50 += step)
        for (int side : {-1, 1}) {
            if (from50 == 0 && side > 0)
                continue;
            const double x = field.center().x() + side * from50 * unit;
            p.drawLine(QPointF(x, field.top()), QPointF(x, field.top() - tick));
            sheet.text(QPointF(x, field.top() - tick), QString::number(from50),
                       Qt::AlignHCenter | Qt::AlignBottom);
        }
    for (int fromSide = 0; fromSide <= static_cast<int>(d.fieldWidth) / 2; fromSide += step)
        for (double y : {field.top() + fromSide * unit, field.bottom() - fromSide * unit}) {
            p.drawLine(QPointF(field.left(), y), QPointF(field.left() - tick, y));
            sheet.text(QPointF(field.left() - tick - sheet.mm(0.5), y), QString::number(fromSide),
                       Qt::AlignRight | Qt::AlignVCenter);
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
    drawEdgeLabels(sheet, field);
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
