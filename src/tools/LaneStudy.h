#pragma once

#include "document/LayoutDocument.h"
#include "lanes/LaneSight.h"
#include "lanes/LineOfSight.h"
#include "lanes/Visibility.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The layout's lanes as the view shows them: each traced through the bunkers,
// green while clear and red from the first one in the way; the lane being drawn;
// the ground seen from a point at the stance's eye height.
class LaneStudy : public QObject {
    Q_OBJECT
public:
    explicit LaneStudy(const LayoutDocument& document) : document(document) {}

    struct ShownLane {
        Lane lane;
        LaneTrace trace;
        bool selected = false;
    };
    // The kept lanes and the one being drawn, each traced when last refreshed.
    const std::vector<ShownLane>& shownLanes() const { return shownLanes_; }
    std::string laneText(const ShownLane& shown) const;
    // A lane traced through the bunkers as they stand.
    LaneTrace traced(const Lane& lane) { return traceOf(lane, solids()); }
    // The ground seen from `seenFrom`, a polygon about it; empty when none is shaded.
    const std::vector<Vec3>& seenGround() const { return seenGround_; }
    const std::optional<Vec3>& seenFrom() const { return seenFrom_; }

    // The models' triangles, for what blocks sight; set by the window.
    void setTriangleSource(TriangleSource source);

    // New lanes take the stance.
    Stance stance() const { return stance_; }
    void setStance(Stance stance);
    const std::optional<Lane>& drawingLane() const { return drawing; }
    void drawLane(const Lane& lane);
    // Ends the lane being drawn and returns it.
    std::optional<Lane> takeDrawnLane();
    // Kept on the field, where its marker can be taken again.
    void showSeenFrom(const Vec3& ground);
    void hideSeenGround();
    // Another layout: no lane is being drawn and nothing is shaded.
    void forgetGestures();
    // Traced and shaded anew from the document (after each change).
    void refresh();
    // The bunkers as solids where they stand now.
    const std::vector<SolidBunker>& solidsNow() { return solids(); }

signals:
    void changed();
    void stanceChanged();

private:
    const std::vector<SolidBunker>& solids();

    const LayoutDocument& document;
    TriangleSource trianglesOf;
    Stance stance_ = Stance::Standing;
    std::optional<Lane> drawing;
    std::optional<Vec3> seenFrom_;
    std::vector<ShownLane> shownLanes_;
    std::vector<Vec3> seenGround_;
    // The bunkers as solids and as blocks of sight on the ground, derived again
    // only when the layout changed.
    std::vector<SolidBunker> solids_;
    std::vector<SightBlock> sightBlocks;
    std::optional<std::uint64_t> solidsRevision;
};
