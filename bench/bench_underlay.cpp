// Reading a 6000 x 4000 underlay for drawing (at most 4096 a side) against
// decoding the same file whole with Qt alone, for a JPEG and a PNG.

#include "BenchSheet.h"
#include "underlay/UnderlayPicture.h"

#include <benchmark/benchmark.h>

#include <QImageReader>

#include <map>
#include <string>

namespace {

// Both benchmarks get the sheet's path before the timed loop, so making the file is not measured,
// and read it within each pass. A failed read calls SkipWithError, which ends the loop at its next
// check, not at once, so the rest of the body still runs. The macro below registers each function
// for both formats.
void BM_ReadForDrawing(benchmark::State& state, const char* format) {
    const std::string path = largeSheetFile(format).toStdString();
    for (auto _ : state) {
        const UnderlayPicture picture = readUnderlayPicture(path, 0, underlayReading::drawingSide);
        if (!picture.read())
            state.SkipWithError(picture.error.c_str());
        benchmark::DoNotOptimize(picture.pixels.constBits());
    }
}

void BM_DecodeWithQt(benchmark::State& state, const char* format) {
    const QString& path = largeSheetFile(format);
    for (auto _ : state) {
        QImageReader reader(path);
        // A static setting of QImageReader: the limit holds for the whole process and outlives
        // this reader.
        reader.setAllocationLimit(underlayReading::largestDecodeMiB);
        const QImage image = reader.read();
        if (image.isNull())
            state.SkipWithError("Qt could not decode the sheet");
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

// The bare word serves twice: jpg names the case and, through #format, becomes the string "jpg"
// handed to the function.
#define UNDERLAY_BENCHMARK(name, format)                                                           \
    BENCHMARK_CAPTURE(name, format, #format)                                                       \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Repetitions(5)                                                                           \
        ->ReportAggregatesOnly(true)

UNDERLAY_BENCHMARK(BM_ReadForDrawing, jpg);
UNDERLAY_BENCHMARK(BM_DecodeWithQt, jpg);
UNDERLAY_BENCHMARK(BM_ReadForDrawing, png);
UNDERLAY_BENCHMARK(BM_DecodeWithQt, png);
