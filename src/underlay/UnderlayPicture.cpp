/*
 * Turns a path, a page number and a largest side into pixels and a full size, or into an error
 * sentence. `readUnderlayPicture` checks the file, picks a reader by the file's first bytes and
 * holds both readers' results to the same size limit. A failure travels as a picture whose `error`
 * is set, so test `read()` before using the rest. For PNG and JPEG the size is checked before
 * decoding, so an oversized picture costs no pixel memory.
 */
#include "underlay/UnderlayPicture.h"

#include "model/Underlay.h"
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
    // Qt's quarter turns, the 270 degree and mirrored ones included, share this bit. `size()`
    // ignores the turn: 4000 x 3000 stored is 3000 x 4000 shown.
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed()
                                                                             : stored;
}

// The most a JPEG may be reduced while decoding and still be at least `target`.
int jpegReduction(const QSize& full, const QSize& target) {
    // Doubles while the next step still covers both target sides: 6000 x 4000 for 2048 x 1365
    // stops at 2, as 6000 / 4 = 1500 is too narrow.
    int reduction = 1;
    while (reduction < 8 && full.width() / (reduction * 2) >= target.width() &&
           full.height() / (reduction * 2) >= target.height())
        reduction *= 2;
    return reduction;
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
    // Ends a size-only read before any decoding, so the memory limit below does not apply to it.
    if (largestSide <= 0)
        return picture;
    const QSize target = sizeWithin(full, largestSide);
    // A JPEG decodes straight to a half, a quarter or an eighth of its size; a
    // PNG is decoded whole (Qt's reader takes a scaled size but still holds
    // every pixel). The last step to the size asked for is Qt's own scaling,
    // faster than the reader's.
    const int reduction = format == "jpeg" ? jpegReduction(full, target) : 1;
    // Rounds up, so an odd side keeps its last pixel: 4001 at a half gives 2001.
    const QSize decoded((full.width() + reduction - 1) / reduction,
                        (full.height() + reduction - 1) / reduction);
    // Four bytes a pixel, counted after the reduction: 12000 x 12000 needs 549 MiB whole and is
    // refused, but a JPEG of that size wanted at 2048 decodes at a quarter, in 34 MiB.
    const double decodedMiB = double(decoded.width()) * decoded.height() * 4 / (1 << 20);
    if (decodedMiB > underlayReading::largestDecodeMiB)
        return failed(name + " is too large to read (" + std::to_string(full.width()) + " x " +
                      std::to_string(full.height()) + " px; at most " +
                      std::to_string(underlayReading::largestDecodeMiB / 4) +
                      " million pixels can be decoded).");
    // Qt's own default limit is lower and would refuse pictures that passed the test above. The
    // setting is static, so it holds for every reader in the process.
    reader.setAllocationLimit(underlayReading::largestDecodeMiB);
    if (reduction > 1)
        reader.setScaledSize(reader.transformation() & QImageIOHandler::TransformationRotate90
                                 ? decoded.transposed()
                                 : decoded);
    QImage image = reader.read();
    if (image.isNull())
        return failed(name + " is broken (" + reader.errorString().toStdString() + ").");
    // `target` already has the right aspect; keeping it again could round a side one pixel off.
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
    // 6000 x 4000 within 2048 gives 2048 x 1365. A 10000 x 2 strip would round to a height of 0,
    // hence the least side of 1.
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
    // `exists()` is true for folders too, hence the second test.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return failed(name + " cannot be read.");
    const QByteArray start = file.read(1024);
    file.close();
    if (page < 0)
        return failed(name + " has no page " + std::to_string(page + 1) + ".");
    const UnderlayPicture picture = looksLikePdf(start) ? readPdfPage(path, name, page, largestSide)
                                                        : readRaster(path, name, page, largestSide);
    if (picture.read() && (picture.fullSize.width() > largestUnderlaySide ||
                           picture.fullSize.height() > largestUnderlaySide))
        return failed(name + " is too large to trace (" + std::to_string(picture.fullSize.width()) +
                      " x " + std::to_string(picture.fullSize.height()) + " px).");
    return picture;
}
