#include "plan/PlanWriter.h"

#include "plan/PngFile.h"
#include "shell/FileSaving.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>

namespace {

constexpr int svgDpi = 96;
constexpr int pdfDpi = 300;
constexpr double dotsPerMeterPerDpi = 1 / 0.0254;

QPageLayout pageLayoutOf(const PlanOptions& options) {
    return QPageLayout(QPageSize(options.page),
                       options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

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

// Paints the sheet onto a device that is ready to be painted on.
bool paint(QPaintDevice& device, const QSize& size, const Layout& layout,
           const PlanOptions& options, FootprintSource& footprints, SheetSummary& summary,
           std::string& error) {
    QPainter painter;
    if (!painter.begin(&device)) {
        error = "cannot draw the sheet";
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    summary = drawSheet(painter, QRectF(QPointF(0, 0), QSizeF(size)), layout, options, footprints);
    painter.end();
    return true;
}

bool renderSvg(const QSize& size, const Layout& layout, const PlanOptions& options,
               FootprintSource& footprints, QBuffer& out, SheetSummary& summary,
               std::string& error) {
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setResolution(svgDpi);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromStdString(options.layoutName));
    svg.setDescription(QStringLiteral("Layout sheet drawn by Tarvex"));
    return paint(svg, size, layout, options, footprints, summary, error);
}

bool renderPdf(const QSize& size, const Layout& layout, const PlanOptions& options,
               FootprintSource& footprints, QBuffer& out, SheetSummary& summary,
               std::string& error) {
    QPdfWriter pdf(&out);
    pdf.setResolution(pdfDpi);
    pdf.setPageLayout(pageLayoutOf(options));
    pdf.setCreator(QStringLiteral("Tarvex"));
    pdf.setTitle(QString::fromStdString(options.layoutName));
    return paint(pdf, size, layout, options, footprints, summary, error);
}

bool renderPng(const QSize& size, const Layout& layout, const PlanOptions& options,
               FootprintSource& footprints, QBuffer& out, SheetSummary& summary,
               std::string& error) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        error = "the image is too large for this page and resolution";
        return false;
    }
    const int dotsPerMeter = qRound(options.dpi * dotsPerMeterPerDpi);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    if (!paint(image, size, layout, options, footprints, summary, error))
        return false;
    if (!writeRgbPng(image, out)) {
        error = "cannot encode the image";
        return false;
    }
    return true;
}

} // namespace

PlanFormat planFormatFor(const std::string& path) {
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.')
        return PlanFormat::Unknown;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "svg")
        return PlanFormat::Svg;
    if (extension == "pdf")
        return PlanFormat::Pdf;
    if (extension == "png")
        return PlanFormat::Png;
    return PlanFormat::Unknown;
}

QSize planPixelSize(PlanFormat format, const PlanOptions& options) {
    return pageLayoutOf(options).fullRectPixels(dpiOf(format, options)).size();
}

bool writePlan(const Layout& layout, const PlanOptions& options, FootprintSource& footprints,
               const std::string& outPath, std::string& error, SheetSummary* summary) {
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
    const QSize size = planPixelSize(format, options);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    SheetSummary drawn;
    const bool rendered = format == PlanFormat::Svg
                              ? renderSvg(size, layout, options, footprints, out, drawn, error)
                          : format == PlanFormat::Pdf
                              ? renderPdf(size, layout, options, footprints, out, drawn, error)
                              : renderPng(size, layout, options, footprints, out, drawn, error);
    out.close();
    if (!rendered)
        return false;
    if (summary)
        *summary = drawn;
    return replaceFileContents(outPath, bytes.toStdString(), error);
}
