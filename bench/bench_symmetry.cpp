// The symmetry check of a crowded mirrored layout: a grid of cells, not all pairs.

#include "model/FieldCoordinates.h"
#include "model/Mirror.h"
#include "model/ModelTurn.h"
#include "model/Symmetry.h"
#include "model/Units.h"

#include <benchmark/benchmark.h>

#include <cmath>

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

// A model's own turn, read from a round imported model of `bands` by `2 * bands`
// quads, whose every turn must be tried on every corner.
void BM_OwnTurnOfARoundModel(benchmark::State& state) {
    const int bands = static_cast<int>(state.range(0));
    const auto at = [&](int band, int segment) {
        const float polar = 3.14159265f * static_cast<float>(band) / static_cast<float>(bands);
        const float around =
            6.2831853f * static_cast<float>(segment) / static_cast<float>(2 * bands);
        return Vec3{5 * std::sin(polar) * std::cos(around), 5 + 5 * std::cos(polar),
                    5 * std::sin(polar) * std::sin(around)};
    };
    std::vector<std::array<Vec3, 3>> triangles;
    for (int b = 0; b < bands; ++b)
        for (int s = 0; s < 2 * bands; ++s) {
            triangles.push_back({at(b, s), at(b + 1, s), at(b + 1, s + 1)});
            triangles.push_back({at(b, s), at(b + 1, s + 1), at(b, s + 1)});
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(modelTurnOf(triangles));
    state.counters["triangles"] = static_cast<double>(triangles.size());
}
BENCHMARK(BM_OwnTurnOfARoundModel)->Arg(16)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
