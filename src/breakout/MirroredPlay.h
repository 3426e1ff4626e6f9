#pragma once

#include "model/Layout.h"
#include "model/Play.h"

#include <vector>

// The play as the other side would run it: every player reflected across the
// 50 with their waypoints, of the other team, their numbers, ids, stances and
// speeds kept; each cover bunker becomes the bunker standing where its mirror
// would (within the symmetry check's tolerance), else the run ends at its last
// waypoint.
std::vector<Player> mirroredPlay(const std::vector<Player>& players, const Layout& layout);
