// The layout sheet of a large layout, against loading the same layout headless.

#include "BenchEngine.h"

#include "model/FieldCodec.h"
#include "plan/PlanWriter.h"
#include "shapes/EngineFootprints.h"

#include <benchmark/benchmark.h>

#include <OgreResourceGroupManager.h>

#include <sys/resource.h>

namespace {

constexpr int bunkers = 1000;

std::string layoutBytes(const FieldKit& kit) {
    std::string error;
    return encodeField(FieldDimensions{}, gridOfBunkers(kit, bunkers), error);
}

Layout layoutOf(const std::string& bytes) {
    const FieldRead read = decodeField(bytes, FieldDimensions{});
    Layout layout;
    layout.dimensions = read.dimensions;
    for (const FieldRecordRead& record : read.records)
        layout.place(record.bunker.mesh, {record.bunker.position, record.bunker.orientation});
    return layout;
}

void peakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024;
}

// What opening the layout costs the editor: parse it and create every bunker.
void BM_LoadLayout(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    const std::string bytes = layoutBytes(engine.fieldKit());
    for (auto _ : state) {
        state.PauseTiming();
        editorApp.document.replace(Layout{}); // an empty scene, built anew
        state.ResumeTiming();
        const Layout layout = layoutOf(bytes);
        editorApp.document.addBunkers("Place", layout.bunkers(), false);
    }
    peakMemory(state);
}
BENCHMARK(BM_LoadLayout)->Unit(benchmark::kMillisecond);

// The whole sheet from the same bytes: parse, footprints read afresh, drawn and
// written; the labelled plan alone unless other pages are named.
void sheet(benchmark::State& state, const char* name,
           std::vector<PlanPage> pages = {PlanPage::Labelled}) {
    BenchEngine engine;
    const std::string bytes = layoutBytes(engine.fieldKit());
    const std::string path = (engine.home / name).string();
    PlanOptions options;
    options.page = QPageSize::A3;
    options.dpi = 150;
    options.layoutName = "bench.field";
    options.pages = std::move(pages);
    for (auto _ : state) {
        const Layout layout = layoutOf(bytes);
        EngineFootprints footprints(Ogre::RGN_DEFAULT);
        std::string error;
        if (!writePlan(layout, options, footprints, path, error))
            state.SkipWithError(error.c_str());
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    peakMemory(state);
}
void BM_SheetSvg(benchmark::State& state) {
    sheet(state, "sheet.svg");
}
void BM_SheetPdf(benchmark::State& state) {
    sheet(state, "sheet.pdf");
}
void BM_SheetPng(benchmark::State& state) {
    sheet(state, "sheet.png");
}
// Every page of the document: the labelled plan, the clean plan and the setup
// table over as many pages as its rows need.
void BM_DocumentPdf(benchmark::State& state) {
    sheet(state, "document.pdf", {});
}
// The PNG is deflated on several threads: its CPU time is theirs added up.
BENCHMARK(BM_SheetSvg)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SheetPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SheetPng)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DocumentPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
