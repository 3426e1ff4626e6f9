/*
 * Paints a small set of pictures in memory with QPainter and saves them as PNG files in one
 * folder. Each picture begins as an opaque filled canvas, and small helpers add shapes over it in
 * order, so later strokes cover earlier ones. The helpers share the caller's painter and may leave
 * their own pen and brush on it, so callers set these again before drawing on. The tool pictures
 * are drawn in a 20 by 20 cell at the origin, and the strip builder moves that origin along for
 * each one.
 */
#include "Artwork.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace {

const QColor turf(46, 125, 50);
const QColor turfDark(27, 94, 32);
const QColor ink(33, 33, 33);

// A new QImage holds undefined pixels, so the fill must come before any painting. RGB32 has no
// alpha: translucent colours blend into the fill and the saved picture is opaque.
QImage canvas(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Leaves a white pen four pixels wide on the painter.
void drawFieldBackdrop(QPainter& painter, const QRect& area) {
    QLinearGradient grass(area.topLeft(), area.bottomLeft());
    grass.setColorAt(0, turf);
    grass.setColorAt(1, turfDark);
    painter.fillRect(area, grass);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 2));
    // Lines start 20 pixels in and repeat every 40, so a 600-pixel area gets 15 of them, at x =
    // 20, 60 and so on up to 580.
    for (int x = area.left() + 20; x < area.right(); x += 40)
        painter.drawLine(x, area.top(), x, area.bottom());
    painter.setPen(QPen(Qt::white, 4));
    painter.drawLine(area.center().x(), area.top(), area.center().x(), area.bottom());
}

// A bunker silhouette: a dorito (triangle prism seen from the side).
void drawDorito(QPainter& painter, const QPointF& base, double size, const QColor& colour) {
    // The base point is the lower left corner, and y grows downwards, so the apex needs a negative
    // offset. Base (60, 190) with size 70 gives corners (60, 190) and (130, 190) and an apex at
    // (95, 134).
    QPainterPath path;
    path.moveTo(base);
    path.lineTo(base + QPointF(size, 0));
    path.lineTo(base + QPointF(size / 2, -size * 0.8));
    path.closeSubpath();
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(colour);
    painter.drawPath(path);
}

QImage splash() {
    // The text rectangles below repeat this width of 600 to centre their lines, so they must
    // change along with it.
    QImage image = canvas(600, 224, turf);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawFieldBackdrop(painter, image.rect());
    drawDorito(painter, {60, 190}, 70, QColor(255, 193, 7));
    drawDorito(painter, {470, 190}, 70, QColor(244, 67, 54));
    // The bunkers left the ink pen on the painter; without this the title would be drawn dark.
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 56, QFont::Bold));
    painter.drawText(QRect(0, 20, 600, 100), Qt::AlignCenter, QStringLiteral("Tarvex"));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    painter.drawText(QRect(0, 110, 600, 30), Qt::AlignCenter,
                     QStringLiteral("Paintball field designer  -  Version 1.2.3"));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold));
    painter.fillRect(QRect(180, 170, 110, 36), QColor(0, 0, 0, 120));
    painter.drawText(QRect(180, 170, 110, 36), Qt::AlignCenter, QStringLiteral("OGRE 3D"));
    painter.fillRect(QRect(310, 170, 110, 36), QColor(0, 0, 0, 120));
    painter.drawText(QRect(310, 170, 110, 36), Qt::AlignCenter, QStringLiteral("Quellmark"));
    return image;
}

QImage icon() {
    QImage image = canvas(32, 32, turf);
    QPainter painter(&image);
    // The lines are drawn before antialiasing is turned on, so they stay one crisp pixel wide;
    // only the bunker's slanted edges are smoothed.
    painter.setPen(QPen(Qt::white, 1));
    for (int x = 4; x < 32; x += 8)
        painter.drawLine(x, 0, x, 31);
    painter.setRenderHint(QPainter::Antialiasing);
    drawDorito(painter, {8, 26}, 16, QColor(255, 193, 7));
    return image;
}

// The angle is in radians, with 0 pointing right and, as y grows downwards, pi / 2 pointing down.
// The two back corners lie 5 pixels from the tip, turned 2.6 radians (about 149 degrees) either
// way; at angle 0 they are about 4.3 pixels left of it and 2.6 above and below. The path is filled
// directly in ink, so the painter's pen and brush play no part.
void drawArrowHead(QPainter& painter, const QPointF& tip, double angle) {
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip + QPointF(std::cos(angle + 2.6) * 5, std::sin(angle + 2.6) * 5));
    head.lineTo(tip + QPointF(std::cos(angle - 2.6) * 5, std::sin(angle - 2.6) * 5));
    head.closeSubpath();
    painter.fillPath(head, ink);
}

