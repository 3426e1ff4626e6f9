/*
 * Derives what the view draws, the traced lanes and the ground seen from a point, from the
 * document, the lane being drawn and the stance. Both lists are rebuilt in refresh() and rest on
 * solids(), which works again only after the layout revision changes. Setting the stance or
 * triangle source, taking the drawn lane and forgetting gestures leave the lists as they were
 * until the next refresh().
 */
#include "tools/LaneStudy.h"

#include "breakout/BallFlight.h"
#include "breakout/RunPath.h"
#include "model/FieldCoordinates.h"

#include <algorithm>
#include <cmath>
#include <utility>

void LaneStudy::setTriangleSource(TriangleSource source) {
    trianglesOf = std::move(source);
    // With no revision held, the next solids() call derives the bunkers again even though the
    // layout is unchanged.
    solidsRevision.reset();
}

void LaneStudy::setStance(Stance stance) {
    stance_ = stance;
    if (drawing)
        drawing->stance = stance;
    emit stanceChanged();
}

void LaneStudy::drawLane(const Lane& lane) {
    drawing = lane;
    refresh();
}

std::optional<Lane> LaneStudy::takeDrawnLane() {
    return std::exchange(drawing, std::nullopt);
}

void LaneStudy::showSeenFrom(const Vec3& ground) {
    const GroundRect field = groundRectOf(document.layout().dimensions);
    seenFrom_ = Vec3{std::clamp(ground.x, field.minX, field.maxX), 0,
                     std::clamp(ground.z, field.minZ, field.maxZ)};
    refresh();
}

void LaneStudy::hideSeenGround() {
    // With nothing shaded there is nothing to rebuild, so changed() is not emitted.
    if (!seenFrom_)
        return;
    seenFrom_.reset();
    refresh();
}

void LaneStudy::forgetGestures() {
    drawing.reset();
    seenFrom_.reset();
}

const std::vector<SolidBunker>& LaneStudy::solids() {
    if (solidsRevision != document.layoutRevision()) {
        solids_ =
            trianglesOf ? solidsOf(document.layout(), trianglesOf) : std::vector<SolidBunker>{};
        // Blocks come from the solids, so they go with them; refresh() fills them again once
        // ground is shaded.
        sightBlocks.clear();
        solidsRevision = document.layoutRevision();
    }
    return solids_;
}

namespace {

double groundMeters(const Lane& lane) {
    // Height is left out: ends 3 apart in x and 4 in z are 5 scene units apart.
    const double scene = std::hypot(lane.to.x - lane.from.x, lane.to.z - lane.from.z);
    return scene / scenePerMeter();
}

} // namespace

std::string LaneStudy::laneText(const ShownLane& shown) const {
    // A ball fired down the lane: how long it is under way and how far it falls.
    return ::laneText(shown.lane, shown.trace, document.layout().dimensions) + ", " +
           flightText(flightOver(groundMeters(shown.lane)));
}

void LaneStudy::refresh() {
    shownLanes_.clear();
    if (!document.lanes().empty() || drawing) {
        const std::vector<SolidBunker>& blocking = solids();
        for (const Lane& lane : document.lanes())
            shownLanes_.push_back(
                {lane, traceOf(lane, blocking), document.laneSelection().count(lane.id) > 0});
        // A press starts a lane with equal ends, which stays unlisted until a drag parts them.
        if (drawing && !(drawing->from == drawing->to))
            shownLanes_.push_back({*drawing, traceOf(*drawing, blocking), true});
    }
    seenGround_.clear();
    if (seenFrom_) {
        const std::vector<SolidBunker>& current = solids();
        // Dragging the seen-from point changes no bunker: the blocks stay.
        if (sightBlocks.empty() && !current.empty())
            sightBlocks = sightBlocksOf(current);
        seenGround_ = visibleGround(*seenFrom_, eyeHeightInScene(stance_), sightBlocks,
                                    groundRectOf(document.layout().dimensions));
    }
    emit changed();
}
