/*
 * Turns one page of a PDF into an underlay picture: its size at a fixed resolution, the page count
 * and, if asked for, the drawn pixels. Problems come back as a picture whose error is set, checked
 * from the whole document down to the page, so that the first one found gives the message.
 */
#include "underlay/PdfPage.h"

#include "model/Underlay.h"

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

UnderlayPicture failed(std::string error) {
    UnderlayPicture picture;
    picture.error = std::move(error);
    return picture;
}

// Poppler writes a damaged file's faults to the terminal; the reason is ours to give.
void quietPoppler() {
    // The error function is one setting for the whole process, so it is set once, even if several
    // threads read pages.
    static std::once_flag once;
    std::call_once(once, [] {
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
    });
}

constexpr double pointsPerInch = 72;

} // namespace

bool looksLikePdf(const QByteArray& start) {
    // Readers allow a little before the header.
    return start.indexOf("%PDF-") >= 0;
}

UnderlayPicture readPdfPage(const std::string& path, const std::string& name, int page,
                            int largestSide) {
    quietPoppler();
    const std::unique_ptr<Poppler::Document> document =
        Poppler::Document::load(QString::fromStdString(path));
    if (!document)
        return failed(name + " is a broken PDF.");
    if (document->isLocked())
        return failed(name + " is protected by a password.");
    const int pages = document->numPages();
    if (pages <= 0)
        return failed(name + " is a broken PDF: it holds no page.");
    // Pages count from 0 here and from 1 in the messages.
    if (page >= pages)
        return failed(name + " has no page " + std::to_string(page + 1) + " (it has " +
                      std::to_string(pages) + ").");
    const std::unique_ptr<Poppler::Page> sheet = document->page(page);
    const QSizeF points = sheet ? sheet->pageSizeF() : QSizeF();
    // A missing page gets the default QSizeF, which is negative, and so fails here as well.
    if (!(points.width() > 0) || !(points.height() > 0))
        return failed(name + " is a broken PDF: page " + std::to_string(page + 1) +
                      " has no size.");
    const double pixelsPerPoint = underlayPdfDpi / pointsPerInch;
    UnderlayPicture picture;
    // At least one pixel a side, which also keeps the division by the width below from being by
    // zero.
    picture.fullSize = QSize(std::max(1, int(std::lround(points.width() * pixelsPerPoint))),
                             std::max(1, int(std::lround(points.height() * pixelsPerPoint))));
    picture.pageCount = pages;
    // A limit of 0 or less asks for the size and page count alone, and saves the drawing.
    if (largestSide <= 0)
        return picture;
    const QSize target = sizeWithin(picture.fullSize, largestSide);
    // The resolution shrinks with the width: a page 2000 pixels wide wanted at 1000 is drawn at
    // half the dpi, not drawn large and scaled down.
    const double dpi = underlayPdfDpi * double(target.width()) / picture.fullSize.width();
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    QImage image = sheet->renderToImage(dpi, dpi);
    if (image.isNull())
        return failed(name + " is a broken PDF: page " + std::to_string(page + 1) +
                      " cannot be drawn.");
    // Rounding may leave a pixel's difference from the size the pins expect.
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.pixels = std::move(image);
    return picture;
}
