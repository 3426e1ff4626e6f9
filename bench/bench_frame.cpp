// Benchmarks that draw: the engine renders into a real window (Xvfb and
// llvmpipe in tests), at 1024x768.

#include "BenchKit.h"
#include "BenchLayout.h"
#include "BenchSheet.h"
#include "editor/FieldSize.h"
#include "editor/KitModels.h"
#include "kits/KitShelf.h"
#include "plan/PngFile.h"
#include "publish/OffscreenTarget.h"
#include "publish/ViewPublishing.h"
#include "shell/AppPaths.h"
#include "shell/Waits.h"
#include "tools/BunkerDrag.h"
#include "tools/LayoutEditing.h"
#include "underlay/UnderlayPicture.h"
#include "view/ViewSettings.h"

#include <benchmark/benchmark.h>

#include <OgreFrameListener.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneNode.h>

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path stageBin(TARVEX_STAGE_BIN);

// The one engine every benchmark here draws with, and its kit, started by main.
EditorParts* engine = nullptr;
const FieldKit* engineKit = nullptr;
SceneView& editor() {
    return engine->scene;
}

// What the object tools work on, over the one engine.
ToolContext& tools() {
    static const KitModels models(engine->kits);
    static ToolContext context(editor().document, editor(), editor(), models, engine->edits);
    return context;
}

long peakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Frames the engine actually rendered, whoever asked for them.
struct FrameCounter : Ogre::FrameListener {
    explicit FrameCounter(Ogre::Root& root) : root(root) { root.addFrameListener(this); }
    ~FrameCounter() override { root.removeFrameListener(this); }
    bool frameStarted(const Ogre::FrameEvent&) override {
        ++frames;
        return true;
    }
    Ogre::Root& root;
    long frames = 0;
};

void placeBunkers(int count) {
    newField(*engine, FieldDimensions{});
    editor().document.addBunkers("Place", gridOfBunkers(*engineKit, count), false);
}

void BM_Frame(benchmark::State& state) {
    placeBunkers(static_cast<int>(state.range(0)));
    for (auto _ : state)
        editor().redraw();
    state.counters["peak_MiB"] = double(peakMemoryKiB()) / 1024;
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(30)->Arg(60)->Arg(1000)->Unit(benchmark::kMillisecond);

// A frame in the Top view (0) or the Plan view (3), with 30 or 1,000 bunkers.
void BM_FrameInView(benchmark::State& state) {
    placeBunkers(static_cast<int>(state.range(1)));
    editor().switchView(static_cast<CameraView>(state.range(0)));
    for (auto _ : state)
        editor().redraw();
    editor().switchView(CameraView::Top);
}
BENCHMARK(BM_FrameInView)
    ->ArgsProduct({{0, 3}, {30, 1000}})
    ->ArgNames({"view", "bunkers"})
    ->Unit(benchmark::kMillisecond);

// One left drag step of a bunker: its ray queries, the command and one frame.
void BM_DragStep(benchmark::State& state) {
    placeBunkers(static_cast<int>(state.range(0)));
    editor().document.addBunkers("Place", {{0, engineKit->item(0)->modelName, {1250, 0, 1300}, {}}},
                                 true);
    BunkerDrag drag(tools());
    drag.begin();
    FrameCounter counter(*editor().engineRoot());
    bool left = false;
    for (auto _ : state) {
        left = !left;
        drag.moveTo({left ? 0.4f : 0.6f, 0.5f}, false);
        editor().frames.drawPending(); // the end of the event loop's pass
    }
    state.counters["frames_per_step"] = double(counter.frames) / double(state.iterations());
}
BENCHMARK(BM_DragStep)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond);

// Select All, then drag steps moving every bunker: compare with BM_Frame of
// the same count.
void BM_DragStepOfAll(benchmark::State& state) {
    placeBunkers(static_cast<int>(state.range(0)));
    editor().document.selectAll();
    BunkerDrag drag(tools());
    drag.begin();
    editor().frames.drawPending();
    FrameCounter counter(*editor().engineRoot());
    bool left = false;
    for (auto _ : state) {
        left = !left;
        drag.moveTo({left ? 0.4f : 0.6f, 0.5f}, false);
        editor().frames.drawPending(); // the end of the event loop's pass
    }
    state.counters["frames_per_step"] = double(counter.frames) / double(state.iterations());
    selectNone(editor().document);
}
BENCHMARK(BM_DragStepOfAll)->Arg(1000)->Unit(benchmark::kMillisecond);

// Five a side, each running from their back line through a waypoint ahead of
// them towards the 50.
std::vector<Player> fiveASide() {
    std::vector<Player> players;
    for (int i = 0; i < 10; ++i) {
        Player player;
        player.id = static_cast<PlayerId>(i + 1);
        player.team = i < 5 ? Team::Home : Team::Away;
        player.number = i % 5 + 1;
        const float side = player.team == Team::Home ? -1.0f : 1.0f;
        const float across = 1250 + 15.0f * static_cast<float>(i % 5 - 2);
        player.start = {1250 + side * 60, 0, across};
        player.waypoints = {{1250 + side * 20, 0, across + 10}};
        players.push_back(player);
    }
    return players;
}

// One step of the timeline with a 5-a-side breakout among 60 bunkers: the
// players placed at the moment, the sight lines between them traced and drawn,
// and one frame; compare with BM_Frame/60.
void BM_TimelineStep(benchmark::State& state) {
    placeBunkers(60);
    engine->edits.lanes.setTriangleSource(
        [](const std::string& mesh) { return engine->shapes.solids.triangles(mesh); });
    editor().document.setPlayers("Place Players", fiveASide());
    engine->edits.plays.refresh();
    editor().frames.drawPending();
    FrameCounter counter(*editor().engineRoot());
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 100;
        engine->edits.moment.setSeconds(step * 0.04);
        editor().frames.drawPending(); // the end of the event loop's pass
    }
    state.counters["frames_per_step"] = double(counter.frames) / double(state.iterations());
    editor().document.setPlayers("Remove Players", {});
    engine->edits.lanes.setTriangleSource(nullptr);
}
BENCHMARK(BM_TimelineStep)->Unit(benchmark::kMillisecond);

