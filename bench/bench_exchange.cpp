// Converting a 1,000-bunker JSON list to a layout file, against reading the same
// layout's file and writing it again (both in memory: the disk is the same for both).
#include "exchange/FieldLayout.h"
#include "exchange/FieldSize.h"
#include "exchange/JsonLayout.h"
#include "model/FieldCoordinates.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int bunkerCount = 1000;
constexpr Kind kindCount = 15;

KindModels kinds() {
    // Gives odd kinds a 90 turn and even ones none, so the heading conversion runs with and
    // without an offset. Kind 3 becomes "Model3.mesh" with 90.
    KindModels models;
    for (Kind kind = 0; kind < kindCount; ++kind)
        models.set(kind, {"Model" + std::to_string(kind) + ".mesh", kind % 2 ? 90.0 : 0.0});
    return models;
}

Layout thousandBunkers() {
    Layout layout;
    layout.dimensions = defaultExchangeField();
    // Twenty rows of fifty, 3 apart in a row and 6 between rows. Bunker 73 is column 23 of row 1,
    // so it stands at (-6, -54). The model names repeat every fifteen bunkers and match those that
    // kinds() sets.
    for (int i = 0; i < bunkerCount; ++i)
        layout.place("Model" + std::to_string(i % kindCount) + ".mesh",
                     {scenePointOf({(i % 50) * 3.0 - 75, (i / 50) * 6.0 - 60}, layout.dimensions),
                      withHeading({}, i * 7.5)});
    return layout;
}

void JsonListToField(benchmark::State& state) {
    const KindModels models = kinds();
    // Written once, outside the timed loop, and with the same models that read it back, so every
    // kind in the list is known to the reader.
    const std::string list = writeJsonLayout(thousandBunkers(), models).text;
    for (auto _ : state) {
        const ExchangeRead read = readJsonLayout(list, models, defaultExchangeField());
        std::string error;
        benchmark::DoNotOptimize(
            encodeField(read.layout->dimensions, read.layout->bunkers(), error));
    }
}

// Ends in the same encodeField call as JsonListToField, so the gap between the two comes from
// reading.
void FieldReadAndWritten(benchmark::State& state) {
    const Layout layout = thousandBunkers();
    std::string error;
    const std::string bytes = encodeField(layout.dimensions, layout.bunkers(), error);
    for (auto _ : state) {
        const ExchangeRead read = readFieldLayout(bytes);
        benchmark::DoNotOptimize(
            encodeField(read.layout->dimensions, read.layout->bunkers(), error));
    }
}

} // namespace

BENCHMARK(JsonListToField)->Unit(benchmark::kMicrosecond);
BENCHMARK(FieldReadAndWritten)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