using ToolImage = void (*)(QPainter&);

void orbit(QPainter& p) {
    // The four heads sit 8 pixels from the centre, outside the circle's radius of 6, and point
    // right, down, left and up in turn, which reads as clockwise motion.
    p.drawEllipse(QRectF(4, 4, 12, 12));
    drawArrowHead(p, {10, 2}, 0);
    drawArrowHead(p, {18, 10}, M_PI / 2);
    drawArrowHead(p, {10, 18}, M_PI);
    drawArrowHead(p, {2, 10}, -M_PI / 2);
}
// An open hand: the view is dragged as a sheet of paper is.
void openHand(QPainter& p) {
    QPainterPath hand;
    const double fingerTops[] = {4, 2, 2.5, 4.5};
    // Four fingers of width 2.6 span x = 5.5 to 15.9, exactly the width of the palm added below,
    // so a change to one needs the other.
    for (int i = 0; i < 4; ++i)
        hand.addRoundedRect(QRectF(5.5 + i * 2.6, fingerTops[i], 2.6, 10), 1.3, 1.3);
    hand.addRoundedRect(QRectF(5.5, 9, 10.4, 9), 3, 3);
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-1.4, -5, 2.8, 8), 1.4, 1.4);
    // The thumb is built around the origin so that it turns about its own base: the mapping
    // rotates it first, leaning it left, and then moves it to the palm's edge.
    hand.addPath(QTransform().translate(5, 13).rotate(-40).map(thumb));
    p.setBrush(QColor(255, 224, 178));
    // Merging the overlapping pieces into one outline keeps the pen from drawing the edges inside
    // the hand.
    p.drawPath(hand.simplified());
}
void moveCross(QPainter& p) {
    // The shafts stop 2 pixels short of the arrow tips, so the heads cover their ends.
    p.drawLine(QPointF(10, 3), QPointF(10, 17));
    p.drawLine(QPointF(3, 10), QPointF(17, 10));
    drawArrowHead(p, {10, 1}, -M_PI / 2);
    drawArrowHead(p, {10, 19}, M_PI / 2);
    drawArrowHead(p, {1, 10}, M_PI);
    drawArrowHead(p, {19, 10}, 0);
}
void circlingArrows(QPainter& p) {
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right. The arcs cover
    // 30 to 150 degrees and 210 to 330, leaving gaps at the sides for the heads.
    p.drawArc(QRectF(3, 3, 14, 14), 30 * 16, 120 * 16);
    p.drawArc(QRectF(3, 3, 14, 14), 210 * 16, 120 * 16);
    drawArrowHead(p, {3.5, 8}, M_PI / 2);
    drawArrowHead(p, {16.5, 12}, -M_PI / 2);
}
void pointer(QPainter& p) {
    QPainterPath arrow;
    arrow.moveTo(5, 2);
    arrow.lineTo(5, 16);
    arrow.lineTo(8.5, 12.5);
    arrow.lineTo(11, 18);
    arrow.lineTo(13, 17);
    arrow.lineTo(10.5, 11.5);
    arrow.lineTo(15, 11.5);
    arrow.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}
void plusOfSquares(QPainter& p) {
    p.setBrush(QColor(76, 175, 80));
    for (const QPointF& at : {QPointF(7.5, 1.5), QPointF(1.5, 7.5), QPointF(7.5, 7.5),
                              QPointF(13.5, 7.5), QPointF(7.5, 13.5)})
        p.drawRect(QRectF(at, QSizeF(5, 5)));
}
void dashedCopy(QPainter& p) {
    p.setBrush(QColor(66, 165, 245));
    p.drawRect(QRectF(2, 5, 9, 9));
    // An empty brush lets the first square show through where the two overlap.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1, Qt::DashLine));
    p.drawRect(QRectF(9, 8, 9, 9));
}

// A tape measure's case with its tape drawn out along a ruler's ticks.
void tapeMeasure(QPainter& p) {
    p.setBrush(QColor(255, 193, 7));
    p.drawEllipse(QRectF(2, 5, 10, 10));
    p.drawEllipse(QRectF(5.5, 8.5, 3, 3));
    // The tape is drawn after the case so that it covers the case's lower right part.
    p.setBrush(QColor(255, 236, 179));
    p.drawRect(QRectF(7, 12, 12, 3));
    for (double x = 10; x < 19; x += 2.5)
        p.drawLine(QPointF(x, 12), QPointF(x, 13.5));
}

