#pragma once

#include "model/Layout.h"
#include "plan/PlanOptions.h"
#include "shapes/Footprint.h"

#include <QRectF>

#include <string>
#include <vector>

class QPainter;

// What drawing a sheet found: the models that no kit provides, each once, in
// the order the layout first uses them. Their bunkers are drawn as crosses.
struct SheetSummary {
    std::vector<std::string> missingModels;
};

// The sheet's title: the options' title, else the layout's file name without
// its extension.
std::string sheetTitle(const PlanOptions& options);

// Draws one plan page of the layout onto `page` (device pixels; the device
// tells its dots per inch): the labelled plan, the clean plan or the lanes page.
SheetSummary drawSheet(QPainter& painter, const QRectF& page, const Layout& layout,
                       const PlanOptions& options, FootprintSource& footprints,
                       PlanPage which = PlanPage::Labelled);
