#pragma once

#include <QImage>

class QIODevice;

// Writes an opaque image as an 8-bit RGB PNG with its dots per metre. The
// pixels are stored unfiltered at deflate's fastest level, in bands deflated on
// several cores: on a sheet's flat areas deflate finds the repeats itself, and
// choosing a filter for every row cost as long as drawing the sheet.
bool writeRgbPng(const QImage& image, QIODevice& out);
