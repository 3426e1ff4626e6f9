/*
 * Turns each edit of the play into a new list of players and hands it to the document in a single
 * named `setPlayers` call. Edits that start from the kept players work on a copy, so the document
 * changes only at that call. Deleting and mirroring may find nothing to act on; they then return
 * false before reaching it.
 */
#include "tools/PlayEditing.h"

#include "breakout/MirroredPlay.h"
#include "breakout/RunPath.h"
#include "model/FieldCoordinates.h"

#include <algorithm>
#include <optional>

namespace {

// The start box: how far inside the back line the players stand, in meters.
constexpr double startInsetMeters = 1.5;

// Cover counts by itself, since a run straight to a bunker has no waypoints.
bool keepsRun(const Player& player) {
    return !player.waypoints.empty() || player.cover;
}

} // namespace

std::vector<Player> startingPlayers(const FieldDimensions& dimensions, int teamSize) {
    std::vector<Player> players;
    if (teamSize <= 0)
        return players;
    const double unit = sceneLengthOfUnit(dimensions);
    // Meters become scene lengths and then the layout's own unit, the one `fieldLength` is in.
    const double inset = startInsetMeters * scenePerMeter() / unit;
    const double backLine = dimensions.fieldLength / 2.0;
    // Ids run on through both teams while numbers restart: with 5 a side, home gets 1 to 5 and
    // away 6 to 10, each numbered 1 to 5.
    PlayerId id = 1;
    for (const Team team : {Team::Home, Team::Away}) {
        // On a field shorter than twice the inset, the floor of 0 puts both teams on the centre
        // line instead of letting them swap sides.
        const double along = (team == Team::Home ? -1 : 1) * std::max(0.0, backLine - inset);
        for (int i = 0; i < teamSize; ++i) {
            // Each player stands in the middle of an equal share of the width: for 5 players the
            // factors are -0.4, -0.2, 0, 0.2 and 0.4, leaving half a gap at each sideline.
            const double across = dimensions.fieldWidth * ((i + 0.5) / teamSize - 0.5);
            Player player;
            player.id = id++;
            player.team = team;
            player.number = i + 1;
            player.start = scenePointOf({along, across}, dimensions);
            players.push_back(player);
        }
    }
    return players;
}

void placePlayers(LayoutDocument& document, int teamSize) {
    document.setPlayers(QStringLiteral("Place Players"),
                        startingPlayers(document.layout().dimensions, teamSize));
}

void clearPlay(LayoutDocument& document) {
    document.setPlayers(QStringLiteral("Clear Play"), {});
}

bool deleteSelectedPlayer(LayoutDocument& document) {
    const auto& selected = document.selectedPlayer();
    if (!selected)
        return false;
    std::vector<Player> players = document.players();
    const auto found = std::find_if(players.begin(), players.end(),
                                    [&](const Player& player) { return player.id == *selected; });
    if (found == players.end())
        return false;
    // A player with a run loses only the run at first; deleting again removes the player.
    if (keepsRun(*found)) {
        found->waypoints.clear();
        found->cover.reset();
        document.setPlayers(QStringLiteral("Delete Run"), std::move(players));
    } else {
        players.erase(found);
        document.setPlayers(QStringLiteral("Delete Player"), std::move(players));
    }
    return true;
}

bool hasOneSidedPlay(const Layout& layout) {
    const auto home = std::count_if(layout.players.begin(), layout.players.end(),
                                    [](const Player& player) { return player.team == Team::Home; });
    const auto all = static_cast<std::ptrdiff_t>(layout.players.size());
    // An empty layout is not one-sided, which lets `sideToMirror` take `front()` without a check
    // of its own.
    return all > 0 && (home == 0 || home == all);
}

namespace {

bool runs(const Player& player) {
    return !player.waypoints.empty() || player.cover;
}

// The side whose play is mirrored: the only one with players, else the only one with runs.
std::optional<Team> sideToMirror(const Layout& layout) {
    if (hasOneSidedPlay(layout))
        return layout.players.front().team;
    std::optional<Team> running;
    for (const Player& player : layout.players)
        if (runs(player)) {
            // Runs on both teams leave no single side to choose; with no runs at all the result is
            // empty too.
            if (running && *running != player.team)
                return std::nullopt;
            running = player.team;
        }
    return running;
}

} // namespace

bool mirrorPlay(LayoutDocument& document) {
    const Layout& layout = document.layout();
    const std::optional<Team> side = sideToMirror(layout);
    if (!side)
        return false;
    // The other side's players, standing and without runs, give way to the mirror.
    std::vector<Player> players;
    for (const Player& player : layout.players)
        if (player.team == *side)
            players.push_back(player);
    // The maximum is taken over all the layout's players, also those about to be dropped, so a
    // copy never takes over a dropped player's id: with ids 1 to 10 the first copy gets 11.
    PlayerId next = 1;
    for (const Player& player : layout.players)
        next = std::max(next, player.id + 1);
    for (Player& copy : mirroredPlay(players, layout)) {
        copy.id = next++;
        players.push_back(std::move(copy));
    }
    document.setPlayers(QStringLiteral("Mirror Play"), std::move(players));
    return true;
}
