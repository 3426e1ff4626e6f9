/*
 * Fits the field on the page: the scale is chosen so that the larger of field and grid fills an
 * area, and the resulting frame then turns scene positions and unit lengths into page positions.
 */
#include "plan/SheetFrame.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"
#include "model/Units.h"

#include <algorithm>

PlanUnit planUnitFor(float unitScale) {
    if (const FieldUnit* unit = fieldUnitOf(unitScale))
        return {QString::fromLatin1(unit->abbreviation), unit->labelStep};
    return {QStringLiteral("units"), 5};
}

QPointF SheetFrame::toPage(float x, float z) const {
    return centre +
           QPointF((x - fieldSpace::centreX) * pxPerScene, (z - fieldSpace::centreZ) * pxPerScene);
}

QRectF SheetFrame::rectOf(double lengthUnits, double widthUnits) const {
    const QSizeF size(lengthUnits * pxPerUnit, widthUnits * pxPerUnit);
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

SheetFrame frameFor(const FieldDimensions& d, const QRectF& area) {
    const double length = std::max(d.fieldLength, d.gridLength);
    const double width = std::max(d.fieldWidth, d.gridWidth);
    SheetFrame frame;
    frame.centre = area.center();
    // The smaller ratio wins, so both directions fit: 150 by 120 units in 300 by 180 px gives
    // min(2, 1.5) = 1.5 px per unit.
    frame.pxPerUnit = std::min(area.width() / length, area.height() / width);
    frame.pxPerScene = frame.pxPerUnit / sceneLengthOfUnit(d);
    return frame;
}
