/*
 * Renders a layout to SVG, PDF or PNG in memory and then hands the finished bytes over to replace
 * the file. writePlan picks the format from the path, checks the request, builds the document and
 * calls the renderer for that format. The renderers set up their paint device and share one
 * painting loop, which sends table pages and plan pages to their own drawing functions. A device's
 * resolution has to be set before painting starts, because the drawing scales its millimetres by
 * it.
 */
#include "plan/PlanWriter.h"

#include "plan/Lowercase.h"
#include "plan/PlanDocument.h"
#include "plan/PngFile.h"
#include "plan/TablePages.h"
#include "shell/FileSaving.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>

namespace {

// SVG and PDF have fixed resolutions, so `options.dpi` has no effect on them.
constexpr int svgDpi = 96;
constexpr int pdfDpi = 300;
// An inch is 0.0254 m: 150 dpi makes 5905.5 dots per metre, which renderPng rounds to 5906.
constexpr double dotsPerMeterPerDpi = 1 / 0.0254;

int dpiOf(PlanFormat format, const PlanOptions& options) {
    switch (format) {
    case PlanFormat::Svg:
        return svgDpi;
    case PlanFormat::Pdf:
        return pdfDpi;
    case PlanFormat::Png:
    case PlanFormat::Unknown:
        break;
    }
    return options.dpi;
}

// What a document's page is drawn from.
struct Drawing {
    // These are references, so what they name must outlive the drawing; writePlan keeps the
    // document in a local until rendering is over.
    const Layout& layout;
    const PlanOptions& options;
    FootprintSource& footprints;
    const PlanDocument& document;
};

// The index counts from 0 and is not checked here: writePlan makes sure that it lies within the
// document's pages.
void drawPage(QPainter& painter, const QSize& size, const Drawing& drawing, std::size_t index) {
    const QRectF page(QPointF(0, 0), QSizeF(size));
    const DocumentPage& at = drawing.document.pages[index];
    if (at.kind == PlanPage::Table)
        drawTablePage(painter, page, drawing.layout, drawing.options, drawing.document.table,
                      drawing.document.tableLayout, at.tablePage);
    else
        drawSheet(painter, page, drawing.layout, drawing.options, drawing.footprints, at.kind);
}

// Paints the pages `first` to `last` (one page but for a PDF) onto a device
// that is ready to be painted on; `nextPage` starts each page after the first.
template <typename NextPage>
bool paint(QPaintDevice& device, const QSize& size, const Drawing& drawing, std::size_t first,
           std::size_t last, NextPage nextPage, std::string& error) {
    QPainter painter;
    if (!painter.begin(&device)) {
        error = "cannot draw the sheet";
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t index = first; index <= last; ++index) {
        // A device opens on its first page, so a new one is started between pages and not before
        // the first; otherwise a PDF would begin with a blank page.
        if (index > first && !nextPage()) {
            painter.end();
            error = "cannot start page " + std::to_string(index + 1);
            return false;
        }
        drawPage(painter, size, drawing, index);
    }
    // Ending the painter makes the device finish its output: the SVG generator writes its content
    // to the buffer at this point.
    painter.end();
    return true;
}

bool paintOne(QPaintDevice& device, const QSize& size, const Drawing& drawing, std::size_t index,
              std::string& error) {
    return paint(
        device, size, drawing, index, index, [] { return true; }, error);
}

bool renderSvg(const QSize& size, const Drawing& drawing, std::size_t index, QBuffer& out,
               std::string& error) {
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    // With the resolution, the size and a view box of the same size, one SVG unit is one pixel of
    // the size the page is drawn at.
    svg.setResolution(svgDpi);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromStdString(sheetTitle(drawing.options)));
    svg.setDescription(QStringLiteral("Layout sheet drawn by Tarvex"));
    return paintOne(svg, size, drawing, index, error);
}

bool renderPdf(const QSize& size, const Drawing& drawing, QBuffer& out, std::string& error) {
    QPdfWriter pdf(&out);
    // The resolution and page layout are the ones planPixelSize used for `size`, so the drawing
    // fills the page exactly. The last index below relies on writePlan having refused a document
    // without pages, since 0 - 1 would wrap round to a huge number.
    pdf.setResolution(pdfDpi);
    pdf.setPageLayout(planPageLayout(drawing.options));
    pdf.setCreator(QStringLiteral("Tarvex"));
    pdf.setTitle(QString::fromStdString(sheetTitle(drawing.options)));
    return paint(
        pdf, size, drawing, 0, drawing.document.pages.size() - 1, [&pdf] { return pdf.newPage(); },
        error);
}

