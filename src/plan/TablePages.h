#pragma once

#include "model/Layout.h"
#include "plan/PlanOptions.h"
#include "plan/SetupRows.h"
#include "plan/TablePagination.h"

#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;

// The setup table's pages on paper of this size (millimetres): how many rows
// each holds depends on the paper alone, whatever the format or resolution.
std::vector<TablePage> tablePagesFor(const SetupTable& table, const QSizeF& paperMm);

// Draws page `index` (from 0) of those pages onto `page` (device pixels; the
// device tells its dots per inch): the heading "Setup table" with "page n of m",
// the layout's title, unit and sidelines, then the page's rows under the column
// heads, and the counts by code with any shortfall written out ("short 2").
void drawTablePage(QPainter& painter, const QRectF& page, const Layout& layout,
                   const PlanOptions& options, const SetupTable& table,
                   const std::vector<TablePage>& pages, std::size_t index);
