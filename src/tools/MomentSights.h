#pragma once

#include "breakout/Exposure.h"
#include "lanes/LineOfSight.h"
#include "tools/PlayStudy.h"

#include <vector>

// A line of sight between two opponents at one moment, eye to eye.
struct SightLine {
    PlayerId home = 0;
    PlayerId away = 0;
    Vec3 homeEye;
    Vec3 awayEye;
    // One of them is in an exposed stretch of their run to the other then: a
    // ball fired from the horn on could reach them.
    bool ballReaches = false;
};

// Every pair of opponents whose eyes see each other past the bunkers at that
// moment, home players first in the players' order.
std::vector<SightLine> sightLinesAt(const std::vector<PlayerAt>& players,
                                    const std::vector<Exposure>& exposures,
                                    const std::vector<SolidBunker>& solids, double seconds);
