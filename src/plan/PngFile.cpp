#include "plan/PngFile.h"

#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr char signature[] = "\x89PNG\r\n\x1a\n";
constexpr char colourTypeRgb = 2;
constexpr char filterNone = 0;
constexpr qsizetype idatBytes = 1 << 16;
// Rows deflated apart: enough that starting each band afresh costs nothing
// measurable, few enough that a sheet has a band for each core.
constexpr int bandRows = 256;
constexpr int mostBands = 16;
// Deflate with a 32 KiB window at its fastest level, as zlib writes it.
constexpr char zlibHeader[] = {0x78, 0x01};

void appendBigEndian(QByteArray& bytes, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xff));
}

bool writeChunk(QIODevice& out, const char* type, const char* data, std::size_t size) {
    QByteArray head;
    appendBigEndian(head, static_cast<quint32>(size));
    head.append(type, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // zlib takes a null buffer as a request for the initial value, not as no bytes.
    if (size > 0)
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data), size);
    QByteArray tail;
    appendBigEndian(tail, static_cast<quint32>(crc));
    return out.write(head) == head.size() &&
           out.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size) &&
           out.write(tail) == tail.size();
}

bool writeChunk(QIODevice& out, const char* type, const QByteArray& data) {
    return writeChunk(out, type, data.constData(), static_cast<std::size_t>(data.size()));
}

QByteArray headerOf(const QImage& image) {
    QByteArray header;
    appendBigEndian(header, static_cast<quint32>(image.width()));
    appendBigEndian(header, static_cast<quint32>(image.height()));
    // Bits per channel, colour type, then the only compression and filter methods, no interlace.
    header.append(char(8)).append(colourTypeRgb).append(char(0)).append(char(0)).append(char(0));
    return header;
}

QByteArray dotsPerMetreOf(const QImage& image) {
    QByteArray physical;
    appendBigEndian(physical, static_cast<quint32>(image.dotsPerMeterX()));
    appendBigEndian(physical, static_cast<quint32>(image.dotsPerMeterY()));
    physical.append(char(1)); // the unit is the metre
    return physical;
}

// One row as PNG stores it: its filter, then red, green and blue of each pixel.
void packRow(const QRgb* pixels, int width, std::vector<unsigned char>& row) {
    unsigned char* at = row.data();
    *at++ = filterNone;
    for (int x = 0; x < width; ++x) {
        *at++ = static_cast<unsigned char>(qRed(pixels[x]));
        *at++ = static_cast<unsigned char>(qGreen(pixels[x]));
        *at++ = static_cast<unsigned char>(qBlue(pixels[x]));
    }
}

// A run of rows deflated on its own, so that the runs can be deflated at once on
// several cores. All but the last end on a byte boundary without ending the
// stream: joined, they make one deflate stream.
struct Band {
    int top = 0;
    int bottom = 0;
    QByteArray deflated;
    uLong adler = adler32(0, nullptr, 0); // of its rows as stored, for the stream's check
    bool ok = false;
};

// Feeds deflate its input (and with a flush, finishes it), appending what it writes.
bool feed(z_stream& stream, int flush, QByteArray& out) {
    unsigned char buffer[1 << 14];
    int status = Z_OK;
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = deflate(&stream, flush);
        if (status == Z_STREAM_ERROR)
            return false;
        out.append(reinterpret_cast<const char*>(buffer),
                   static_cast<qsizetype>(sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
    return flush != Z_FINISH || status == Z_STREAM_END;
}

void deflateBand(const QImage& image, Band& band, bool last) {
    z_stream stream{};
    // Raw deflate: the stream's header and check are written once for all bands.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(image.width()));
    band.ok = true;
    for (int y = band.top; y < band.bottom && band.ok; ++y) {
        packRow(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), row);
        band.adler = adler32_z(band.adler, row.data(), row.size());
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        band.ok = feed(stream, Z_NO_FLUSH, band.deflated);
    }
    band.ok = band.ok && feed(stream, last ? Z_FINISH : Z_SYNC_FLUSH, band.deflated);
    deflateEnd(&stream);
}

// The split depends on the height alone, so that the file does not depend on the cores.
std::vector<Band> bandsOf(int height) {
    const int count = std::clamp(height / bandRows, 1, mostBands);
    std::vector<Band> bands(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands[static_cast<std::size_t>(i)].top = height * i / count;
        bands[static_cast<std::size_t>(i)].bottom = height * (i + 1) / count;
    }
    return bands;
}

void deflateBands(const QImage& image, std::vector<Band>& bands) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < bands.size(); i = next++)
            deflateBand(image, bands[i], i + 1 == bands.size());
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    try {
        while (helpers.size() + 1 < std::min(cores, bands.size()))
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers: the threads there are take the bands.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

// The zlib stream of the bands: its header, the bands joined, the check of all rows.
QByteArray zlibStreamOf(const std::vector<Band>& bands, std::size_t rowBytes) {
    QByteArray stream(zlibHeader, sizeof zlibHeader);
    uLong adler = bands.front().adler;
    stream += bands.front().deflated;
    for (std::size_t i = 1; i < bands.size(); ++i) {
        const auto length = static_cast<std::size_t>(bands[i].bottom - bands[i].top) * rowBytes;
        adler = adler32_combine(adler, bands[i].adler, static_cast<z_off_t>(length));
        stream += bands[i].deflated;
    }
    appendBigEndian(stream, static_cast<quint32>(adler));
    return stream;
}

bool writePixels(const QImage& image, QIODevice& out) {
    std::vector<Band> bands = bandsOf(image.height());
    deflateBands(image, bands);
    if (!std::all_of(bands.begin(), bands.end(), [](const Band& band) { return band.ok; }))
        return false;
    const QByteArray stream = zlibStreamOf(bands, 1 + 3 * static_cast<std::size_t>(image.width()));
    for (qsizetype at = 0; at < stream.size(); at += idatBytes)
        if (!writeChunk(out, "IDAT", stream.constData() + at,
                        static_cast<std::size_t>(std::min(idatBytes, stream.size() - at))))
            return false;
    return true;
}

} // namespace

bool writeRgbPng(const QImage& image, QIODevice& out) {
    if (image.isNull())
        return false;
    if (image.format() != QImage::Format_RGB32)
        return writeRgbPng(image.convertToFormat(QImage::Format_RGB32), out);
    return out.write(signature, sizeof signature - 1) == sizeof signature - 1 &&
           writeChunk(out, "IHDR", headerOf(image)) &&
           writeChunk(out, "pHYs", dotsPerMetreOf(image)) && writePixels(image, out) &&
           writeChunk(out, "IEND", QByteArray());
}
