/*
 * Projects each bunker's top into the picture, sorts those in view by distance from the eye, then
 * paints their tags in that order straight onto the caller's picture. The order decides who wins a
 * contested place, so the sort has to come before the overlap test.
 */
#include "publish/FloatingNames.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Text a fiftieth of the picture's smaller side, so that a tall narrow picture
// gets tags no larger than a wide one of that width; never below what reads.
constexpr int linesAPicture = 50;
constexpr int smallestPixels = 11;

struct Placed {
    QPointF top; // the bunker's top in the picture
    float distance;
    // Points into the caller's names, which outlive the list of placed ones.
    const std::string* text;
};

} // namespace

void drawFloatingNames(QImage& picture, const ViewPose& pose,
                       const std::vector<FloatingName>& names) {
    const float aspect =
        static_cast<float>(picture.width()) / static_cast<float>(std::max(1, picture.height()));
    std::vector<Placed> shown;
    for (const FloatingName& name : names) {
        // Projected positions are fractions of the picture, 0 to 1 both ways; a bunker whose top
        // falls outside gets no tag, even if part of the tag would have shown.
        const auto at = projectedPoint(pose, aspect, name.top);
        if (name.text.empty() || !at || at->first < 0 || at->first > 1 || at->second < 0 ||
            at->second > 1)
            continue;
        const Vec3 d = name.top - pose.eye;
        shown.push_back({QPointF(at->first * picture.width(), at->second * picture.height()),
                         std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), &name.text});
    }
    // Stable, so bunkers equally far away keep the order they were given in.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Placed& a, const Placed& b) { return a.distance < b.distance; });

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // A 1600 by 900 picture gets 900 / 50 = 18 pixels; a 400 by 300 one would get 6 and is raised
    // to 11.
    font.setPixelSize(
        std::max(smallestPixels, std::min(picture.width(), picture.height()) / linesAPicture));
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const qreal pad = metrics.height() / 5.0, lift = metrics.height() / 2.0;
    std::vector<QRectF> taken;
    for (const Placed& name : shown) {
        const QString text = QString::fromStdString(*name.text);
        const QSizeF size(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + pad);
        // Centred over the top, with its lower edge `lift` above it; the line drawn below bridges
        // that gap.
        const QRectF tag(name.top - QPointF(size.width() / 2, size.height() + lift), size);
        // Only tags are compared, not their lines. A name left out is not recorded, so it blocks
        // no farther one.
        if (std::any_of(taken.begin(), taken.end(),
                        [&](const QRectF& other) { return other.intersects(tag); }))
            continue;
        taken.push_back(tag);
        painter.setPen(QPen(QColor(40, 40, 40), std::max(1.0, pad / 3)));
        painter.drawLine(name.top, QPointF(name.top.x(), tag.bottom()));
        painter.setBrush(QColor(255, 255, 255, 225));
        painter.drawRoundedRect(tag, pad, pad);
        painter.setPen(Qt::black);
        painter.drawText(tag, Qt::AlignCenter, text);
    }
}
