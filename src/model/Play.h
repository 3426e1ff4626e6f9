#pragma once

#include "model/Geometry.h"
#include "model/Lane.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using PlayerId = std::uint32_t;
using BunkerId = std::uint32_t;

// The team that starts at the left back line (home) and the one at the right (away).
enum class Team : std::uint8_t { Home, Away };

// One player of a play: where they start, how they shoot, how fast they run,
// and the run off the horn (the ground points it passes, then the bunker it
// ends behind). No waypoints and no bunker: the player stays at the start and shoots.
struct Player {
    PlayerId id = 0;
    Team team = Team::Home;
    int number = 1; // within the team, from 1: "H1", "A3"
    Vec3 start;     // on the ground, in the scene
    Stance stance = Stance::Standing;
    double speedMetersPerSecond = 6.5;
    std::vector<Vec3> waypoints = {};
    std::optional<BunkerId> cover = {};
};

inline bool operator==(const Player& a, const Player& b) {
    return a.id == b.id && a.team == b.team && a.number == b.number && a.start == b.start &&
           a.stance == b.stance && a.speedMetersPerSecond == b.speedMetersPerSecond &&
           a.waypoints == b.waypoints && a.cover == b.cover;
}

// "H1", "A3".
std::string playerName(const Player& player);

namespace playLimits {
// Players a side may field: the choices offered, and the default.
constexpr int teamSizes[] = {3, 5, 7, 10};
constexpr int defaultTeamSize = 5;
// A running speed outside these (m/s) is refused with a message, not clamped.
constexpr double slowestRun = 0.5;
constexpr double fastestRun = 12.0;
// Waypoints one run may have; a file or a gesture with more is refused.
constexpr std::size_t mostWaypoints = 200;
// The timeline runs from 0 to this many seconds.
constexpr double timelineSeconds = 10.0;
} // namespace playLimits
