#include "plan/SheetParts.h"

#include "model/FieldSpace.h"

#include <QTransform>

namespace {

// The placement as Qt's projective map (Qt multiplies row vectors: its matrix is
// the transpose of ours).
QTransform transformOf(const Homography& placement) {
    const auto& m = placement.m;
    return QTransform(m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]);
}

} // namespace

void drawUnderlay(const SheetContext& sheet, const QRectF& field) {
    if (!sheet.options.underlay || sheet.options.underlay->pixels.isNull())
        return;
    const SheetUnderlay& underlay = *sheet.options.underlay;
    const QImage& pixels = underlay.pixels;
    // Drawn pixels to full-size ones, to the ground, to the page.
    const QTransform toFullSize = QTransform::fromScale(
        underlay.fullSize.width() / pixels.width(), underlay.fullSize.height() / pixels.height());
    const QPointF centre = sheet.frame.toPage(fieldSpace::centreX, fieldSpace::centreZ);
    const double k = sheet.frame.pxPerScene;
    const QTransform toPage(k, 0, 0, k, centre.x() - k * fieldSpace::centreX,
                            centre.y() - k * fieldSpace::centreZ);
    QPainter& p = sheet.painter;
    p.save();
    p.setClipRect(field, Qt::IntersectClip);
    p.setOpacity(planLimits::underlayOpacity);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(toFullSize * transformOf(underlay.placement) * toPage, true);
    p.drawImage(QPointF(0, 0), pixels);
    p.restore();
}
