/*
 * Labels a player with a team letter and an unpadded number.
 */
#include "model/Play.h"

std::string playerName(const Player& player) {
    return (player.team == Team::Home ? "H" : "A") + std::to_string(player.number);
}
