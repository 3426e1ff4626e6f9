#include "underlay/UnderlayPicture.h"

#include "underlay/PdfPage.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

UnderlayPicture failed(std::string error) {
    UnderlayPicture picture;
    picture.error = std::move(error);
    return picture;
}

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// The picture as it is shown: a photograph's orientation turns it.
QSize shownSize(const QImageReader& reader) {
    const QSize stored = reader.size();
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed()
                                                                             : stored;
}

UnderlayPicture readRaster(const std::string& path, const std::string& name, int page,
                           int largestSide) {
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        return failed(name + " is not a picture that can be traced (PNG, JPEG or PDF).");
    const QSize full = shownSize(reader);
    if (!full.isValid() || full.isEmpty())
        return failed(name + " is broken: its size cannot be read.");
    if (page != 0)
        return failed(name + " has no page " + std::to_string(page + 1) + " (it is one picture).");
    UnderlayPicture picture;
    picture.fullSize = full;
    picture.pageCount = 1;
    if (largestSide <= 0)
        return picture;
    const QSize target = sizeWithin(full, largestSide);
    // A JPEG decodes straight to a smaller size; a PNG is decoded whole first
    // (Qt's reader takes a scaled size but still holds every pixel).
    const bool scalesWhileReading = format == "jpeg";
    const double wholeMiB = double(full.width()) * full.height() * 4 / (1 << 20);
    if (!scalesWhileReading && wholeMiB > underlayReading::largestDecodeMiB)
        return failed(name + " is too large to read (" + std::to_string(full.width()) + " x " +
                      std::to_string(full.height()) + " px; a PNG of at most " +
                      std::to_string(underlayReading::largestDecodeMiB / 4) +
                      " million pixels can be read).");
    reader.setAllocationLimit(underlayReading::largestDecodeMiB);
    if (scalesWhileReading && target != full)
        reader.setScaledSize(reader.transformation() & QImageIOHandler::TransformationRotate90
                                 ? target.transposed()
                                 : target);
    QImage image = reader.read();
    if (image.isNull())
        return failed(name + " is broken (" + reader.errorString().toStdString() + ").");
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.pixels = std::move(image);
    return picture;
}

} // namespace

QSize sizeWithin(const QSize& full, int largestSide) {
    const int longest = std::max(full.width(), full.height());
    if (longest <= largestSide || longest <= 0)
        return full;
    const double k = double(largestSide) / longest;
    return QSize(std::max(1, int(std::lround(full.width() * k))),
                 std::max(1, int(std::lround(full.height() * k))));
}

UnderlayPicture readUnderlayPicture(const std::string& path, int page, int largestSide) {
    const std::string name = quoted(path);
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists())
        return failed("The picture " + name + " was not found.");
    QFile file(info.filePath());
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return failed(name + " cannot be read.");
    const QByteArray start = file.read(1024);
    file.close();
    if (page < 0)
        return failed(name + " has no page " + std::to_string(page + 1) + ".");
    if (looksLikePdf(start))
        return readPdfPage(path, name, page, largestSide);
    return readRaster(path, name, page, largestSide);
}
