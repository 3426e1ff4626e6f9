/*
 * Builds pictures and PDFs in memory, writes them to a temporary directory and checks what
 * readUnderlayPicture makes of them. The helpers at the top make good files as well as ones too
 * large to hold as pixels, so no big fixtures are needed. A read gives the full size, the page
 * count and pixels scaled to the largest side asked for, or an error that names the file. A
 * largest side of 0 asks for the size alone.
 */
#include "underlay/UnderlayPicture.h"

#include "TempDir.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <zlib.h>

#include <array>
#include <cstdint>

namespace {

// Left half red, right half blue: a scaled read must keep each where it was.
QImage halves(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Blue takes width - width / 2, so an odd width leaves no gap: of 5 columns 2 are red and 3
    // blue. The painter is a temporary and lets go of the image at the end of the statement.
    QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

std::string encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to tell the format from, so it is named here.
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A PDF of two pages of 4 x 3 inches, the second filled blue.
std::string twoPagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(4, 3), QPageSize::Inch));
    writer.setPageMargins({});
    // At 72 units an inch the page of 4 x 3 inches is 288 x 216, the size of the blue rectangle
    // below.
    writer.setResolution(72);
    {
        // The painter has to end before the bytes are read, as the PDF is finished then; the
        // braces see to that.
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 72, 72), Qt::red);
        writer.newPage();
        painter.fillRect(QRect(0, 0, 288, 216), Qt::blue);
    }
    return bytes.toStdString();
}

std::string bigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string pngChunk(const std::string& type, const std::string& data) {
    const std::string typed = type + data;
    // The checksum covers the type and the data but not the length, and the length counts the data
    // alone.
    const auto crc = static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size())));
    return bigEndian(std::uint32_t(data.size())) + typed + bigEndian(crc);
}

