#pragma once

#include "model/Play.h"
#include "model/StoredUnits.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cstddef>
#include <string>
#include <vector>

// The players of a layout's companion file, their covers by bunker number
// (from 1, in the layout's order, as labels are): each with its team, number,
// start and waypoints (x and z as lanes' ends are kept), stance and speed.
QJsonArray playersArray(const std::vector<Player>& players, const StoredConvention& convention);

// The players a file keeps, numbered from 1; none when it keeps none. An entry
// out of its bounds (a number past the team's largest, a speed outside
// `playLimits`, too many waypoints, a cover past the last of `bunkerCount`
// bunkers) refuses them all with the reason naming it.
bool playersFrom(const QJsonValue& value, const StoredConvention& convention,
                 std::size_t bunkerCount, std::vector<Player>& players, std::string& error);

namespace playsFormat {
// Two sides of the largest team.
constexpr std::size_t mostPlayers = 2 * 10;
} // namespace playsFormat
