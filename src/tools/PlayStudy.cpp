/*
 * Derives the shown play from the document: every change of it leads to `refresh`, which traces
 * the runs among the solids and then emits `changed`. A run being drawn lives only here and stands
 * in for its player's kept run, while exposures come from the document's players alone.
 */
#include "tools/PlayStudy.h"

#include "breakout/RunChecks.h"

#include <utility>

// Both references are kept, not owned, so the document and the lanes must outlive their use here.
// Nothing is traced yet: `shownRuns_` stays empty until the first `refresh`.
PlayStudy::PlayStudy(const LayoutDocument& document, LaneStudy& lanes)
    : document(document), lanes(lanes) {
    connect(&document, &LayoutDocument::changed, this, &PlayStudy::refresh);
}

std::string PlayStudy::nameOf(BunkerId id) const {
    const Bunker* bunker = document.layout().find(id);
    if (!bunker)
        return {};
    return coverNames ? coverNames(*bunker) : bunker->label;
}

std::string PlayStudy::runTextOf(const Player& player, const RunPath& run) const {
    return runText(run, player.cover ? nameOf(*player.cover) : std::string());
}

// The first failing check gives the message; exactly `mostWaypoints` waypoints still pass.
std::string PlayStudy::refusalOf(const Player& player) {
    if (player.waypoints.size() > playLimits::mostWaypoints)
        return "A run may have at most " + std::to_string(playLimits::mostWaypoints) +
               " waypoints: this waypoint is not added.";
    if (firstPointOffField(player, document.layout().dimensions))
        return offFieldRefusal;
    if (const auto crossing = firstCrossing(runPathOf(player, solids()), solids())) {
        const std::string name = nameOf(crossing->bunker);
        return "The run cannot go through " + (name.empty() ? "a bunker" : name) +
               ": leave a waypoint beside it to go round.";
    }
    return {};
}

std::vector<std::string> PlayStudy::exposureTextsOf(PlayerId runner) const {
    std::vector<std::string> texts;
    for (const Exposure& exposure : exposures_)
        if (exposure.runner == runner)
            if (const Player* shooter = document.findPlayer(exposure.shooter))
                texts.push_back(exposureText(exposure, playerName(*shooter)));
    return texts;
}

// Reads the runs of the last `refresh`, so a player whose run is being drawn moves along the drawn
// one.
std::vector<PlayerAt> PlayStudy::playersAt(double seconds) const {
    std::vector<PlayerAt> placed;
    placed.reserve(shownRuns_.size());
    for (const ShownRun& run : shownRuns_) {
        const Vec3 ground = positionAt(run.run, run.player, seconds);
        placed.push_back({run.player.id, run.player.team, ground,
                          ground + Vec3{0, eyeHeightInScene(run.player.stance), 0}});
    }
    return placed;
}

std::string PlayStudy::readingOf(const Player& player) {
    return playerName(player) + ": " + runTextOf(player, runOf(player));
}

RunPath PlayStudy::runOf(const Player& player) {
    return runPathOf(player, solids());
}

void PlayStudy::drawRun(const Player& player) {
    drawing = player;
    refresh();
}

void PlayStudy::endDrawing() {
    // The exchange empties `drawing` and tells whether there was a run, so a gesture that drew
    // none causes no refresh.
    if (!std::exchange(drawing, std::nullopt))
        return;
    refresh();
}

void PlayStudy::refresh() {
    const std::vector<Player>& players = document.players();
    // The drawn player may have left the document since the last step; its run goes too.
    if (drawing && !document.findPlayer(drawing->id))
        drawing.reset();
    const std::vector<SolidBunker>& blocking = solids();
    // `drawRun` comes here at each step of a drag with players and revision unchanged, so the
    // exposures are reused. After `solidsChanged` the revision is empty, equals no number and
    // forces them to be derived again.
    if (players != exposedPlayers || exposedRevision != document.layoutRevision()) {
        exposures_ = players.empty() ? std::vector<Exposure>{} : exposuresOf(players, blocking);
        exposedPlayers = players;
        exposedRevision = document.layoutRevision();
    }
    shownRuns_.clear();
    for (const Player& kept : players) {
        const bool drawn = drawing && drawing->id == kept.id;
        const Player& player = drawn ? *drawing : kept;
        shownRuns_.push_back(
            {player, runPathOf(player, blocking), document.selectedPlayer() == kept.id, drawn});
    }
    emit changed();
}
