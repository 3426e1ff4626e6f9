#pragma once

#include <QImage>
#include <QPageSize>
#include <QSizeF>

#include <optional>
#include <string>
#include <vector>

#include "model/Geometry.h"
#include "model/Lane.h"
#include "model/Underlay.h"

// A lane as the sheet draws it: clear from its start to `blockedAt` (a
// fraction of the way), blocked from there on, with its reading and the
// stance it is read at.
struct SheetLane {
    Vec3 from, to;
    float blockedAt = 1;
    std::string text;
    Stance stance = Stance::Standing;
};

// An underlay as the sheet draws it: its pixels (perhaps scaled down from its
// full size) and where its full-size pixels lie on the ground.
struct SheetUnderlay {
    QImage pixels;
    QSizeF fullSize;
    Homography placement;
};

// A player's run as the Breakouts page draws it: the ground it passes, its
// player's name and its reading ("6.2 s to Snake 1").
struct SheetRun {
    std::string player; // "H1"
    bool home = true;
    std::vector<Vec3> path; // the start first
    std::string text;
};

// A stretch of a run where its runner can be hit: the ground between the
// window's ends (one point where the runner stands), and its reading.
struct SheetExposure {
    std::size_t run = 0; // into the breakout's runs
    std::string shooter; // "A3"
    std::vector<Vec3> stretch;
    std::string text; // "exposed to A3 from 0.9 s to 1.7 s"
};

struct SheetBreakout {
    std::vector<SheetRun> runs;
    std::vector<SheetExposure> exposures;
};

// The pages a sheet can hold, in the order a PDF holds them.
enum class PlanPage { Labelled, Clean, Table, Lanes, Breakouts };

// Which bunkers carry their code on the labelled plan: those of the left half
// and the centre line, as leagues print it, or every one.
enum class CodesShown { LeftHalf, All };

// What a field crew has to set up with: so many bunkers of a code.
struct InventoryRow {
    std::string code;
    int count = 0;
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
    // The players' runs and their exposures, for the Breakouts page.
    SheetBreakout breakout = {};
    // Drawn faded over the turf, under the grid, the lines and the bunkers.
    std::optional<SheetUnderlay> underlay = {};
    // Empty: every page the layout has (the lanes page only when lanes are kept).
    std::vector<PlanPage> pages = {};
    // SVG and PNG write one page of that document: this one, from 1.
    int pageIndex = 1;
    CodesShown codes = CodesShown::LeftHalf;
    // The setup table marks the codes short of what the layout needs.
    std::optional<std::vector<InventoryRow>> inventory = {};
};

namespace planLimits {
constexpr int minDpi = 30;
constexpr int maxDpi = 1200;
// How opaque the underlay is drawn, whatever it is in the editor.
constexpr double underlayOpacity = 0.4;
} // namespace planLimits