const std::string& largeSheet() {
    static const std::string path = largeSheetFile("jpg").toStdString();
    return path;
}

void showSheet() {
    std::string error;
    const auto picture = engine->underlay.read(largeSheet(), 0, error);
    if (!picture)
        throw std::runtime_error(error);
    Underlay underlay;
    underlay.image = largeSheet();
    underlay.imageWidth = picture->width;
    underlay.imageHeight = picture->height;
    editor().document.setUnderlay("Import Underlay", underlay);
}

// A frame of 60 bunkers without (0) and with (1) the large sheet under them.
void BM_FrameWithUnderlay(benchmark::State& state) {
    placeBunkers(60);
    if (state.range(0))
        showSheet();
    editor().frames.drawPending();
    for (auto _ : state)
        editor().redraw();
}
BENCHMARK(BM_FrameWithUnderlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Importing the large sheet until it is drawn, against decoding it with Qt alone.
void BM_ImportUnderlay(benchmark::State& state) {
    placeBunkers(0);
    Underlay underlay;
    underlay.image = largeSheet();
    for (auto _ : state) {
        const UnderlayPicture picture =
            readUnderlayPicture(largeSheet(), 0, underlayReading::drawingSide);
        underlay.imageWidth = picture.fullSize.width();
        underlay.imageHeight = picture.fullSize.height();
        // New pixels each time: the texture is made again, as for a new import.
        editor().showUnderlay(underlay, picture.pixels);
        editor().redraw();
    }
    editor().showUnderlay(std::nullopt, {});
}
BENCHMARK(BM_ImportUnderlay)->Unit(benchmark::kMillisecond);

void BM_DecodeWithQtAlone(benchmark::State& state) {
    for (auto _ : state) {
        QImageReader reader(QString::fromStdString(largeSheet()));
        benchmark::DoNotOptimize(reader.read());
    }
}
BENCHMARK(BM_DecodeWithQtAlone)->Unit(benchmark::kMillisecond);

// One 3840 x 2160 view of 60 bunkers rendered off screen and written as a PNG,
// against File > Publish Views writing all five (the target made once for them).
void BM_OffscreenFrameAndPng(benchmark::State& state) {
    placeBunkers(60);
    const std::string path = engine->paths.home + "/tmp/one view.png";
    for (auto _ : state) {
        OffscreenTarget target(editor(), largestPublishedWidth, largestPublishedHeight);
        const QImage picture = target.render(
            publishedPose(PublishedView::Isometric, editor().sceneDimensions, target.aspect()));
        QFile out(QString::fromStdString(path));
        if (picture.isNull() || !out.open(QIODevice::WriteOnly) || !writeRgbPng(picture, out))
            state.SkipWithError("the view was not written");
    }
}
BENCHMARK(BM_OffscreenFrameAndPng)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PublishFiveViews(benchmark::State& state) {
    placeBunkers(60);
    PublishRequest request;
    request.width = largestPublishedWidth;
    request.height = largestPublishedHeight;
    request.folder = engine->paths.home + "/tmp";
    request.layoutName = "bench.field";
    request.sides = {"far side", "near side", false};
    for (auto _ : state)
        if (!publishViews(editor(), request).empty())
            state.SkipWithError("the views were not written");
}
BENCHMARK(BM_PublishFiveViews)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeakMemoryWithBunkers(benchmark::State& state) {
    newField(*engine, FieldDimensions{});
    const long before = peakMemoryKiB();
    placeBunkers(static_cast<int>(state.range(0)));
    editor().redraw();
    for (auto _ : state)
        benchmark::DoNotOptimize(peakMemoryKiB());
    state.counters["peak_MiB"] = double(peakMemoryKiB()) / 1024;
    state.counters["grew_KiB"] = double(peakMemoryKiB() - before);
}
BENCHMARK(BM_PeakMemoryWithBunkers)->Arg(30)->Arg(10000)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    // A scratch home that sees the staged engine files and media.
    std::string pattern = (fs::temp_directory_path() / "tarvex-frame-XXXXXX").string();
    const fs::path home = mkdtemp(pattern.data());
    for (const char* name : {"plugins.cfg", "resources.cfg", "terrain.cfg", "media"})
        fs::create_symlink(stageBin / name, home / name);
    fs::create_directory(home / "tmp");

    EditorParts drawingEngine;
    drawingEngine.paths.home = drawingEngine.paths.writable = drawingEngine.paths.settings =
        home.string();
    KitShelf& kits = drawingEngine.kits;
    engine = &drawingEngine;
    drawingEngine.waits = {0, 0, 0};
    QWidget window;
    window.setAttribute(Qt::WA_NativeWindow);
    window.setAttribute(Qt::WA_PaintOnScreen);
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    editor().setRenderParentWindow(static_cast<std::uintptr_t>(window.winId()));
    if (!editor().start())
        return 1;
    editor().resizeRenderWindow(1024, 768);
    if (!kits.add(benchKitPath()))
        return 1;
    engineKit = &kits.kit(0);
    editor().renderingEnabled = true;
    editor().reapplyViewSettings();
    editor().restoreView();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    editor().renderingEnabled = false;
    kits.clear();
    editor().destroyRoot();
    fs::remove_all(home);
    return 0;
}
