#pragma once

#include "lanes/LineOfSight.h"
#include "model/Layout.h"
#include "model/Play.h"

#include <optional>
#include <string>
#include <vector>

// A player's run on the ground: from the start through the waypoints to the
// point behind its bunker on the side away from the opponents' back line,
// at the player's speed, sliding over the last metres at falling speed.
struct RunPath {
    std::vector<Vec3> points; // ground points in the scene, the start first
    double lengthMeters = 0;
    double arrivalSeconds = 0; // 0 for a player who stays
    std::optional<BunkerId> cover = {};
};

namespace runLimits {
constexpr double slideMeters = 2.0;
} // namespace runLimits

// Scene lengths in a meter, whatever the layout's unit.
double scenePerMeter();

// Seconds a run of this length takes at this speed, the slide included (a run
// shorter than the slide slides all the way); infinite at no speed.
double arrivalSecondsOf(double lengthMeters, double speedMetersPerSecond);

// Where a runner of `team` ends behind this bunker: on its cover side.
Vec3 coverPointOf(const SolidBunker& bunker, Team team);

// The player's run among these solids; the cover point from the player's bunker
// when it is among them, else the run ends at its last waypoint.
RunPath runPathOf(const Player& player, const std::vector<SolidBunker>& solids);

// Where the runner is `seconds` after the horn (at the start before, at the
// end after it arrives).
Vec3 positionAt(const RunPath& run, const Player& player, double seconds);

// "6.2 s to Snake 1" (the bunker's label, else its code), or "stays at the start".
std::string runText(const RunPath& run, const std::string& coverName);