// An eye looking along a line of sight, clear and then blocked.
void sightLine(QPainter& p) {
    QPainterPath eye;
    eye.moveTo(1, 6);
    eye.quadTo(5.5, 1, 10, 6);
    eye.quadTo(5.5, 11, 1, 6);
    p.setBrush(Qt::white);
    p.drawPath(eye);
    p.setBrush(ink);
    p.drawEllipse(QRectF(4, 4.5, 3, 3));
    p.setPen(QPen(QColor(30, 160, 50), 2));
    p.drawLine(QPointF(8, 10), QPointF(13, 15));
    p.setPen(QPen(QColor(220, 30, 30), 2));
    p.drawLine(QPointF(13, 15), QPointF(18, 19));
    p.setPen(QPen(ink, 1));
    // The block comes last because it hides the point (13, 15) where the green line turns red.
    p.setBrush(QColor(121, 85, 72));
    p.drawRect(QRectF(12, 11, 3, 6));
}

// A sheet with a grid, held down by a pin at one corner.
void pinnedSheet(QPainter& p) {
    p.setBrush(QColor(255, 255, 240));
    p.drawRect(QRectF(2, 5, 14, 11));
    p.setPen(QPen(QColor(120, 144, 156), 0.8));
    // The bounds leave out the sheet's own edges: uprights fall at 5.5, 9 and 12.5, and the lines
    // across at 8.7 and 12.4.
    for (double x = 5.5; x < 16; x += 3.5)
        p.drawLine(QPointF(x, 5), QPointF(x, 16));
    for (double y = 8.7; y < 16; y += 3.7)
        p.drawLine(QPointF(2, y), QPointF(16, y));
    p.setPen(QPen(ink, 1.2));
    p.drawLine(QPointF(15, 6), QPointF(18.5, 2.5));
    p.setBrush(QColor(233, 30, 99));
    p.drawEllipse(QRectF(12.5, 4, 4, 4));
}

// A player's disc with its run curving off to a bunker.
void playerRun(QPainter& p) {
    p.setBrush(QColor(255, 224, 102));
    p.drawRect(QRectF(13, 3, 5, 7));
    p.setBrush(QColor(0, 114, 178));
    p.drawEllipse(QRectF(1.5, 12, 7, 7));
    // Without clearing the brush, the open curve would be filled as if it were closed.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.2, Qt::DashLine));
    QPainterPath run;
    run.moveTo(7, 13);
    run.quadTo(9, 6, 12, 11);
    p.drawPath(run);
    p.setPen(QPen(ink, 1.2));
    drawArrowHead(p, {12, 11}, M_PI / 4);
}

QImage toolbarStrip() {
    // The order here is the order of the cells: an entry put in the middle moves every later
    // picture 20 pixels to the right. The strip's width follows the count, 220 pixels for these
    // eleven.
    const ToolImage images[] = {orbit,     openHand,      moveCross,  circlingArrows,
                                pointer,   plusOfSquares, dashedCopy, tapeMeasure,
                                sightLine, pinnedSheet,   playerRun};
    constexpr int count = sizeof images / sizeof images[0];
    QImage image = canvas(20 * count, 20, QColor(192, 192, 192));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        // Saving and restoring undoes the shift as well as the pen, brush and other settings a
        // picture changes, so each starts from the same state. Nothing clips a picture to its
        // cell, so it must keep within its 20 pixels.
        painter.save();
        painter.translate(20 * i, 0);
        painter.setPen(QPen(ink, 1.5));
        painter.setBrush(Qt::NoBrush);
        images[i](painter);
        painter.restore();
    }
    return image;
}

QImage logo(int width, int height, const QString& name, const QColor& colour) {
    QImage image = canvas(width, height, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 4, width - 8, height - 8), 12, 12);
    painter.setPen(Qt::white);
    // The font size follows the height by whole-number division: 81 gives 27 points and 76 gives
    // 25.
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), height / 3, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, name);
    return image;
}

} // namespace

bool writeArtwork(const QString& folder) {
    // The result is not checked here; if the folder cannot be made, the first save fails and the
    // function returns false.
    QDir().mkpath(folder);
    const QDir dir(folder);
    // The chain stops at the first failed save: later pictures are not drawn, and those already
    // written stay in the folder.
    return splash().save(dir.filePath(QStringLiteral("splash.png"))) &&
           icon().save(dir.filePath(QStringLiteral("icon.png"))) &&
           toolbarStrip().save(dir.filePath(QStringLiteral("toolbar.png"))) &&
           logo(206, 81, QStringLiteral("OGRE"), QColor(97, 97, 97))
               .save(dir.filePath(QStringLiteral("engine_logo.png"))) &&
           logo(221, 76, QStringLiteral("Tarvex"), turf)
               .save(dir.filePath(QStringLiteral("product_logo.png")));
}
