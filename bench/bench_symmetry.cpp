// The symmetry check of a crowded mirrored layout: a grid of cells, not all pairs.

#include "model/FieldCoordinates.h"
#include "model/Mirror.h"
#include "model/Symmetry.h"
#include "model/Units.h"

#include <benchmark/benchmark.h>

namespace {

// Half the bunkers on a field of a thousand feet, three models, and their mirror copies.
void BM_SymmetryOfAMirroredLayout(benchmark::State& state) {
    Layout layout;
    layout.dimensions = {1000, 1000, 1000, 1000, feet().scale, 0};
    const char* models[] = {"Can.mesh", "Dorito.mesh", "Brick.mesh"};
    const int count = static_cast<int>(state.range(0)) / 2;
    std::vector<BunkerId> half;
    for (int i = 0; i < count; ++i)
        half.push_back(layout.place(
            models[i % 3],
            {scenePointOf({-2.0 - (i % 100) * 4.0, -400.0 + (i / 100) * 4.0}, layout.dimensions),
             yawRotation(0.1f * static_cast<float>(i))}));
    for (const Bunker& copy : mirrorCopies(layout, half))
        layout.place(copy.mesh, poseOf(copy));
    const SymmetryTolerance tolerance = symmetryToleranceFor(layout.dimensions);
    for (auto _ : state)
        benchmark::DoNotOptimize(checkSymmetry(layout, SymmetryKind::AcrossFifty, tolerance));
}
BENCHMARK(BM_SymmetryOfAMirroredLayout)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
