#pragma once

#include "model/Layout.h"
#include "plan/PlanOptions.h"
#include "plan/SetupRows.h"
#include "plan/TablePagination.h"

#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;

// How the setup table stands on paper of one size, the same on all its pages:
// which rows each page holds (from the paper's height alone, whatever the
// format or resolution) and how wide each column is, in millimetres, with the
// share of the usual text size that fits the paper's width.
struct TableLayout {
    std::vector<TablePage> pages;
    std::vector<double> rowColumnsMm;
    std::vector<double> countColumnsMm;
    double textShare = 1;
};

TableLayout tableLayoutFor(const SetupTable& table, const FieldDimensions& dimensions,
                           const QSizeF& paperMm);

// Draws page `index` (from 0) of the table onto `page` (device pixels; the
// device tells its dots per inch): the heading "Setup table" with "page n of m",
// the layout's title, unit and sidelines, then the page's rows under the column
// heads, and the counts by code with any shortfall written out ("short 2").
void drawTablePage(QPainter& painter, const QRectF& page, const Layout& layout,
                   const PlanOptions& options, const SetupTable& table,
                   const TableLayout& tableLayout, std::size_t index);
