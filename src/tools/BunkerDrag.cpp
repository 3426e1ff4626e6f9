/*
 * Turns clicks and drags in the view into selections and new poses in the document. A drag is
 * begin, then moveTo or turnBy for each step, then end. Each step is worked out from the poses
 * kept at the start, not from the step before, so rounding and snapping do not build up. Those
 * poses hold only while the selected ids and the layout revision match what was recorded with
 * them.
 */
#include "tools/BunkerDrag.h"

#include "model/FieldCoordinates.h"

#include <cmath>

namespace {
// A turn per pixel of drag, in radians.
constexpr float turnPerPixel = -0.01f;
constexpr double degreesPerRadian = 180 / 3.14159265358979323846;
} // namespace

// A click on the only selected bunker clears the selection; on another, or on one of several, it
// leaves just that one selected. A click that hits no bunker changes neither selection nor anchor.
std::optional<BunkerId> selectAt(ToolContext& context, ViewPoint at) {
    const auto id = context.picking.bunkerAt(at);
    if (id) {
        context.anchor = id;
        LayoutDocument& document = context.document;
        if (document.selection() == Selection{*id})
            document.clearSelection();
        else
            document.setSelection({*id});
    }
    return id;
}

std::optional<BunkerId> toggleAt(ToolContext& context, ViewPoint at) {
    const auto id = context.picking.bunkerAt(at);
    if (id) {
        // The anchor is set even when the toggle takes the bunker out of the selection, so it may
        // name one that is not selected.
        context.anchor = id;
        context.document.toggleSelected(*id);
    }
    return id;
}

std::optional<BunkerId> pickAt(ToolContext& context, ViewPoint at) {
    const auto id = context.picking.bunkerAt(at);
    if (id)
        context.anchor = id;
    // Pressing on a bunker that is already selected keeps the whole selection, so that a group can
    // be dragged by one of its members.
    if (id && !context.document.selection().count(*id))
        context.document.setSelection({*id});
    return id;
}

std::vector<Bunker> selectedBunkers(const LayoutDocument& document) {
    std::vector<Bunker> bunkers;
    for (BunkerId id : document.selectedInOrder())
        bunkers.push_back(*document.layout().find(id));
    // The result of find is used unchecked: a selected id must be in the layout.
    return bunkers;
}

Vec3 snappedUnless(bool free, const Vec3& ground, const ToolContext& context) {
    return free ? ground
                : snappedScenePoint(ground, context.document.layout().dimensions,
                                    context.settings.snapStep);
}

void BunkerDrag::begin() {
    // The same gesture goes with each setPoses call until the next begin.
    gesture_ = context.newGesture();
    start.reset();
}

std::size_t BunkerDrag::anchorIndexIn(const std::vector<BunkerId>& ids) const {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (context.anchor && ids[i] == *context.anchor)
            return i;
    // Serves when there is no anchor or it is not among the ids. For an empty list 0 is no valid
    // index, so callers rule that out first.
    return 0;
}

const BunkerDrag::Start& BunkerDrag::startFor(const std::vector<BunkerId>& ids) {
    // A different revision means the layout was changed by something other than this drag, so the
    // kept poses are stale and are taken again.
    if (!start || start->ids != ids || start->revision != context.document.layoutRevision()) {
        Start fresh;
        fresh.ids = ids;
        fresh.revision = context.document.layoutRevision();
        for (BunkerId id : ids)
            fresh.poses.push_back(poseOf(*context.document.layout().find(id)));
        start = std::move(fresh);
    }
    return *start;
}

void BunkerDrag::moveTo(ViewPoint at, bool free) {
    LayoutDocument& document = context.document;
    // With nothing selected, the drag first takes up the bunker under the pointer, and does
    // nothing if there is none.
    if (document.selection().empty()) {
        selectAt(context, at);
        if (document.selection().empty())
            return;
    }
    const auto ground = context.picking.groundPointAt(at);
    if (!ground)
        return;
    const std::vector<BunkerId> ids = document.selectedInOrder();
    const std::size_t anchorIndex = anchorIndexIn(ids);
    const Start& from = startFor(ids);
    const FieldDimensions& d = document.layout().dimensions;
    const Vec3 target = snappedUnless(free, *ground, context);
    document.setPoses(QStringLiteral("Move"), ids, movedGroup(from.poses, anchorIndex, target),
                      gesture_);
    // Records the drag's own change as known. Otherwise the next step could take it for a foreign
    // one and start over from the moved poses.
    start->revision = document.layoutRevision();
    // The readout gives the straight distance from the anchor bunker's starting place to the
    // target, not the path travelled.
    const FieldPoint a = fieldPointOf(from.poses[anchorIndex].position, d);
    const FieldPoint b = fieldPointOf(target, d);
    context.readout.setActivity("Moved " +
                                lengthText(std::hypot(b.along - a.along, b.across - a.across), d));
}

void BunkerDrag::turnBy(float dx, bool snapHeadings) {
    LayoutDocument& document = context.document;
    const std::vector<BunkerId> ids = document.selectedInOrder();
    if (ids.empty())
        return;
    startFor(ids);
    // The unsnapped sum is kept, so small movements add up until they reach the next snap. A dx of
    // 100 adds -1 radian.
    start->turned += dx * turnPerPixel;
    double turn = start->turned;
    if (snapHeadings) {
        // The bunker pressed on lands on a multiple of the snap; the rest turn with it.
        const double from = headingOf(start->poses[anchorIndexIn(ids)].orientation);
        // The snapped heading is turned back into a turn from the start: if a heading of 10
        // degrees is to land on 15, the whole group turns by 5.
        turn =
            (snapped(from + turn * degreesPerRadian, headingSnapDegrees) - from) / degreesPerRadian;
    }
    document.setPoses(QStringLiteral("Turn"), ids,
                      turnedGroup(start->poses, static_cast<float>(turn)), gesture_);
    start->revision = document.layoutRevision();
    context.readout.setActivity("Turned " + degreesText(turn * degreesPerRadian));
}

void BunkerDrag::end() {
    start.reset();
}