// A grey PNG `side` pixels a side, compressed row by row so that the test never
// holds its pixels.
std::string greyPng(std::uint32_t side) {
    // One filter byte, then a byte of grey for each pixel.
    std::string row(1 + side, char(0xE0));
    row[0] = 0; // no filter
    z_stream stream{};
    deflateInit(&stream, 1);
    std::string data;
    char out[1 << 16];
    // One round more than there are rows: the last has no input and finishes the stream. At a side
    // of 30000 some 900 MB pass through, while a single row of 30 kB is held.
    for (std::uint32_t y = 0; y <= side; ++y) {
        const bool last = y == side;
        stream.next_in = reinterpret_cast<Bytef*>(last ? nullptr : row.data());
        stream.avail_in = last ? 0 : uInt(row.size());
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            data.append(out, sizeof out - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    // The length 5 is given because a string made from the literal alone would stop at its first
    // zero byte.
    const std::string header = bigEndian(side) + bigEndian(side) + std::string("\x08\0\0\0\0", 5);
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + pngChunk("IDAT", data) +
           pngChunk("IEND", "");
}

// A small JPEG whose frame header says it is `side` pixels a side.
std::string jpegClaiming(std::uint16_t side) {
    std::string jpeg = encoded(halves(16, 16), "jpeg");
    // Relies on the encoder writing this frame marker. After its 2 bytes come 2 of length and 1 of
    // precision, so height and width start at 5, 2 bytes each; 30000 is written as 75 30 in hex,
    // twice.
    const std::size_t frame = jpeg.find("\xFF\xC0");
    const std::string size = {char(side >> 8), char(side), char(side >> 8), char(side)};
    jpeg.replace(frame + 5, 4, size);
    return jpeg;
}

// JPEG and scaling shift colours a little, hence the 40 a channel; red and blue differ by 255 in
// two channels, so they are still told apart.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

TEST(UnderlayPicture, PicturesAndPagesReadScaledWithTheirFullSize) {
    TempDir dir;
    dir.write("sheet.png", encoded(halves(300, 200), "png"));
    dir.write("sheet.jpg", encoded(halves(300, 200), "jpeg"));
    dir.write("tall.png", encoded(halves(120, 360), "png"));
    dir.write("sheets.pdf", twoPagePdf());
    struct Case {
        const char* file;
        int page, largestSide;
        QSize full, pixels = {0, 0};
        int pages;
        QColor left, right;
    };
    // The longer side is brought down to the largest asked for and the other follows: 300 x 200 at
    // 100 gives 100 x 66.7, rounded to 67, and 120 x 360 at 90 gives 30 x 90. At 4096 a smaller
    // picture keeps its size and is not enlarged.
    const Case cases[] = {
        {"sheet.png", 0, 100, {300, 200}, {100, 67}, 1, Qt::red, Qt::blue},
        {"sheet.jpg", 0, 150, {300, 200}, {150, 100}, 1, Qt::red, Qt::blue},
        {"sheet.jpg", 0, 4096, {300, 200}, {300, 200}, 1, Qt::red, Qt::blue},
        {"tall.png", 0, 90, {120, 360}, {30, 90}, 1, Qt::red, Qt::blue},
        {"sheet.png", 0, 0, {300, 200}, {0, 0}, 1, {}, {}},
        // 4 x 3 inches at 150 dpi.
        {"sheets.pdf", 1, 300, {600, 450}, {300, 225}, 2, Qt::blue, Qt::blue},
        {"sheets.pdf", 0, 0, {600, 450}, {0, 0}, 2, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.largestSide));
        const UnderlayPicture picture =
            readUnderlayPicture(dir.file(c.file), c.page, c.largestSide);
        ASSERT_TRUE(picture.read()) << picture.error;
        EXPECT_EQ(picture.fullSize, c.full);
        EXPECT_EQ(picture.pixels.size(), c.pixels);
        EXPECT_EQ(picture.pageCount, c.pages);
        if (picture.pixels.isNull())
            continue;
        const QImage& pixels = picture.pixels;
        // Sampled near the outer edges, clear of the seam in the middle where scaling mixes red
        // and blue.
        EXPECT_TRUE(near(pixels.pixelColor(2, pixels.height() / 2), c.left));
        EXPECT_TRUE(near(pixels.pixelColor(pixels.width() - 3, pixels.height() / 2), c.right));
    }
}

TEST(UnderlayPicture, FilesThatCannotBeReadSaySoByName) {
    TempDir dir;
    const std::string png = encoded(halves(300, 200), "png");
    const std::string pdf = twoPagePdf();
    dir.write("notes.png", "these are not the pixels you are looking for");
    // Half the file keeps the header, so it is known as a PNG and called broken, unlike the text
    // in notes.png.
    dir.write("cut.png", png.substr(0, png.size() / 2));
    dir.write("cut.pdf", pdf.substr(0, pdf.size() / 3));
    dir.write("header.pdf", "%PDF-1.4\n");
    dir.write("sheets.pdf", pdf);
    dir.write("sheet.png", png);
    dir.write("empty.png", "");
    std::filesystem::create_directory(dir.path / "folder.png");
    // A one-page PDF that qpdf encrypted with a user password.
    const std::string locked = std::string(TARVEX_FIXTURES) + "/underlay/locked.pdf";
    struct Case {
        std::string path;
        int page;
        const char* says;
    };
    // Pages are counted from 0 in the call and from 1 in the message, so page 2 of a two-page file
    // is reported as page 3 and -1 as page 0. A picture has one page.
    const Case cases[] = {
        {dir.file("gone.png"), 0, "was not found"},
        {dir.file("folder.png"), 0, "cannot be read"},
        {dir.file("notes.png"), 0, "is not a picture"},
        {dir.file("empty.png"), 0, "is not a picture"},
        {dir.file("cut.png"), 0, "is broken"},
        {dir.file("cut.pdf"), 0, "broken PDF"},
        {dir.file("header.pdf"), 0, "broken PDF"},
        {locked, 0, "is protected by a password"},
        {dir.file("sheets.pdf"), 2, "has no page 3 (it has 2)"},
        {dir.file("sheets.pdf"), -1, "has no page 0"},
        {dir.file("sheet.png"), 1, "has no page 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const UnderlayPicture picture = readUnderlayPicture(c.path, c.page, 4096);
        EXPECT_FALSE(picture.read());
        EXPECT_TRUE(picture.pixels.isNull());
        EXPECT_NE(picture.error.find(c.says), std::string::npos) << picture.error;
        EXPECT_NE(picture.error.find(c.path), std::string::npos) << picture.error;
    }
}

TEST(UnderlayPicture, APngOf30000PixelsASideIsRefusedBeforeItIsDecoded) {
    TempDir dir;
    dir.write("huge.png", greyPng(30000));
    const UnderlayPicture picture = readUnderlayPicture(dir.file("huge.png"), 0, 4096);
    EXPECT_NE(picture.error.find("huge.png\" is too large to read (30000 x 30000 px"),
              std::string::npos)
        << picture.error;
    // Its size alone is still read, for a message or a placement.
    EXPECT_EQ(readUnderlayPicture(dir.file("huge.png"), 0, 0).fullSize, QSize(30000, 30000));
}

// The size that gets a PNG refused is accepted here, since a JPEG can be scaled down while it is
// decoded. The result is 4096 a side, and the full size still tells what the frame header says.
TEST(UnderlayPicture, AJpegOf30000PixelsASideIsDecodedScaled) {
    // Its frame says 30000 px a side though it holds 16: what it lacks reads grey,
    // and nothing the size of the whole is ever held.
    TempDir dir;
    dir.write("huge.jpg", jpegClaiming(30000));
    const UnderlayPicture picture = readUnderlayPicture(dir.file("huge.jpg"), 0, 4096);
    ASSERT_TRUE(picture.read()) << picture.error;
    EXPECT_EQ(picture.fullSize, QSize(30000, 30000));
    EXPECT_EQ(picture.pixels.size(), QSize(4096, 4096));
}

} // namespace
