// True footprints: the union of an imported model's many triangles, and the
// warnings of a field crowded with bunkers.

#include "model/FootprintChecks.h"
#include "model/GroundShape.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>

namespace {

constexpr float twoPi = 6.2831853f;

// A closed sphere of `bands` by `2 * bands` quads, two triangles each: every
// face from above lies over one from below, as in any closed mesh.
std::vector<std::array<Vec3, 3>> sphere(int bands, float radius) {
    const auto at = [&](int band, int segment) {
        const float polar = twoPi / 2 * static_cast<float>(band) / static_cast<float>(bands);
        const float around = twoPi * static_cast<float>(segment) / static_cast<float>(2 * bands);
        return Vec3{radius * std::sin(polar) * std::cos(around), radius * std::cos(polar),
                    radius * std::sin(polar) * std::sin(around)};
    };
    std::vector<std::array<Vec3, 3>> triangles;
    for (int b = 0; b < bands; ++b)
        for (int s = 0; s < 2 * bands; ++s) {
            triangles.push_back({at(b, s), at(b + 1, s), at(b + 1, s + 1)});
            triangles.push_back({at(b, s), at(b + 1, s + 1), at(b, s + 1)});
        }
    return triangles;
}

void BM_GroundOfImportedModel(benchmark::State& state) {
    const auto triangles = sphere(static_cast<int>(state.range(0)), 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(groundOfTriangles(triangles));
    state.counters["triangles"] = static_cast<double>(triangles.size());
}
BENCHMARK(BM_GroundOfImportedModel)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Round bunkers two scene lengths apart in rows, each row touching the next.
void BM_WarningsOfACrowdedField(benchmark::State& state) {
    const std::map<std::string, GroundShape> grounds{
        {"round.mesh", groundOfTriangles(sphere(16, 3))}};
    Layout layout;
    layout.dimensions.fieldLength = 200;
    layout.dimensions.fieldWidth = 200;
    const int count = static_cast<int>(state.range(0));
    const int perRow = static_cast<int>(std::sqrt(count));
    for (int i = 0; i < count; ++i)
        layout.place("round.mesh", {{600 + 8.0f * static_cast<float>(i % perRow), 0,
                                     600 + 6.0f * static_cast<float>(i / perRow)},
                                    {}});
    const GroundSource groundOf = [&](const std::string& mesh) { return &grounds.at(mesh); };
    for (auto _ : state)
        benchmark::DoNotOptimize(findWarnings(layout, groundOf));
}
BENCHMARK(BM_WarningsOfACrowdedField)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// Cans a foot apart, 100 a row: each stands on the ground of eighty others.
void BM_WarningsOfCansOnTopOfEachOther(benchmark::State& state) {
    const std::map<std::string, GroundShape> grounds{
        {"can.mesh", groundOfTriangles(sphere(8, 4.2f))}};
    Layout layout;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        layout.place("can.mesh", {{1150 + 2.0f * static_cast<float>(i % 100), 0,
                                   1150 + 2.0f * static_cast<float>(i / 100)},
                                  {}});
    const GroundSource groundOf = [&](const std::string& mesh) { return &grounds.at(mesh); };
    for (auto _ : state)
        benchmark::DoNotOptimize(findWarnings(layout, groundOf));
}
BENCHMARK(BM_WarningsOfCansOnTopOfEachOther)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
