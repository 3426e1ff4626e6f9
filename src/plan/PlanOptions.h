#pragma once

#include <QImage>
#include <QPageSize>
#include <QSizeF>

#include <optional>
#include <string>
#include <vector>

#include "model/Geometry.h"
#include "model/Underlay.h"

// A lane as the sheet draws it: clear from its start to `blockedAt` (a
// fraction of the way), blocked from there on, with its reading.
struct SheetLane {
    Vec3 from, to;
    float blockedAt = 1;
    std::string text;
};

// An underlay as the sheet draws it: its pixels (perhaps scaled down from its
// full size) and where its full-size pixels lie on the ground.
struct SheetUnderlay {
    QImage pixels;
    QSizeF fullSize;
    Homography placement;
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
    // Drawn faded over the turf, under the grid, the lines and the bunkers.
    std::optional<SheetUnderlay> underlay = {};
};

namespace planLimits {
constexpr int minDpi = 30;
constexpr int maxDpi = 1200;
// How opaque the underlay is drawn, whatever it is in the editor.
constexpr double underlayOpacity = 0.4;
} // namespace planLimits