bool renderPng(const QSize& size, const Drawing& drawing, std::size_t index, QBuffer& out,
               std::string& error) {
    // RGB32 is the format writeRgbPng packs from, so no converted copy is made. The pixels start
    // undefined, so a page must paint its whole background, as drawSheet does first.
    QImage image(size, QImage::Format_RGB32);
    // The image is null when its memory cannot be had: A4 at 1200 dpi is about 14,000 by 9,900
    // pixels, over 550 MB at four bytes a pixel.
    if (image.isNull()) {
        error = "the image is too large for this page and resolution";
        return false;
    }
    // Set before painting, as QImage derives its logical dpi from these values and drawSheet turns
    // millimetres into pixels with that. They also end up in the file as its physical size.
    const int dotsPerMeter = qRound(drawing.options.dpi * dotsPerMeterPerDpi);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    if (!paintOne(image, size, drawing, index, error))
        return false;
    if (!writeRgbPng(image, out)) {
        error = "cannot encode the image";
        return false;
    }
    return true;
}

} // namespace

PlanFormat planFormatFor(const std::string& path) {
    // Looking for the last dot or slash together keeps a dot in a folder's name from counting:
    // "plans.v2/sheet" stops at the slash and has no extension, while "sheet.PDF" gives "pdf".
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.')
        return PlanFormat::Unknown;
    const std::string extension = lowercased(path.substr(dot + 1));
    if (extension == "svg")
        return PlanFormat::Svg;
    if (extension == "pdf")
        return PlanFormat::Pdf;
    if (extension == "png")
        return PlanFormat::Png;
    return PlanFormat::Unknown;
}

QSize planPixelSize(PlanFormat format, const PlanOptions& options) {
    return planPageLayout(options).fullRectPixels(dpiOf(format, options)).size();
}

bool writePlan(const Layout& layout, const PlanOptions& options, FootprintSource& footprints,
               const std::string& outPath, std::string& error, SheetSummary* summary) {
    // The format and the resolution are checked before the document is built, so a bad request
    // fails early and leaves the file alone.
    const PlanFormat format = planFormatFor(outPath);
    if (format == PlanFormat::Unknown) {
        error = "the file name must end in .svg, .pdf or .png";
        return false;
    }
    if (format == PlanFormat::Png &&
        (options.dpi < planLimits::minDpi || options.dpi > planLimits::maxDpi)) {
        error = "the resolution must be between " + std::to_string(planLimits::minDpi) + " and " +
                std::to_string(planLimits::maxDpi) + " dpi";
        return false;
    }
    const PlanDocument document = planDocumentOf(layout, options, footprints);
    const std::size_t pageCount = document.pages.size();
    if (pageCount == 0) {
        error = "no pages are asked for";
        return false;
    }
    // SVG and PNG hold one page; a PDF them all.
    if (format != PlanFormat::Pdf &&
        (options.pageIndex < 1 || static_cast<std::size_t>(options.pageIndex) > pageCount)) {
        error = "there is no page " + std::to_string(options.pageIndex) + ": the document has " +
                std::to_string(pageCount) + (pageCount == 1 ? " page" : " pages");
        return false;
    }
    // Page 3 is index 2. For a PDF the page index was not checked above, so max keeps a 0 or a
    // negative number from wrapping in the cast; renderPdf does not use the index.
    const std::size_t index = static_cast<std::size_t>(std::max(1, options.pageIndex) - 1);
    const Drawing drawing{layout, options, footprints, document};
    const QSize size = planPixelSize(format, options);
    // The whole output is held in memory, so a renderer that fails halfway leaves nothing on disk.
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    const bool rendered = format == PlanFormat::Svg   ? renderSvg(size, drawing, index, out, error)
                          : format == PlanFormat::Pdf ? renderPdf(size, drawing, out, error)
                                                      : renderPng(size, drawing, index, out, error);
    out.close();
    if (!rendered)
        return false;
    // Filled in before the file is replaced, so the missing models are reported even when that
    // last step fails. They come from the setup table, which exists even if no table page is
    // drawn.
    if (summary)
        summary->missingModels = document.table.missingModels;
    return replaceFileContents(outPath, bytes.toStdString(), error);
}

// Builds the full document, table layout included, to count its pages, so keep the result rather
// than calling this in a loop.
std::size_t planPageCount(const Layout& layout, const PlanOptions& options,
                          FootprintSource& footprints) {
    return planDocumentOf(layout, options, footprints).pages.size();
}
