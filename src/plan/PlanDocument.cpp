/*
 * Decides which pages a plan has and in what order. The setup table is built and laid out first,
 * whether or not a table page is asked for, because its length sets how many entries the table
 * takes in the page list.
 */
#include "plan/PlanDocument.h"

PlanDocument planDocumentOf(const Layout& layout, const PlanOptions& options,
                            FootprintSource& footprints) {
    PlanDocument document;
    document.table = setupTableOf(layout, footprints, options.inventory);
    document.tableLayout =
        tableLayoutFor(document.table, layout.dimensions,
                       planPageLayout(options).fullRect(QPageLayout::Millimeter).size());
    std::vector<PlanPage> kinds = options.pages;
    if (kinds.empty()) {
        kinds = {PlanPage::Labelled, PlanPage::Clean, PlanPage::Table};
        if (!options.lanes.empty())
            kinds.push_back(PlanPage::Lanes);
        if (!options.breakout.runs.empty())
            kinds.push_back(PlanPage::Breakouts);
    }
    for (PlanPage kind : kinds) {
        if (kind != PlanPage::Table) {
            document.pages.push_back({kind, 0});
            continue;
        }
        // A table laid out on three pages adds the entries 0, 1 and 2 in a row; the other kinds
        // add one entry.
        for (std::size_t i = 0; i < document.tableLayout.pages.size(); ++i)
            document.pages.push_back({kind, i});
    }
    return document;
}

QPageLayout planPageLayout(const PlanOptions& options) {
    return QPageLayout(QPageSize(options.page),
                       options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}
