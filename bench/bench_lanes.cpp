// Lanes on a crowded field: the ground seen from a point as the eye follows a drag, and lanes
// traced across the field.

#include "lanes/LineOfSight.h"
#include "lanes/Visibility.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

// A field 900 by 600 about the scene's field centre.
const GroundRect field{800, 950, 1700, 1550};
constexpr float eyeHeight = 1.5f;
constexpr float bunkerRadius = 6; // octagons about 12 wide
constexpr float twoPi = 6.2831853f;

// The same scatter on every run and every machine.
class Scatter {
public:
    float next(float lo, float hi) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1u << 24);
    }

private:
    std::uint64_t state_ = 12345;
};

struct Spot {
    float x, z, height;
};

// Two in three bunkers stand above the eye.
std::vector<Spot> scatteredSpots(int count) {
    Scatter scatter;
    std::vector<Spot> spots;
    for (int i = 0; i < count; ++i) {
        const float x = scatter.next(field.minX, field.maxX);
        const float z = scatter.next(field.minZ, field.maxZ);
        spots.push_back({x, z, i % 3 == 2 ? 1.0f : scatter.next(2, 4)});
    }
    return spots;
}

std::vector<SightBlock> octagons(const std::vector<Spot>& spots) {
    std::vector<SightBlock> blocks;
    for (const Spot& s : spots) {
        SightBlock block{{}, s.height};
        for (int k = 0; k < 8; ++k) {
            const float a = twoPi * (k + 0.5f) / 8;
            block.outline.push_back(
                {s.x + bunkerRadius * std::cos(a), 0, s.z + bunkerRadius * std::sin(a)});
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// A 16-sided drum in two bands with both caps: 96 triangles.
std::vector<Triangle> drumModel(float height) {
    constexpr int sides = 16, bands = 2;
    const auto rim = [&](int k, int band) {
        const float a = twoPi * k / sides;
        return Vec3{bunkerRadius * std::cos(a), height * band / bands, bunkerRadius * std::sin(a)};
    };
    std::vector<Triangle> triangles;
    for (int k = 0; k < sides; ++k) {
        for (int b = 0; b < bands; ++b) {
            triangles.push_back({rim(k, b), rim(k + 1, b), rim(k + 1, b + 1)});
            triangles.push_back({rim(k, b), rim(k + 1, b + 1), rim(k, b + 1)});
        }
        triangles.push_back({{0, height, 0}, rim(k + 1, bands), rim(k, bands)});
        triangles.push_back({{0, 0, 0}, rim(k, 0), rim(k + 1, 0)});
    }
    return triangles;
}

// Eyes along a drag from one back line to the other.
Vec3 eyeAt(int step) {
    const float f = static_cast<float>(step % 64) / 64;
    return {field.minX + 20 + f * (field.maxX - field.minX - 40), 0, field.minZ + 150 + f * 300};
}

void BM_VisibleGround(benchmark::State& state) {
    const std::vector<SightBlock> blocks =
        octagons(scatteredSpots(static_cast<int>(state.range(0))));
    int step = 0;
    std::size_t corners = 0;
    for (auto _ : state) {
        const std::vector<Vec3> seen = visibleGround(eyeAt(step++), eyeHeight, blocks, field);
        corners += seen.size();
        benchmark::DoNotOptimize(seen.data());
    }
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(step);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_VisibleGround)
    ->Arg(60)
    ->Arg(250)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

// Lanes from one back line to the other at eye height, among 60 drums.
void BM_TraceLane(benchmark::State& state) {
    std::vector<SolidBunker> bunkers;
    BunkerId id = 0;
    for (const Spot& s : scatteredSpots(60))
        bunkers.push_back(
            solidBunker(id++, placedTriangles(drumModel(s.height), {{s.x, 0, s.z}, {}})));
    int step = 0, blocked = 0;
    for (auto _ : state) {
        const float f = static_cast<float>(step++ % 64) / 64;
        const LaneTrace trace = traceLane({field.minX, eyeHeight, field.minZ + f * 600},
                                          {field.maxX, eyeHeight, field.maxZ - f * 600}, bunkers);
        blocked += trace.blocked;
        benchmark::DoNotOptimize(trace);
    }
    state.counters["blocked"] = static_cast<double>(blocked) / static_cast<double>(step);
}
BENCHMARK(BM_TraceLane)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
