/*
 * Builds the opposing side's version of a play by reflecting each player's points across the fifty
 * and swapping the team. Points map directly, but a cover is an id, so it has to be looked up
 * again among the layout's bunkers.
 */
#include "breakout/MirroredPlay.h"

#include "model/FieldCoordinates.h"
#include "model/Mirror.h"
#include "model/Symmetry.h"

#include <cmath>
#include <optional>

namespace {

// The bunker nearest the mirror of `cover`, when one stands within the tolerance.
std::optional<BunkerId> mirroredCover(BunkerId cover, const Layout& layout) {
    const Bunker* bunker = layout.find(cover);
    if (!bunker)
        return std::nullopt;
    const Vec3 image = mirroredAcrossFifty(bunker->position);
    const double tolerance = symmetryToleranceFor(layout.dimensions).distance;
    std::optional<BunkerId> nearest;
    double nearestDistance = tolerance;
    // The limit shrinks to the best distance so far, so one pass finds the nearest. A bunker
    // exactly at the tolerance still counts, and of two at equal distance the later in the list
    // wins.
    for (const Bunker& other : layout.bunkers()) {
        const double distance = groundDistance(image, other.position, layout.dimensions);
        if (distance <= nearestDistance) {
            nearest = other.id;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace

std::vector<Player> mirroredPlay(const std::vector<Player>& players, const Layout& layout) {
    std::vector<Player> mirroredPlayers;
    mirroredPlayers.reserve(players.size());
    for (const Player& player : players) {
        Player copy = player;
        copy.team = player.team == Team::Home ? Team::Away : Team::Home;
        copy.start = mirroredAcrossFifty(player.start);
        for (Vec3& waypoint : copy.waypoints)
            waypoint = mirroredAcrossFifty(waypoint);
        copy.cover = player.cover ? mirroredCover(*player.cover, layout) : std::nullopt;
        mirroredPlayers.push_back(std::move(copy));
    }
    return mirroredPlayers;
}
