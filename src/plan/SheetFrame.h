#pragma once

#include "model/FieldDimensions.h"

#include <QPointF>
#include <QRectF>
#include <QString>

// The unit a layout is measured in, and how far apart its edge labels stand.
struct PlanUnit {
    QString label;
    int labelStep;
};
PlanUnit planUnitFor(float unitScale);

// Where the field stands on the page: scene positions to page positions, seen
// from above with the field's length across the page.
struct SheetFrame {
    QPointF centre;        // the field's centre on the page
    double pxPerUnit = 1;  // page length of one unit of the layout
    double pxPerScene = 1; // page length of one scene length

    QPointF toPage(float x, float z) const;
    // The field's rectangle (or the grid's) on the page.
    QRectF rectOf(double lengthUnits, double widthUnits) const;
};

// The largest frame that shows the field and its grid inside `area`.
SheetFrame frameFor(const FieldDimensions& dimensions, const QRectF& area);
