#pragma once

#include "breakout/Exposure.h"
#include "breakout/RunPath.h"
#include "document/LayoutDocument.h"
#include "tools/LaneStudy.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The name a run's status and Properties give its bunker: its label, else its code.
// A player where they stand at a moment of the breakout, their eyes at their
// stance's height above that point.
struct PlayerAt {
    PlayerId id = 0;
    Team team = Team::Home;
    Vec3 ground;
    Vec3 eye;
};

// What the status bar tells of a waypoint off the field.
inline constexpr const char* offFieldRefusal =
    "A waypoint must be on the field: this one is not taken.";

using CoverNameSource = std::function<std::string(const Bunker& bunker)>;

// The play as the view shows it: each player's run traced among the bunkers'
// solids, the run being drawn, and the stretches where a runner is exposed;
// derived again after every change of the players or the bunkers.
class PlayStudy : public QObject {
    Q_OBJECT
public:
    // The bunkers' solids come from the lanes', derived once per change of the
    // bunkers; it follows every change of the document.
    PlayStudy(const LayoutDocument& document, LaneStudy& lanes);

    struct ShownRun {
        Player player;
        RunPath run;
        bool selected = false;
        bool drawing = false; // the run being drawn, in place of the player's kept one
    };
    // Every player with its run, the one being drawn in place of its kept run.
    const std::vector<ShownRun>& shownRuns() const { return shownRuns_; }
    // The kept players' exposures, as `exposuresOf` gives them.
    const std::vector<Exposure>& exposures() const { return exposures_; }
    // Every player where they are `seconds` after the horn.
    std::vector<PlayerAt> playersAt(double seconds) const;

    void setCoverNames(CoverNameSource source) { coverNames = std::move(source); }
    // "6.2 s to Snake 1", or "stays at the start".
    std::string runTextOf(const Player& player, const RunPath& run) const;
    // "H1: 6.2 s to Snake 1", as the status bar reads a player.
    std::string readingOf(const Player& player);
    // "exposed to A3 from 0.9 s to 1.7 s", for each of the player's exposures.
    std::vector<std::string> exposureTextsOf(PlayerId runner) const;
    // The run of a kept player among the bunkers as they stand.
    RunPath runOf(const Player& player);
    // Why the player's run cannot be kept, or empty when it can: more waypoints
    // than a run may have, a waypoint off the field, a leg through a bunker.
    std::string refusalOf(const Player& player);
    const std::vector<SolidBunker>& solids() { return lanes.solidsNow(); }

    // The run under way: the player with the waypoints so far and the cover
    // when the cursor is over a bunker.
    const std::optional<Player>& drawingRun() const { return drawing; }
    void drawRun(const Player& player);
    void endDrawing();
    // Another layout: no run is being drawn, and a gesture begun before is over.
    void forgetGestures() {
        drawing.reset();
        ++gestureEra_;
    }
    std::uint32_t gestureEra() const { return gestureEra_; }
    // Traced anew from the document (after each change).
    void refresh();
    // The same after the bunkers' solids changed without a change of the
    // layout (a kit loaded): the exposures are derived again too.
    void solidsChanged() {
        exposedRevision.reset();
        refresh();
    }

signals:
    void changed();

private:
    std::string nameOf(BunkerId id) const;

    const LayoutDocument& document;
    LaneStudy& lanes;
    CoverNameSource coverNames;
    std::optional<Player> drawing;
    std::vector<ShownRun> shownRuns_;
    std::vector<Exposure> exposures_;
    // The exposures are derived again only when the players or the bunkers changed.
    std::vector<Player> exposedPlayers;
    std::optional<std::uint64_t> exposedRevision;
    std::uint32_t gestureEra_ = 0;
};
