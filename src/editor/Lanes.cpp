#include "view/EditorApp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// A click this close to a lane (in the layout's unit, on the ground) selects it;
// a press this close to the seen-from marker takes it.
constexpr double reachUnits = 1.0;

// The distance of a ground point from the segment between two others.
double distanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double lengthSquared = dx * dx + dz * dz;
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / lengthSquared : 0;
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

} // namespace

std::optional<Vec3> EditorApp::laneEndAt(float x, float y) const {
    const auto ground = groundPlanePointAt(x, y);
    if (!ground)
        return std::nullopt;
    return snappedGroundPoint({ground->x, 0, ground->z});
}

void EditorApp::startLaneAt(float x, float y) {
    draggingSeenPoint = false;
    const auto at = laneEndAt(x, y);
    if (!at)
        return;
    drawingLane = Lane{0, *at, *at, stance};
}

void EditorApp::laneTo(float x, float y) {
    const auto at = laneEndAt(x, y);
    if (!at)
        return;
    if (draggingSeenPoint) {
        showSeenFrom(*at);
        return;
    }
    if (!drawingLane)
        return;
    drawingLane->to = *at;
    const LaneTrace trace = traceOf(*drawingLane, laneSolids());
    setActivity("Lane " + laneText({*drawingLane, trace, false}) + " (" +
                stanceName(drawingLane->stance) + ")");
    refreshLanes();
    redrawIfEnabled();
}

bool EditorApp::finishLane() {
    if (std::exchange(draggingSeenPoint, false))
        return true;
    if (!drawingLane)
        return false;
    const Lane lane = *drawingLane;
    drawingLane.reset();
    // A click without a drag draws no lane.
    if (lane.from.x == lane.to.x && lane.from.z == lane.to.z) {
        refreshLanes();
        return false;
    }
    // Not selected: a stance chosen next is for the next lane, not this one.
    // The status bar keeps its reading, as it keeps a tape's. The change itself
    // draws the lanes anew, as every change of the document does.
    document.addLane(lane);
    redrawIfEnabled();
    return true;
}

void EditorApp::selectLaneAt(float x, float y, bool toggle) {
    const auto ground = groundPlanePointAt(x, y);
    std::optional<LaneId> nearest;
    if (ground) {
        const Vec3 point{ground->x, 0, ground->z};
        double best = reachUnits * sceneLengthOfUnit(document.layout().dimensions);
        for (const Lane& lane : document.lanes()) {
            const double distance = distanceToSegment(point, lane.from, lane.to);
            if (distance <= best) {
                best = distance;
                nearest = lane.id;
            }
        }
    }
    LaneSelection chosen = toggle ? document.laneSelection() : LaneSelection{};
    if (nearest && toggle && chosen.count(*nearest))
        chosen.erase(*nearest);
    else if (nearest)
        chosen.insert(*nearest);
    document.setLaneSelection(std::move(chosen));
    redrawIfEnabled();
}

void EditorApp::clearLanes() {
    std::vector<LaneId> all;
    for (const Lane& lane : document.lanes())
        all.push_back(lane.id);
    document.removeLanes(QStringLiteral("Clear Lanes"), all);
    redrawIfEnabled();
}

void EditorApp::chooseStance(Stance chosen) {
    stance = chosen;
    eyeHeightFollowsStance();
    if (drawingLane)
        drawingLane->stance = chosen;
    std::vector<Lane> lanes = document.lanes();
    bool changed = false;
    for (Lane& lane : lanes)
        if (document.laneSelection().count(lane.id) && lane.stance != chosen) {
            lane.stance = chosen;
            changed = true;
        }
    if (changed)
        document.setLanes(QStringLiteral("Change Eye Height"), std::move(lanes));
    else
        refreshLanes(); // the lane being drawn and the shade take the new eye height
    redrawIfEnabled();
}

void EditorApp::showSeenFrom(const Vec3& ground) {
    // Kept on the field, where its marker can be taken again.
    const GroundRect field = groundRectOf(document.layout().dimensions);
    seenFrom_ = Vec3{std::clamp(ground.x, field.minX, field.maxX), 0,
                     std::clamp(ground.z, field.minZ, field.maxZ)};
    refreshLanes();
    redrawIfEnabled();
}

void EditorApp::hideSeenGround() {
    if (!seenFrom_)
        return;
    seenFrom_.reset();
    refreshLanes();
    redrawIfEnabled();
}

void EditorApp::forgetLaneGestures() {
    drawingLane.reset();
    draggingSeenPoint = false;
    seenFrom_.reset();
}

bool EditorApp::grabSeenPointAt(float x, float y) {
    const auto ground = groundPlanePointAt(x, y);
    if (!seenFrom_ || !ground)
        return false;
    const double reach = reachUnits * sceneLengthOfUnit(document.layout().dimensions);
    draggingSeenPoint = std::hypot(ground->x - seenFrom_->x, ground->z - seenFrom_->z) <= reach;
    return draggingSeenPoint;
}
