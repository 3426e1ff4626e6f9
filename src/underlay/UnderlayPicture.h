#pragma once

#include <QImage>
#include <QSize>

#include <string>

// An underlay's picture as read from its file: a PNG, a JPEG or one page of a PDF.
struct UnderlayPicture {
    // At most the largest side asked for (aspect kept); null when only the size
    // was asked for, or the file could not be read.
    QImage pixels;
    // The whole image's size in pixels, a PDF page as drawn at `underlayPdfDpi`:
    // what the underlay's pins are measured in.
    QSize fullSize;
    // A picture has one page.
    int pageCount = 0;
    // Empty when read; else a sentence that names the file.
    std::string error;

    bool read() const { return error.empty(); }
};

namespace underlayReading {
// What the editor draws, and what tarvex-plan draws at most: enough for a
// field's codes when zoomed in, and a frame with it costs little more than one
// without (a larger texture is slower to sample under a software renderer).
constexpr int drawingSide = 2048;
// A picture is decoded whole unless its format can be read scaled; one whose
// whole pixels would take more than this is refused rather than exhaust memory.
constexpr int largestDecodeMiB = 512;
} // namespace underlayReading

// The size scaled down, aspect kept, to at most `largestSide` a side.
QSize sizeWithin(const QSize& full, int largestSide);

// Reads page `page` (from 0; 0 for a picture) of the file, its pixels scaled to
// at most `largestSide` pixels a side (never enlarged); `largestSide` 0 reads
// only its size and page count.
UnderlayPicture readUnderlayPicture(const std::string& path, int page, int largestSide);
