#include "plan/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Ink inkOn(const QColor& fill) {
    // Pure black and white: one of the two reads at 4.5:1 or better on any fill.
    const QColor black(Qt::black), white(Qt::white);
    if (contrastRatio(black, fill) >= contrastRatio(white, fill))
        return {black, white};
    return {white, black};
}
