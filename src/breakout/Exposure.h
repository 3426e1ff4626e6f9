#pragma once

#include "breakout/BallFlight.h"
#include "breakout/RunPath.h"
#include "lanes/LineOfSight.h"
#include "model/Play.h"

#include <string>
#include <vector>

// A stretch of a run where the runner is in an opponent's sight and a ball
// that opponent fired from the horn on can reach them there.
struct Exposure {
    PlayerId runner = 0;
    PlayerId shooter = 0;
    double fromSeconds = 0;
    double toSeconds = 0;
};

// Every exposure of every runner to every opponent, in the players' order then
// by time; the shooter's eye at their stance's height where they stand then
// (at the start, or at the end of their own run once there), the runner's body
// as points at knee, hip and head height, sight through the bunkers' solids.
std::vector<Exposure> exposuresOf(const std::vector<Player>& players,
                                  const std::vector<SolidBunker>& solids,
                                  const BallParameters& ball = paintball());

// "exposed to A3 from 0.9 s to 1.7 s".
std::string exposureText(const Exposure& exposure, const std::string& shooterName);
