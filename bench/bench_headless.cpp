// Benchmarks of the editor's logic on an engine without a render system.

#include "BenchEngine.h"
#include "BenchLayout.h"

#include "kits/KitScan.h"
#include "tools/LayoutEditing.h"
#include "kits/PaletteColumn.h"
#include "model/FieldCodec.h"
#include "model/Units.h"
#include "shapes/EngineSolids.h"
#include "shell/FileSaving.h"

#include "ZipMaker.h"

#include <OgreResourceGroupManager.h>

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

// Takes the scene back to what buildScene starts from. The terrain is released before the scene is
// cleared. clearScene destroys the scene nodes but keeps cameras, so the camera is left without a
// node and gets a new one here.
void clearForBuild(SceneView& editorApp) {
    editorApp.fieldTerrain.release();
    editorApp.sceneManager->clearScene();
    Ogre::SceneNode* holder = editorApp.sceneManager->getRootSceneNode()->createChildSceneNode();
    holder->attachObject(editorApp.camera);
}

void BM_BuildScene(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    editorApp.sceneDimensions = FieldDimensions{};
    // One number sets both sides of the grid: 150 gives 150 by 150 cells.
    if (state.range(0) > 0) // else the default field, a grid of 16 by 30
        editorApp.sceneDimensions.gridWidth = editorApp.sceneDimensions.gridLength =
            static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        // Clearing is left out of the measure. Without it each pass would build on top of the
        // scene of the pass before.
        state.PauseTiming();
        clearForBuild(editorApp);
        state.ResumeTiming();
        editorApp.buildScene();
    }
    // A side of n cells takes n + 1 lines, hence the 2: 16 by 30 cells give 48 lines, 150 by 150
    // give 302.
    state.counters["lines"] =
        double(editorApp.sceneDimensions.gridWidth + editorApp.sceneDimensions.gridLength + 2);
    editorApp.sceneDimensions = FieldDimensions{};
}
BENCHMARK(BM_BuildScene)->Arg(0)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_BunkerNodeAt(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    // The grid never grows wider than 240: 30 and 1,000 bunkers stand 4 apart, 10,000 stand 2.4
    // apart in rows of 100. The larger counts are therefore denser as well as more numerous.
    engine.placeBunkers(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(editorApp.bunkerNodeAt(0.5f, 0.5f));
}
BENCHMARK(BM_BunkerNodeAt)->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Uses the same bunkers and counts as BM_BunkerNodeAt, so the two kinds of query can be compared
// at each size.
void BM_GroundPointAt(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    engine.placeBunkers(static_cast<int>(state.range(0)));
    Ogre::Vector3 point;
    for (auto _ : state)
        benchmark::DoNotOptimize(editorApp.groundPointAt({0.4f, 0.6f}));
}
BENCHMARK(BM_GroundPointAt)->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LoadDefaultKit(benchmark::State& state) {
    BenchEngine engine;
    for (auto _ : state)
        engine.kits.add(BenchEngine::defaultKit()); // loaded again in its place
}
BENCHMARK(BM_LoadDefaultKit)->Unit(benchmark::kMillisecond);

void BM_ScanTwentyKits(benchmark::State& state) {
    BenchEngine engine;
    const auto folder = engine.home / "fieldkits";
    std::filesystem::create_directory(folder);
    // Twenty copies of one kit under different names, so each has its own path on the shelf. The
    // folder lies in the engine's home and goes with it.
    for (int i = 0; i < 20; ++i)
        std::filesystem::copy_file(BenchEngine::defaultKit(),
                                   folder / ("kit" + std::to_string(i) + ".tvk"));
    for (auto _ : state) {
        // New lists for each pass, so paths found earlier are not added a second time. Scanning
        // the folder and loading what was found are timed together.
        std::vector<std::string> found, messages;
        scanKitFolder(folder.string(), found, messages);
        for (const std::string& path : found)
            engine.kits.add(path);
    }
}
BENCHMARK(BM_ScanTwentyKits)->Unit(benchmark::kMillisecond);

// Paints the palette into an image, as the window would on screen.
class ImageSurface : public PaletteSurface {
public:
    // The column is handed this surface while it is still being constructed. Members are set up in
    // the order they are declared, so image and painter must stay declared above column.
    explicit ImageSurface(KitShelf& kits)
        : image(152, 900, QImage::Format_RGB32), column(*this, kits) {}
    // The painter lives only as long as this call. The pointer is set for column.paint() and
    // cleared before the painter is destroyed, so activePainter() is null at any other time.
    void repaint() override {
        QPainter active(&image);
        painter = &active;
        column.paint();
        painter = nullptr;
    }
    QPainter* activePainter() override { return painter; }
    int visibleHeight() const override { return image.height(); }
    // There is no scroll bar to move: what the column sets is dropped, and the track position
    // stays at 0.
    void setScrollInfo(int, int, int, int) override {}
    void setScrollPosition(int) override {}
    int scrollTrackPosition() override { return 0; }
    QImage image;
    QPainter* painter = nullptr;
    PaletteColumn column;
};

void BM_PaintPaletteOfHundredItems(benchmark::State& state) {
    BenchEngine engine;
    // A kit of 100 items sharing one thumbnail.
    QImage thumbnail(128, 128, QImage::Format_RGB888);
    thumbnail.fill(Qt::darkYellow);
    // The thumbnail is encoded in memory, since writeZip takes the contents of its entries as
    // strings.
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    thumbnail.save(&buffer, "BMP");
    std::string info;
    // All hundred entries name the same parts, so the archive needs only one bitmap and one
    // material.
    for (int i = 0; i < 100; ++i)
        info += "<Item,item.bmp,Can.mesh,item.material>";
    const std::string kit = (engine.home / "hundred.tvk").string();
    writeZip(kit, {{"info.txt", info},
                   {"item.bmp", bitmap.toStdString()},
                   {"item.material", "material Bench/Item\n{\n}\n"}});
    // The default kit must go first: the new kit then becomes kit 0, the one whose items are
    // counted below.
    engine.kits.clear();
    engine.kits.add(kit);
    ImageSurface surface(engine.kits);
    surface.column.updateScrollBar();
    for (auto _ : state)
        surface.column.paint();
    state.counters["items"] = double(engine.kits.kit(0).items.size());
}
BENCHMARK(BM_PaintPaletteOfHundredItems)->Unit(benchmark::kMicrosecond);

// Times the whole of saveAs, the way the editor writes a layout. BM_PlainWriteOfTheSameBytes is
// the figure to hold it against.
void BM_WriteLayout(benchmark::State& state) {
    BenchEngine engine;
    engine.placeBunkers(static_cast<int>(state.range(0)));
    const std::string path = (engine.home / "layout.field").string();
    for (auto _ : state)
        engine.files.saveAs(path);
    state.counters["bunkers"] = double(state.range(0));
}
BENCHMARK(BM_WriteLayout)->Arg(65535)->Unit(benchmark::kMillisecond);

void BM_PlainWriteOfTheSameBytes(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    engine.placeBunkers(static_cast<int>(state.range(0)));
    std::string error;
    // Encoded before the loop, so only opening, writing and closing the file are timed. Mode "wb"
    // empties the file on each pass, so it does not grow.
    const std::string bytes =
        encodeField(editorApp.sceneDimensions, editorApp.document.layout().bunkers(), error);
    const std::string path = (engine.home / "plain.field").string();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}
BENCHMARK(BM_PlainWriteOfTheSameBytes)->Arg(65535)->Unit(benchmark::kMillisecond);

// The same bunker repeated at one spot: the count alone sets the size of the work. No kit or
// engine is needed to make it.
std::string layoutOf(int count) {
    std::vector<Bunker> bunkers(static_cast<std::size_t>(count),
                                Bunker{0, "Can.mesh", {1250, 0, 1250}, {}});
    std::string error;
    return encodeField(FieldDimensions{}, bunkers, error);
}

void BM_ParseLayout(benchmark::State& state) {
    const std::string bytes = layoutOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeField(bytes, FieldDimensions{}));
    // Turns the time into bunkers per second, which lets runs of different counts be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseLayout)->Arg(65535)->Unit(benchmark::kMillisecond);

// A layout of the default kit's bunkers spread over a 150 x 120 field, written
// in the unit with that index (0 yards, 2 feet: the stored feet are converted
// on reading).
std::string spreadLayoutIn(const FieldKit& kit, int count, int unitIndex) {
    // unitIndex is not checked, so it must be a valid index into the table of units. Only the
    // scale differs between units; the numbers of the field stay the same.
    FieldDimensions dimensions{120, 150, 120, 150, fieldUnitsBegin()[unitIndex].scale};
    std::vector<Bunker> bunkers = gridOfBunkers(kit, count);
    // Shifts x by 0 to 2.22 in a cycle of seven, which breaks the even steps of the grid. Bunker
    // 10 has remainder 3 and moves by 1.11.
    for (std::size_t i = 0; i < bunkers.size(); ++i)
        bunkers[i].position.x += static_cast<float>(i % 7) * 0.37f;
    std::string error;
    return encodeField(dimensions, bunkers, error);
}

void BM_ParseLayoutIn(benchmark::State& state) {
    // The engine serves only to supply the kit's model names; decoding itself does not use it.
    BenchEngine engine;
    const std::string bytes =
        spreadLayoutIn(engine.fieldKit(), 10000, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeField(bytes, FieldDimensions{}));
    state.SetLabel(fieldUnitsBegin()[state.range(0)].name);
}
BENCHMARK(BM_ParseLayoutIn)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// File > Open of a 10,000-bunker layout, in yards and in feet.
void BM_OpenLayoutIn(benchmark::State& state) {
    BenchEngine engine;
    const std::string path = (engine.home / "open.field").string();
    std::string error;
    replaceFileContents(
        path, spreadLayoutIn(engine.fieldKit(), 10000, static_cast<int>(state.range(0))), error);
    for (auto _ : state) {
        // Going back to a new field is not timed, so each open starts from the same state and
        // bears only its own cost.
        state.PauseTiming();
        newField(engine.parts, FieldDimensions{});
        state.ResumeTiming();
        engine.open(path);
    }
    state.SetLabel(fieldUnitsBegin()[state.range(0)].name);
}
BENCHMARK(BM_OpenLayoutIn)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CreateBunkersOfLayout(benchmark::State& state) {
    const std::string bytes = layoutOf(static_cast<int>(state.range(0)));
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    for (auto _ : state) {
        state.PauseTiming();
        editorApp.document.replace(Layout{}); // an empty scene, built anew
        state.ResumeTiming();
        // Held by value, because the result of readBytes is a temporary that ends with this
        // statement. Decoding falls inside the timed part, so the figure covers reading the bytes
        // as well as creating the bunkers.
        const Layout layout = *engine.files.readBytes(bytes).layout;
        editorApp.document.addBunkers("Place", layout.bunkers(), false);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateBunkersOfLayout)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Mirror Field of a layout with every bunker on one half, and its undo: the
// undo must cost no more than about twice the mirror.
std::vector<Bunker> oneHalf(const FieldKit& kit, int count) {
    std::vector<Bunker> bunkers = gridOfBunkers(kit, count);
    // The grid reaches at most 120 to either side of 1250, so a shift of 200 takes every bunker
    // past the middle. With 5,000 bunkers x runs from 1330 to about 1567.
    for (Bunker& bunker : bunkers)
        bunker.position.x += 200;
    return bunkers;
}

void BM_MirrorField(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    editorApp.document.addBunkers(
        "Place", oneHalf(engine.fieldKit(), static_cast<int>(state.range(0))), false);
    for (auto _ : state) {
        mirrorField(editorApp.document);
        // The undo, untimed, brings back the one-sided layout. Without it the next pass would
        // mirror a field that was already mirrored.
        state.PauseTiming();
        editorApp.document.undoStack().undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MirrorField)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_UndoMirrorField(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    editorApp.document.addBunkers(
        "Place", oneHalf(engine.fieldKit(), static_cast<int>(state.range(0))), false);
    for (auto _ : state) {
        // The reverse of BM_MirrorField: the mirror is the untimed part, and each timed undo has
        // exactly one mirror to take back.
        state.PauseTiming();
        mirrorField(editorApp.document);
        state.ResumeTiming();
        editorApp.document.undoStack().undo();
    }
}
BENCHMARK(BM_UndoMirrorField)->Arg(5000)->Unit(benchmark::kMillisecond);

// Bunkers spread over the whole field in rows, as a layout stands.
std::vector<Bunker> bunkersOverTheField(const SceneView& editorApp, const FieldKit& kit,
                                        int count) {
    const FieldDimensions& d = editorApp.document.layout().dimensions;
    const float length = static_cast<float>(d.fieldLength) * 6,
                width = static_cast<float>(d.fieldWidth) * 6;
    // Picks the columns so that the cells come out about square, then rounds the rows up so that
    // all bunkers fit. On a field half again as long as wide, 60 bunkers give 10 columns and 6
    // rows. The count must be at least 1, since rows divides by columns.
    const int columns = static_cast<int>(std::ceil(std::sqrt(count * length / width)));
    const int rows = (count + columns - 1) / columns;
    std::vector<Bunker> bunkers;
    for (int i = 0; i < count; ++i) {
        // The added half puts each bunker in the middle of its cell, never on the edge of the
        // field. With 10 columns the first stands a twentieth of the length in.
        const float x =
            1250 - length / 2 +
            length * (static_cast<float>(i % columns) + 0.5f) / static_cast<float>(columns);
        const float z = 1250 - width / 2 +
                        width * (static_cast<float>(i / columns) + 0.5f) / static_cast<float>(rows);
        bunkers.push_back({0,
                           kit.item(i % kit.itemCount())->modelName,
                           {x, 0, z},
                           yawRotation(0.7f * static_cast<float>(i))});
    }
    return bunkers;
}

// One step of dragging the seen-from point: the seen ground computed and its
// shade rebuilt (the bunkers' solids and outlines were derived once, before).
void BM_SeenGroundStep(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    // Declared after the engine so that it is destroyed before it. The triangle source keeps a
    // reference to it, which is why the source is taken away again at the end.
    EngineSolids models(Ogre::RGN_DEFAULT);
    engine.parts.edits.lanes.setTriangleSource([&](const std::string& mesh) { return models.triangles(mesh); });
    engine.parts.edits.lanes.setStance(Stance::Prone); // every bunker blocks
    editorApp.document.addBunkers(
        "Place", bunkersOverTheField(editorApp, engine.fieldKit(), static_cast<int>(state.range(0))), false);
    // Shown once before timing, so that the first timed step does not carry the cost of deriving
    // the solids and outlines.
    engine.parts.edits.lanes.showSeenFrom({1250, 0, 1250});
    float step = 0;
    for (auto _ : state) {
        // Moves the point on every pass: step climbs by 0.37 to about 30.3, then starts again at
        // 0. So x stays between 1220 and about 1250.3, and z between 1240 and about 1255.2.
        step = step > 30 ? 0 : step + 0.37f;
        engine.parts.edits.lanes.showSeenFrom({1220 + step, 0, 1240 + step / 2});
    }
    engine.parts.edits.lanes.hideSeenGround();
    engine.parts.edits.lanes.setTriangleSource(nullptr);
}
BENCHMARK(BM_SeenGroundStep)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One step of moving a bunker while three lanes are kept: the solids derived
// again and the lanes traced and drawn.
void BM_LanesAfterAMove(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    EngineSolids models(Ogre::RGN_DEFAULT);
    engine.parts.edits.lanes.setTriangleSource([&](const std::string& mesh) { return models.triangles(mesh); });
    editorApp.document.addBunkers(
        "Place", bunkersOverTheField(editorApp, engine.fieldKit(), static_cast<int>(state.range(0))), false);
    // Three parallel lanes, each 160 long in x and 30 apart in z.
    for (float z : {1220.0f, 1250.0f, 1280.0f})
        editorApp.document.addLane(Lane{0, {1170, 0, z}, {1330, 0, z}, Stance::Kneeling});
    // gridless bunkers are created with id 0, so the id to move is read back from the document
    // after they were added.
    const BunkerId moved = editorApp.document.layout().bunkers().front().id;
    float step = 0;
    for (auto _ : state) {
        step = step > 30 ? 0 : step + 0.37f;
        // The bunker slides along z 1230, between the first two lanes, with x from 1170 to about
        // 1200.3. The command is timed together with the refresh that follows it.
        editorApp.document.setPoses("Move", {moved}, {{{1170 + step, 0, 1230}, {}}}, 1);
        engine.parts.edits.lanes.refresh();
    }
    // Must come before models goes out of scope, as the source refers to it.
    engine.parts.edits.lanes.setTriangleSource(nullptr);
}
BENCHMARK(BM_LanesAfterAMove)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Nothing is paused here, unlike in BM_BuildScene, so everything rebuildScene does with the
// bunkers in place is counted.
void BM_RebuildScene(benchmark::State& state) {
    BenchEngine engine;
    SceneView& editorApp = engine.editorApp;
    engine.placeBunkers(static_cast<int>(state.range(0)));
    for (auto _ : state)
        editorApp.rebuildScene();
}
BENCHMARK(BM_RebuildScene)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
