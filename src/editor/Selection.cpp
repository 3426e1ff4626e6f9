/*
 * Turns picks, drags, key presses and commands into changes of the document's selection and
 * layout. A pick sets `anchor`, the bunker pressed on, which moveSelectedTo leads to the pointer
 * and rotateSelected snaps, the rest of the selection following. Each drag step is worked out from
 * the poses kept in `dragStart`, not from the step before. Placing, changing the model, undo and
 * redo drop `dragStart`, so that a later drag does not begin from poses that no longer hold.
 */
#include "view/EditorApp.h"

#include "model/FieldSpace.h"
#include "model/Mirror.h"

#include <OgreVector.h>

#include <cmath>

namespace {
// Duplicates stand this far across from their originals (two yards).
constexpr float duplicateOffset = 12;
// A turn per pixel of drag, in radians.
constexpr float turnPerPixel = -0.01f;
// Key presses closer together than this are one turn.
constexpr std::uint32_t keyBurstMs = 800;

// The result runs parallel to `ids`: poses[i] belongs to ids[i]. Every id must be in the layout,
// as what find returns is dereferenced.
std::vector<BunkerPose> posesOf(const Layout& layout, const std::vector<BunkerId>& ids) {
    std::vector<BunkerPose> poses;
    poses.reserve(ids.size());
    for (BunkerId id : ids)
        poses.push_back(poseOf(*layout.find(id)));
    return poses;
}

constexpr double degreesPerRadian = 180 / 3.14159265358979323846;

// The selected bunkers as values, in the layout's order.
std::vector<Bunker> selectedBunkers(const LayoutDocument& document) {
    // Copies, so that duplicateSelected can shift them without touching the originals.
    std::vector<Bunker> bunkers;
    for (BunkerId id : document.selectedInOrder())
        bunkers.push_back(*document.layout().find(id));
    return bunkers;
}

} // namespace

// A click on the only selected bunker deselects it; on one of several, it selects that one alone.
// A click that hits no bunker leaves selection and anchor as they were.
void EditorApp::selectAt(float x, float y) {
    const auto id = bunkerAt(x, y);
    if (id) {
        anchor = id;
        if (document.selection() == Selection{*id})
            document.clearSelection();
        else
            document.setSelection({*id});
    }
    redrawIfEnabled();
}

// The anchor moves here even when the bunker is toggled off; anchorIndexIn then no longer finds it
// and falls back to the first.
void EditorApp::toggleAt(float x, float y) {
    if (const auto id = bunkerAt(x, y)) {
        document.toggleSelected(*id);
        anchor = id;
    }
    redrawIfEnabled();
}

// Pressing on a bunker already selected keeps the whole selection, so a group can be dragged by
// any of its bunkers; pressing on another selects that one alone.
void EditorApp::pickAt(float x, float y) {
    if (const auto id = bunkerAt(x, y)) {
        anchor = id;
        if (!document.selection().count(*id))
            document.setSelection({*id});
    }
    redrawIfEnabled();
}

void EditorApp::selectNone() {
    document.clearSelection();
    document.setLaneSelection({});
    redrawIfEnabled();
}

void EditorApp::selectAll() {
    document.selectAll();
    redrawIfEnabled();
}

// Without `addToSelection` the start is an empty set, so a rectangle around no bunker clears the
// selection.
void EditorApp::selectInRect(float x0, float y0, float x1, float y1, bool addToSelection) {
    Selection chosen = addToSelection ? document.selection() : Selection{};
    for (BunkerId id : bunkersInRect(x0, y0, x1, y1))
        chosen.insert(id);
    document.setSelection(std::move(chosen));
    redrawIfEnabled();
}

// Clearing first keeps selectAt from deselecting: a click on the only selected bunker selects it
// again. True when a bunker was hit.
bool EditorApp::reselectAt(float x, float y) {
    document.clearSelection();
    selectAt(x, y);
    return !document.selection().empty();
}

// Gives 0 when there is no anchor or it is not among `ids`, so the result is a valid index only if
// `ids` is not empty.
std::size_t EditorApp::anchorIndexIn(const std::vector<BunkerId>& ids) const {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (anchor && ids[i] == *anchor)
            return i;
    return 0;
}

void EditorApp::moveSelectedTo(float x, float y) {
    if (!isSceneReady())
        return;
    // With nothing selected, the bunker under the pointer is picked first; if there is none,
    // nothing moves.
    if (document.selection().empty()) {
        selectAt(x, y);
        if (document.selection().empty())
            return;
    }
    Ogre::Vector3 ground;
    if (groundPointAt(x, y, ground)) {
        const std::vector<BunkerId> ids = document.selectedInOrder();
        const std::size_t anchorIndex = anchorIndexIn(ids);
        // From where the drag started: snapping never accumulates.
        const DragStart& start = dragStartFor(ids);
        const Vec3 target = snappedGroundPoint({ground.x, ground.y, ground.z});
        document.setPoses(QStringLiteral("Move"), ids, movedGroup(start.poses, anchorIndex, target),
                          gesture);
        const FieldDimensions& d = document.layout().dimensions;
        const FieldPoint from = fieldPointOf(start.poses[anchorIndex].position, d);
        const FieldPoint to = fieldPointOf(target, d);
        // Measured from the anchor's place at the start of the drag, not from the last step: 3
        // along and 4 across reads as 5.
        setActivity("Moved " +
                    lengthText(std::hypot(to.along - from.along, to.across - from.across), d));
    }
    redrawIfEnabled();
}

