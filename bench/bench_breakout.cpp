// A 5-a-side breakout among the default kit's true solids: every exposure of
// ten runs to every opponent, as the editor recomputes them after a change.

#include "BenchKit.h"
#include "breakout/Exposure.h"
#include "engine/HeadlessKits.h"
#include "lanes/LaneSight.h"
#include "model/FieldSpace.h"
#include "shapes/EngineSolids.h"

#include <OgreResourceGroupManager.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

// A tournament field, 45 m by 30 m, in scene lengths.
constexpr double halfLengthMeters = 22.5, halfWidthMeters = 15;

Vec3 at(double along, double across) {
    return {static_cast<float>(fieldSpace::centreX + along * scenePerMeter()), 0,
            static_cast<float>(fieldSpace::centreZ + across * scenePerMeter())};
}

// The same scatter on every run and every machine.
class Scatter {
public:
    double next(double lo, double hi) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return lo + (hi - lo) * static_cast<double>(state_ >> 40) / double(1u << 24);
    }

private:
    std::uint64_t state_ = 12345;
};

struct Breakout {
    std::vector<SolidBunker> solids;
    std::vector<Player> players;
};

// `count` of the kit's models, half scattered over the home half and mirrored
// onto the other, turned every which way; each player runs through one
// waypoint to a bunker of their half, in order.
Breakout breakoutAmong(int count) {
    static const std::unique_ptr<HeadlessKits> kits = std::make_unique<HeadlessKits>(
        std::filesystem::path(benchKitPath()).parent_path().string());
    static EngineSolids models(HeadlessKits::group());
    const Ogre::StringVectorPtr meshes =
        Ogre::ResourceGroupManager::getSingleton().findResourceNames(HeadlessKits::group(),
                                                                     "*.mesh");
    Layout layout;
    Scatter scatter;
    for (int i = 0; i < count / 2; ++i) {
        const std::string& mesh = (*meshes)[static_cast<std::size_t>(i) % meshes->size()];
        const double along = scatter.next(-halfLengthMeters + 3, -0.5);
        const double across = scatter.next(-halfWidthMeters + 1, halfWidthMeters - 1);
        const float heading = static_cast<float>(scatter.next(0, 6.2831853));
        layout.place(mesh, {at(along, across), yawRotation(heading)});
        layout.place(mesh, {at(-along, across), yawRotation(-heading)});
    }
    Breakout breakout;
    breakout.solids =
        solidsOf(layout, [](const std::string& mesh) { return models.triangles(mesh); });
    for (int i = 0; i < 10; ++i) {
        Player player;
        player.id = static_cast<PlayerId>(i + 1);
        player.team = i < 5 ? Team::Home : Team::Away;
        player.number = i % 5 + 1;
        const double side = player.team == Team::Home ? -1 : 1;
        const double across = -10 + 5 * (i % 5);
        player.start = at(side * halfLengthMeters, across);
        // The bunkers alternate halves: home's are the even ones.
        const Bunker& cover =
            layout.bunkers()[static_cast<std::size_t>(2 * (i % 5) + (i < 5 ? 0 : 1))];
        player.waypoints = {at(
            side * 15, (across + (cover.position.z - fieldSpace::centreZ) / scenePerMeter()) / 2)};
        player.cover = cover.id;
        breakout.players.push_back(player);
    }
    return breakout;
}

void BM_ExposuresOfABreakout(benchmark::State& state) {
    const Breakout breakout = breakoutAmong(static_cast<int>(state.range(0)));
    std::size_t windows = 0;
    for (auto _ : state) {
        const std::vector<Exposure> exposures = exposuresOf(breakout.players, breakout.solids);
        windows = exposures.size();
        benchmark::DoNotOptimize(exposures.data());
    }
    state.counters["windows"] = static_cast<double>(windows);
    std::size_t triangles = 0;
    for (const SolidBunker& solid : breakout.solids)
        triangles += solid.triangles.size();
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_ExposuresOfABreakout)->Arg(60)->Arg(250)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
