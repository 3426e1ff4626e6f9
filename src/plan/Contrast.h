#pragma once

#include <QColor>

// Relative luminance and contrast as the web's accessibility guidelines define
// them: a ratio from 1 (the same) to 21 (black on white).
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);

// The ink that reads best on a fill, and the halo stroked around it.
struct Ink {
    QColor text;
    QColor halo;
};
Ink inkOn(const QColor& fill);
