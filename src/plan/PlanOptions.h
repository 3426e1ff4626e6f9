#pragma once

#include <QPageSize>

#include <string>
#include <vector>

#include "model/Geometry.h"

// A lane as the sheet draws it: clear from its start to `blockedAt` (a
// fraction of the way), blocked from there on, with its reading.
struct SheetLane {
    Vec3 from, to;
    float blockedAt = 1;
    std::string text;
};

// How a sheet is laid out and written. The page applies to every format; the
// dots per inch to PNG only.
struct PlanOptions {
    QPageSize::PageSizeId page = QPageSize::A4;
    bool landscape = true;
    int dpi = 150;
    std::string title;      // empty: the layout's file name without its extension
    std::string layoutName; // the layout's file name, shown on the sheet
    std::vector<SheetLane> lanes;
};

namespace planLimits {
constexpr int minDpi = 30;
constexpr int maxDpi = 1200;
} // namespace planLimits
