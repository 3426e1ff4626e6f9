/*
 * Turns each ring's scene x and z into page points, leaving height out, and closes it as its own
 * subpath, so no ring joins the next.
 */
#include "plan/GroundPath.h"

#include <QPolygonF>

QPainterPath groundOnPage(const GroundShape& placed, const SheetFrame& frame) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const std::vector<Vec3>& ring : placed) {
        QPolygonF polygon;
        polygon.reserve(static_cast<int>(ring.size()));
        for (const Vec3& corner : ring)
            polygon << frame.toPage(corner.x, corner.z);
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    return path;
}
