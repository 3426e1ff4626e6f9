// Layouts whose bunkers come from several kits, and packages, on a headless engine.

#include "BenchEngine.h"
#include "BenchLayout.h"

#include "document/LaneFile.h"
#include "kits/KitInfo.h"
#include "model/FieldCodec.h"
#include "package/LayoutPackage.h"
#include "shell/FileSaving.h"

#include "ZipMaker.h"

#include <benchmark/benchmark.h>

#include <zip.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// Every entry of a zip archive by name.
std::map<std::string, std::string> entriesOf(const std::string& path) {
    std::map<std::string, std::string> entries;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string bytes(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        entries[stat.name] = bytes;
    }
    zip_discard(archive);
    return entries;
}

// The default kit dealt into `count` kits, each with every count-th item, so
// that a layout of all its models draws on all of them.
std::vector<std::string> splitDefaultKit(const fs::path& folder, int count) {
    const std::map<std::string, std::string> entries = entriesOf(BenchEngine::defaultKit());
    std::vector<KitRecord> records;
    readKitRecords(entries.at("info.txt"), [&](KitRecord& record) { records.push_back(record); });
    std::vector<std::string> paths;
    for (int k = 0; k < count; ++k) {
        std::string info = "Version:1:Name:part " + std::to_string(k) + ":Author:bench:Notes:none:\r\n";
        std::vector<ZipEntry> kit;
        for (std::size_t i = static_cast<std::size_t>(k); i < records.size();
             i += static_cast<std::size_t>(count)) {
            const KitRecord& r = records[i];
            info += "<" + r.label + "," + r.imageName + "," + r.modelName + "," + r.materialName +
                    ">\r\n";
            for (const std::string* name : {&r.imageName, &r.modelName, &r.materialName})
                kit.push_back({*name, entries.at(*name)});
        }
        kit.push_back({"info.txt", info});
        paths.push_back((folder / ("part" + std::to_string(k) + ".tvk")).string());
        writeZip(paths.back(), kit);
    }
    return paths;
}

// File > Open of a 1,000-bunker layout of all twelve default models, which come
// from one kit or from three; the kits are loaded and named in its companion file.
void BM_OpenLayoutFromKits(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    const Layout source = [&] {
        Layout layout;
        for (const Bunker& bunker : gridOfBunkers(engine.fieldKit(), 1000))
            layout.place(bunker.mesh, poseOf(bunker));
        return layout;
    }();
    if (state.range(0) > 1) {
        engine.kits.clear();
        for (const std::string& path :
             splitDefaultKit(engine.home, static_cast<int>(state.range(0))))
            engine.kits.add(path);
    }
    const std::string path = (engine.home / "kits.field").string();
    editorApp.document.replace(Layout(source));
    engine.files.saveAs(path); // its companion file names the kits
    for (auto _ : state) {
        state.PauseTiming();
        newField(engine.parts, FieldDimensions{});
        state.ResumeTiming();
        engine.open(path);
    }
    state.counters["kits"] = double(engine.kits.size());
}
BENCHMARK(BM_OpenLayoutFromKits)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A package of a 1,000-bunker layout against its reference: the layout saved and
// the kit's file copied.
void BM_ExportPackage(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    engine.placeBunkers(1000);
    const std::string package = (engine.home / "shared.tvp").string();
    for (auto _ : state) {
        LayoutPackageSource source;
        source.layoutName = "shared.field";
        std::string error;
        source.fieldBytes = encodeField(editorApp.document.layout().dimensions,
                                        editorApp.document.layout().bunkers(), error);
        const LayoutCompanion companion = engine.files.companionToKeep();
        if (!keepsNothing(companion))
            source.companionBytes =
                encodeCompanion(companion, editorApp.document.layout().dimensions);
        source.kitPaths = {BenchEngine::defaultKit()};
        source.kitName = "shared";
        source.kitAuthor = "bench";
        benchmark::DoNotOptimize(writeLayoutPackage(source, package));
    }
}
BENCHMARK(BM_ExportPackage)->Unit(benchmark::kMillisecond);

void BM_SaveLayoutAndCopyItsKit(benchmark::State& state) {
    BenchEngine engine;
    engine.placeBunkers(1000);
    const std::string layout = (engine.home / "shared.field").string();
    const fs::path copy = engine.home / "copied.tvk";
    for (auto _ : state) {
        engine.files.saveAs(layout);
        fs::copy_file(BenchEngine::defaultKit(), copy, fs::copy_options::overwrite_existing);
    }
}
BENCHMARK(BM_SaveLayoutAndCopyItsKit)->Unit(benchmark::kMillisecond);

} // namespace
