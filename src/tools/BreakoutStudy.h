#pragma once

#include "breakout/Exposure.h"
#include "breakout/RunPath.h"
#include "document/LayoutDocument.h"
#include "model/Play.h"

#include <QObject>
#include <QTimer>

#include <vector>

class LaneStudy;

// A player where they stand at a moment of the breakout, their eyes at their
// stance's height above that point.
struct PlayerAt {
    PlayerId id = 0;
    Team team = Team::Home;
    Vec3 ground;
    Vec3 eye;
};

// The document's play as the panel and the view show it: each player's run
// through the bunkers and the stretches where a runner is exposed, derived
// again at most once a pass of the event loop after the players or the
// bunkers changed (an exposure study takes milliseconds, a drag sends many
// changes a pass).
class BreakoutStudy : public QObject {
    Q_OBJECT
public:
    // The bunkers' solids are the lanes' (one copy, derived once a change).
    BreakoutStudy(const LayoutDocument& document, LaneStudy& lanes);

    struct ShownRun {
        Player player;
        RunPath run;
    };
    // In the players' order, as of the last refresh.
    const std::vector<ShownRun>& shownRuns() const { return shownRuns_; }
    const std::vector<Exposure>& exposures() const { return exposures_; }
    // Every player where they are `seconds` after the horn.
    std::vector<PlayerAt> playersAt(double seconds) const;
    const std::vector<SolidBunker>& solids();

    // Derived again on the next pass of the event loop; without an application
    // only when `refresh` is called.
    void refreshSoon();
    // Derived again now, then `changed`.
    void refresh();

signals:
    void changed();

private:
    const LayoutDocument& document;
    LaneStudy& lanes;
    QTimer nextPass;
    std::vector<ShownRun> shownRuns_;
    std::vector<Exposure> exposures_;
};
