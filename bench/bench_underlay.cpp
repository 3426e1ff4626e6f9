// Reading a 6000 x 4000 underlay for drawing (at most 4096 a side) against
// decoding the same file whole with Qt alone, for a JPEG and a PNG.

#include "underlay/UnderlayPicture.h"

#include <benchmark/benchmark.h>

#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <map>
#include <string>

namespace {

// A sheet-like picture: turf, a grid, lines and shapes, made once per format.
const QString& sheetFile(const char* format) {
    static QTemporaryDir folder;
    static std::map<std::string, QString> files;
    QString& path = files[format];
    if (path.isEmpty()) {
        QImage image(6000, 4000, QImage::Format_RGB32);
        image.fill(QColor(79, 138, 58));
        QPainter painter(&image);
        painter.setPen(QPen(Qt::white, 6));
        for (int x = 0; x <= 6000; x += 200)
            painter.drawLine(x, 0, x, 4000);
        for (int y = 0; y <= 4000; y += 200)
            painter.drawLine(0, y, 6000, y);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 400; ++i) {
            painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 230));
            painter.drawEllipse(QPointF((i * 977) % 6000, (i * 613) % 4000), 40 + i % 50, 30);
        }
        painter.end();
        path = folder.filePath(QStringLiteral("sheet.") + QString::fromLatin1(format));
        image.save(path, format, 90);
    }
    return path;
}

void BM_ReadForDrawing(benchmark::State& state, const char* format) {
    const std::string path = sheetFile(format).toStdString();
    for (auto _ : state) {
        const UnderlayPicture picture = readUnderlayPicture(path, 0, underlayReading::drawingSide);
        if (!picture.read())
            state.SkipWithError(picture.error.c_str());
        benchmark::DoNotOptimize(picture.pixels.constBits());
    }
}

void BM_DecodeWithQt(benchmark::State& state, const char* format) {
    const QString& path = sheetFile(format);
    for (auto _ : state) {
        QImageReader reader(path);
        reader.setAllocationLimit(underlayReading::largestDecodeMiB);
        const QImage image = reader.read();
        if (image.isNull())
            state.SkipWithError("Qt could not decode the sheet");
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

#define UNDERLAY_BENCHMARK(name, format)                                                           \
    BENCHMARK_CAPTURE(name, format, #format)                                                       \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Repetitions(5)                                                                           \
        ->ReportAggregatesOnly(true)

UNDERLAY_BENCHMARK(BM_ReadForDrawing, jpg);
UNDERLAY_BENCHMARK(BM_DecodeWithQt, jpg);
UNDERLAY_BENCHMARK(BM_ReadForDrawing, png);
UNDERLAY_BENCHMARK(BM_DecodeWithQt, png);
