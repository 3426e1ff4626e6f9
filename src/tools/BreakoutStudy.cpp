/*
 * Keeps the players' runs and exposures in step with the document. A layout change starts a
 * zero-length single-shot timer; when it fires, refresh derives both lists from the players and
 * the lanes' solids and emits changed. Until then playersAt and the accessors answer from the
 * earlier lists.
 */
#include "tools/BreakoutStudy.h"

#include "tools/LaneStudy.h"

#include <QCoreApplication>

BreakoutStudy::BreakoutStudy(const LayoutDocument& document, LaneStudy& lanes)
    : document(document), lanes(lanes) {
    nextPass.setSingleShot(true);
    nextPass.setInterval(0);
    connect(&nextPass, &QTimer::timeout, this, &BreakoutStudy::refresh);
    // The players' change is a change of the layout too: one signal covers
    // the runs, the bunkers in their way and a new layout.
    connect(&document, &LayoutDocument::layoutChanged, this, &BreakoutStudy::refreshSoon);
}

std::vector<PlayerAt> BreakoutStudy::playersAt(double seconds) const {
    std::vector<PlayerAt> placed;
    placed.reserve(shownRuns_.size());
    for (const ShownRun& run : shownRuns_) {
        const Vec3 ground = positionAt(run.run, run.player, seconds);
        placed.push_back({run.player.id, run.player.team, ground,
                          ground + Vec3{0, eyeHeightInScene(run.player.stance), 0}});
    }
    return placed;
}

const std::vector<SolidBunker>& BreakoutStudy::solids() {
    return lanes.solidsNow();
}

void BreakoutStudy::refreshSoon() {
    // A timer already running covers this change too, so a burst of changes leads to one refresh.
    if (!nextPass.isActive() && QCoreApplication::instance())
        nextPass.start();
}

void BreakoutStudy::refresh() {
    // A direct call replaces the pending pass, which would only derive the same lists again.
    nextPass.stop();
    shownRuns_.clear();
    exposures_.clear();
    const std::vector<Player>& players = document.players();
    // Without players the solids are not asked for; changed is still emitted, so that listeners
    // see the emptied lists.
    if (!players.empty()) {
        const std::vector<SolidBunker>& blocking = solids();
        for (const Player& player : players)
            shownRuns_.push_back({player, runPathOf(player, blocking)});
        exposures_ = exposuresOf(players, blocking);
    }
    emit changed();
}
