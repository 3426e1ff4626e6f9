#pragma once

#include "model/Layout.h"
#include "plan/PlanOptions.h"
#include "plan/SetupRows.h"
#include "plan/TablePages.h"
#include "shapes/Footprint.h"

#include <QPageLayout>

#include <cstddef>
#include <vector>

// One page of a plan's document: a plan page, or a page of the setup table.
struct DocumentPage {
    PlanPage kind = PlanPage::Labelled;
    std::size_t tablePage = 0; // for the table: which of its pages, from 0
};

// The pages `options.pages` names, in its order, the table as many pages as it
// needs; none named: the labelled plan, the clean plan, the table, the lanes
// page when lanes are drawn and the Breakouts page when runs are.
struct PlanDocument {
    SetupTable table;
    TableLayout tableLayout;
    std::vector<DocumentPage> pages;
};

PlanDocument planDocumentOf(const Layout& layout, const PlanOptions& options,
                            FootprintSource& footprints);

// The options' paper turned as they ask, without margins: every page of the document.
QPageLayout planPageLayout(const PlanOptions& options);