void EditorApp::rotateSelected(float dx, float) {
    const std::vector<BunkerId> ids = document.selectedInOrder();
    if (!ids.empty()) {
        // Called for its effect: it makes sure `dragStart` is set for these bunkers before it is
        // dereferenced below.
        dragStartFor(ids);
        // The sum stays unsnapped, and only the local `turn` is rounded. Were the rounded value
        // kept, small steps would be lost and a slow drag would never reach the next heading. A
        // drag of 100 pixels adds -1 radian.
        dragStart->turned += dx * turnPerPixel;
        double turn = dragStart->turned;
        if (snapHeadings) {
            // The bunker pressed on lands on a multiple of the snap; the rest turn with it.
            const double from = headingOf(dragStart->poses[anchorIndexIn(ids)].orientation);
            // Rounds the final heading and takes the turn back out of it. With a snap of 15
            // degrees, a start at 10 and a turn of 33 give 43, which snaps to 45, so the group
            // turns by 35.
            turn = (snapped(from + turn * degreesPerRadian, headingSnapDegrees) - from) /
                   degreesPerRadian;
        }
        document.setPoses(QStringLiteral("Turn"), ids,
                          turnedGroup(dragStart->poses, static_cast<float>(turn)), gesture);
        setActivity("Turned " + degreesText(turn * degreesPerRadian));
    }
    redrawIfEnabled();
}

void EditorApp::rotateSelectedByKey(float dx, std::uint32_t nowMs) {
    // The pause is counted from the previous press, not the first, so a run of presses 500 ms
    // apart stays one gesture however long it lasts.
    if (!lastKeyTurnMs || nowMs - *lastKeyTurnMs > keyBurstMs)
        beginGesture();
    lastKeyTurnMs = nowMs;
    // Each press turns by its own amount rather than to a snapped heading. The setting stays off
    // after the call.
    snapHeadings = false;
    rotateSelected(dx, 0);
    // Keys make no drag to report.
    setActivity({});
}

void EditorApp::placeSelectionAt(const FieldPoint& centre, std::optional<double> heading) {
    const std::vector<BunkerId> ids = document.selectedInOrder();
    if (ids.empty())
        return;
    // Worked on a copy: if one bunker would land out of reach, the return below comes before
    // setPoses, and none of them moves.
    std::vector<BunkerPose> poses = posesOf(document.layout(), ids);
    const Vec3 from = centreOf(poses);
    const Vec3 to = scenePointOf(centre, document.layout().dimensions, from.y);
    for (BunkerPose& pose : poses) {
        // All bunkers get the same shift, which keeps the group's shape: a centre going from x 10
        // to 25 adds 15 to each. Heights stay, and a heading is applied only to a lone bunker,
        // since it would turn a group's members each on the spot.
        pose.position.x += to.x - from.x;
        pose.position.z += to.z - from.z;
        if (heading && ids.size() == 1)
            pose.orientation = withHeading(pose.orientation, *heading);
        // A typed value beyond any field is not taken, like one that is no number.
        if (!withinReach(pose.position.x, pose.position.y, pose.position.z))
            return;
    }
    dragStart.reset();
    document.setPoses(QStringLiteral("Set Position"), ids, poses, 0);
    redrawIfEnabled();
}

void EditorApp::changeSelectedModel(const std::string& mesh) {
    // A model no mounted kit provides would leave the bunkers undrawn.
    if (document.selection().empty() || !SceneSync::canShow(mesh))
        return;
    dragStart.reset();
    document.setModel(document.selectedInOrder(), mesh);
    redrawIfEnabled();
}

void EditorApp::cloneSelected() {
    if (!isSceneReady())
        return;
    // The copies stand on the originals, which stay selected and follow the drag.
    document.addBunkers(QStringLiteral("Clone"), selectedBunkers(document), false);
    redrawIfEnabled();
}

void EditorApp::duplicateSelected() {
    std::vector<Bunker> copies = selectedBunkers(document);
    for (Bunker& copy : copies)
        copy.position.z += duplicateOffset;
    document.addBunkers(QStringLiteral("Duplicate"), std::move(copies), true);
    redrawIfEnabled();
}

void EditorApp::deleteSelected() {
    // Bunkers and lanes are never selected together.
    const LaneSelection& lanes = document.laneSelection();
    // Copied into a list of its own, as `lanes` refers to the document's selection, which removing
    // lanes may change. An empty list on either side simply has nothing to remove.
    document.removeLanes(QStringLiteral("Delete Lanes"), {lanes.begin(), lanes.end()});
    document.removeBunkers(QStringLiteral("Delete"), document.selectedInOrder());
    redrawIfEnabled();
}

void EditorApp::undo() {
    // The kept poses may belong to the change being undone; a drag going on from them would bring
    // it back.
    dragStart.reset();
    document.undoStack().undo();
    redrawIfEnabled();
}

void EditorApp::redo() {
    dragStart.reset();
    document.undoStack().redo();
    redrawIfEnabled();
}

bool EditorApp::mirrorField() {
    // No value means the field cannot be mirrored, and the document stays untouched.
    // mirrorSelection tells the same by an empty list.
    const auto copies = mirrorFieldCopies(document.layout());
    if (!copies)
        return false;
    document.addBunkers(QStringLiteral("Mirror Field"), *copies, false);
    redrawIfEnabled();
    return true;
}

bool EditorApp::mirrorSelection() {
    std::vector<Bunker> copies = mirrorCopies(document.layout(), document.selectedInOrder());
    if (copies.empty())
        return false;
    document.addBunkers(QStringLiteral("Mirror Selection"), std::move(copies), true);
    redrawIfEnabled();
    return true;
}
