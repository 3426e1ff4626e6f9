#pragma once

#include "model/Layout.h"
#include "plan/PlanOptions.h"
#include "plan/Sheet.h"
#include "shapes/Footprint.h"

#include <string>

enum class PlanFormat { Unknown, Svg, Pdf, Png };

// The format named by the path's extension (.svg, .pdf, .png; any case).
PlanFormat planFormatFor(const std::string& path);

// The sheet's size in pixels of a format: the page at 96 dpi for SVG, at
// `options.dpi` for PNG, at the PDF writer's resolution for PDF.
QSize planPixelSize(PlanFormat format, const PlanOptions& options);

// Draws the layout's document (planDocumentOf) and writes it to `outPath` in
// the format its extension names: a PDF of all its pages, an SVG or a PNG of
// page `options.pageIndex` (from 1; one past the last is an error). The file
// is replaced only once the whole document is drawn and written; on failure
// it is as it was and `error` says why. Models that no kit provides do not
// fail the write: they are listed in `summary`.
bool writePlan(const Layout& layout, const PlanOptions& options, FootprintSource& footprints,
               const std::string& outPath, std::string& error, SheetSummary* summary = nullptr);

// How many pages the layout's document has with these options.
std::size_t planPageCount(const Layout& layout, const PlanOptions& options,
                          FootprintSource& footprints);
