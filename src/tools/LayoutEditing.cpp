#include "tools/LayoutEditing.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"
#include "model/Mirror.h"
#include "tools/PlayEditing.h"

namespace {
// Duplicates stand this far across from their originals (two yards).
constexpr float duplicateOffset = 12;
// Key presses closer together than this are one turn.
constexpr std::uint32_t keyBurstMs = 800;

} // namespace

void selectNone(LayoutDocument& document) {
    document.clearSelection();
    document.setLaneSelection({});
    document.setSelectedPlayer({});
}

void duplicateSelected(LayoutDocument& document) {
    std::vector<Bunker> copies = selectedBunkers(document);
    for (Bunker& copy : copies)
        copy.position.z += duplicateOffset;
    document.addBunkers(QStringLiteral("Duplicate"), std::move(copies), true);
}

void deleteSelected(LayoutDocument& document) {
    if (deleteSelectedPlayer(document))
        return;
    const LaneSelection& lanes = document.laneSelection();
    document.removeLanes(QStringLiteral("Delete Lanes"), {lanes.begin(), lanes.end()});
    document.removeBunkers(QStringLiteral("Delete"), document.selectedInOrder());
}

bool mirrorField(LayoutDocument& document) {
    const auto copies = mirrorFieldCopies(document.layout());
    if (!copies)
        return false;
    document.addBunkers(QStringLiteral("Mirror Field"), *copies, false);
    return true;
}

bool mirrorSelection(LayoutDocument& document) {
    std::vector<Bunker> copies = mirrorCopies(document.layout(), document.selectedInOrder());
    if (copies.empty())
        return false;
    document.addBunkers(QStringLiteral("Mirror Selection"), std::move(copies), true);
    return true;
}

void placeSelectionAt(LayoutDocument& document, const FieldPoint& centre,
                      std::optional<double> heading) {
    const std::vector<BunkerId> ids = document.selectedInOrder();
    if (ids.empty())
        return;
    std::vector<BunkerPose> poses;
    for (BunkerId id : ids)
        poses.push_back(poseOf(*document.layout().find(id)));
    const Vec3 from = centreOf(poses);
    const Vec3 to = scenePointOf(centre, document.layout().dimensions, from.y);
    for (BunkerPose& pose : poses) {
        pose.position.x += to.x - from.x;
        pose.position.z += to.z - from.z;
        if (heading && ids.size() == 1)
            pose.orientation = withHeading(pose.orientation, *heading);
        // A typed value beyond any field is not taken, like one that is no number.
        if (!withinReach(pose.position.x, pose.position.y, pose.position.z))
            return;
    }
    document.setPoses(QStringLiteral("Set Position"), ids, poses, 0);
}

void changeSelectedModel(LayoutDocument& document, const ModelChoice& models,
                         const std::string& mesh) {
    // A model no mounted kit provides would leave the bunkers undrawn.
    if (document.selection().empty() || !models.canShow(mesh))
        return;
    document.setModel(document.selectedInOrder(), mesh);
}

void clearLanes(LayoutDocument& document) {
    std::vector<LaneId> all;
    for (const Lane& lane : document.lanes())
        all.push_back(lane.id);
    document.removeLanes(QStringLiteral("Clear Lanes"), all);
}

void clearTapes(Tapes& tapes, Readout& readout) {
    if (tapes.empty())
        return;
    tapes.clear();
    readout.setActivity({});
}

void chooseStance(LayoutDocument& document, LaneStudy& lanes, Stance stance) {
    lanes.setStance(stance);
    std::vector<Lane> kept = document.lanes();
    bool changed = false;
    for (Lane& lane : kept)
        if (document.laneSelection().count(lane.id) && lane.stance != stance) {
            lane.stance = stance;
            changed = true;
        }
    if (changed)
        document.setLanes(QStringLiteral("Change Eye Height"), std::move(kept));
    else
        lanes.refresh(); // the lane being drawn and the shade take the new eye height
}

void KeyTurn::turn(float dx, std::uint32_t nowMs) {
    // A press of the mouse in between ends the burst, as a pause does.
    if (!lastTurnMs || nowMs - *lastTurnMs > keyBurstMs || !bunkers.isLatest())
        bunkers.begin();
    lastTurnMs = nowMs;
    bunkers.turnBy(dx, false);
    // Keys make no drag to report.
    context.readout.setActivity({});
}
