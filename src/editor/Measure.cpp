#include "view/EditorApp.h"

#include "model/OutlineGap.h"

#include <cmath>
#include <limits>

namespace {
constexpr double pi = 3.14159265358979323846;
// A tape's end within this many units of a bunker's centre takes the centre.
constexpr double centreReach = 1.5;
} // namespace

Vec3 EditorApp::snappedGroundPoint(const Vec3& ground) const {
    if (snapIgnored)
        return ground;
    return snappedScenePoint(ground, document.layout().dimensions, snapStep);
}

void EditorApp::setActivity(std::string text) {
    if (readout_.activity == text)
        return;
    readout_.activity = std::move(text);
    if (onReadoutChanged)
        onReadoutChanged();
}

void EditorApp::hoverAt(float x, float y) {
    std::optional<FieldPoint> cursor;
    if (const auto ground = groundPlanePointAt(x, y)) {
        const FieldPoint point =
            fieldPointOf({ground->x, ground->y, ground->z}, document.layout().dimensions);
        if (isOnField(point, document.layout().dimensions))
            cursor = point;
    }
    const bool same = cursor.has_value() == readout_.cursor.has_value() &&
                      (!cursor || (cursor->along == readout_.cursor->along &&
                                   cursor->across == readout_.cursor->across));
    if (same)
        return;
    readout_.cursor = cursor;
    if (onReadoutChanged)
        onReadoutChanged();
}

void EditorApp::endDrag() {
    dragStart.reset();
    if (measuring) {
        finishMeasure();
        return;
    }
    // A lane's reading stays, as a tape's does; the Lane tool ends the lane.
    if (drawingLane)
        return;
    setActivity({});
}

const EditorApp::DragStart& EditorApp::dragStartFor(const std::vector<BunkerId>& ids) {
    if (!dragStart || dragStart->gesture != gesture || dragStart->ids != ids) {
        DragStart start;
        start.gesture = gesture;
        start.ids = ids;
        for (BunkerId id : ids)
            start.poses.push_back(poseOf(*document.layout().find(id)));
        dragStart = std::move(start);
    }
    return *dragStart;
}

namespace {

struct TapeEnd {
    Vec3 point;
    // The bunker the end is on.
    std::optional<BunkerId> bunker;
};

// The outline of a bunker where it stands; none when its model's is not known.
std::optional<std::vector<Vec3>> outlineOf(const EditorApp& app, const Bunker& bunker) {
    const std::vector<Vec3>* outline = app.modelOutlines ? app.modelOutlines(bunker.mesh) : nullptr;
    if (!outline || outline->empty())
        return std::nullopt;
    return placedOutline(*outline, poseOf(bunker));
}

// The ground point under the cursor for a tape's end: a bunker's centre near it,
// else snapped to the step. It is on the bunker whose centre it took, else (when
// `findBunker`: outlines cost a pass over every bunker) on the one whose outline
// holds the ground under the cursor.
std::optional<TapeEnd> tapeEnd(EditorApp& app, float x, float y, bool findBunker) {
    const auto ground = app.groundPlanePointAt(x, y);
    if (!ground)
        return std::nullopt;
    const Vec3 point{ground->x, 0, ground->z};
    const double reach = centreReach * sceneLengthOfUnit(app.document.layout().dimensions);
    double nearest = std::numeric_limits<double>::max();
    std::optional<TapeEnd> centre;
    std::optional<BunkerId> under;
    for (const Bunker& bunker : app.document.layout().bunkers()) {
        const double distance =
            std::hypot(bunker.position.x - point.x, bunker.position.z - point.z);
        if (distance < nearest && distance <= reach) {
            nearest = distance;
            centre = TapeEnd{{bunker.position.x, 0, bunker.position.z}, bunker.id};
        }
        if (findBunker && !under)
            if (const auto outline = outlineOf(app, bunker))
                if (outlineGap({point}, *outline)->distance == 0)
                    under = bunker.id;
    }
    return centre ? *centre : TapeEnd{app.snappedGroundPoint(point), under};
}

} // namespace

std::optional<EditorApp::Measurement> EditorApp::gapBetween(BunkerId a, BunkerId b) const {
    const Bunker* first = document.layout().find(a);
    const Bunker* second = document.layout().find(b);
    if (!first || !second || a == b)
        return std::nullopt;
    const auto outlineA = outlineOf(*this, *first), outlineB = outlineOf(*this, *second);
    if (!outlineA || !outlineB)
        return std::nullopt;
    const auto gap = outlineGap(*outlineA, *outlineB);
    return Measurement{gap->from, gap->to, true};
}

void EditorApp::startMeasureAt(float x, float y) {
    const auto at = tapeEnd(*this, x, y, true);
    if (!at)
        return;
    tapeStart = at->point;
    tapeStartBunker = at->bunker;
    measuring = Measurement{at->point, at->point};
    setActivity(measurementText(*measuring));
    showMeasurements();
    redrawIfEnabled();
}

void EditorApp::measureTo(float x, float y, bool gap) {
    if (!measuring)
        return;
    const auto at = tapeEnd(*this, x, y, gap && tapeStartBunker);
    if (!at)
        return;
    std::optional<Measurement> between;
    if (gap && tapeStartBunker && at->bunker)
        between = gapBetween(*tapeStartBunker, *at->bunker);
    // Off a bunker, Shift measures from end to end as without it.
    measuring = between ? *between : Measurement{tapeStart, at->point};
    setActivity(measurementText(*measuring));
    showMeasurements();
    redrawIfEnabled();
}

void EditorApp::finishMeasure() {
    if (!measuring)
        return;
    // A click without a drag measures nothing worth keeping; bunkers that touch
    // are a gap of 0 worth keeping.
    if (measuring->gap || measuring->from.x != measuring->to.x ||
        measuring->from.z != measuring->to.z)
        measurements_.push_back(*measuring);
    measuring.reset();
    showMeasurements();
    redrawIfEnabled();
}

void EditorApp::clearMeasurements() {
    if (measurements_.empty() && !measuring)
        return;
    measurements_.clear();
    measuring.reset();
    setActivity({});
    showMeasurements();
    redrawIfEnabled();
}

std::string EditorApp::measurementText(const Measurement& tape) const {
    const FieldDimensions& d = document.layout().dimensions;
    const FieldPoint from = fieldPointOf(tape.from, d), to = fieldPointOf(tape.to, d);
    const double along = to.along - from.along, across = to.across - from.across;
    const double length = groundDistance(tape.from, tape.to, d);
    if (tape.gap)
        return "gap " + lengthText(length, d);
    // The 50-yard line runs across the field: a tape along it is at 0 degrees.
    const double angle = length > 0 ? std::atan2(std::abs(along), std::abs(across)) * 180 / pi : 0;
    return lengthText(length, d) + " at " + degreesText(angle) + " to the 50";
}
