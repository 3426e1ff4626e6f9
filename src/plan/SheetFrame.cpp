#include "plan/SheetFrame.h"

#include "model/FieldSpace.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

struct UnitRow {
    std::uint32_t scaleBits; // the unit's scale exactly as the dimension dialogs store it
    const char* label;
    int labelStep;
};

// Yards, meters and feet, as the dimension dialogs offer them.
const UnitRow units[] = {{0x41A00000u, "yd", 5}, {0x41AEFA66u, "m", 5}, {0x40C00000u, "ft", 10}};

} // namespace

PlanUnit planUnitFor(float unitScale) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &unitScale, sizeof bits);
    for (const UnitRow& unit : units)
        if (unit.scaleBits == bits)
            return {QString::fromLatin1(unit.label), unit.labelStep};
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
    frame.pxPerUnit = std::min(area.width() / length, area.height() / width);
    frame.pxPerScene =
        frame.pxPerUnit / (static_cast<double>(d.unitScale) * fieldSpace::sceneScale);
    return frame;
}
