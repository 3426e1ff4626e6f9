/*
 * Turns edits of a layout into undoable commands and tells the views about them in batches. The
 * editing methods gather what a command needs from the layout as it stands and push it on the undo
 * stack, which runs it at once. The edits the commands make, such as insertBunkers and applyPoses,
 * change the layout, emit their own signal and call noteChange. A Step held around such work
 * counts nesting, so that layoutChanged and changed follow once, when the outermost one ends.
 * Selections go through the same steps but leave no command.
 */
#include "document/LayoutDocument.h"

#include "document/Commands.h"
#include "document/LabelText.h"

#include <algorithm>

namespace {

std::vector<BunkerId> idsOf(const std::vector<PlacedBunker>& placed) {
    std::vector<BunkerId> ids;
    ids.reserve(placed.size());
    for (const PlacedBunker& entry : placed)
        ids.push_back(entry.bunker.id);
    return ids;
}

} // namespace

LayoutDocument::LayoutDocument() {
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &LayoutDocument::cleanChanged);
}

LayoutDocument::Step::Step(LayoutDocument& document) : document(document) {
    ++document.stepDepth_;
}

LayoutDocument::Step::~Step() {
    // The depth is back at 0 before endStep emits, so an edit made by a slot of those signals
    // opens an outermost step of its own and is told in its turn.
    if (--document.stepDepth_ == 0)
        document.endStep();
}

void LayoutDocument::noteChange(bool ofLayout) {
    stepChanged_ = true;
    // Sticky within a step: a selection change noted after a layout change passes false, and
    // layoutChanged must still be told.
    stepChangedLayout_ = stepChangedLayout_ || ofLayout;
    if (stepDepth_ == 0)
        endStep();
}

void LayoutDocument::endStep() {
    // Both flags are copied and cleared before anything is emitted. A slot may edit the document
    // and come back here, and it must neither tell this step's change again nor have its own flags
    // wiped afterwards. A step that noted nothing, such as a selection set to what it already was,
    // emits nothing.
    const bool ofLayout = stepChangedLayout_;
    const bool any = stepChanged_;
    stepChanged_ = stepChangedLayout_ = false;
    if (ofLayout)
        emit layoutChanged();
    if (any)
        emit changed();
}

// The inner block ends the step before fileChanged, so the order is: the selections let go,
// layoutReplaced, layoutChanged, changed, then fileChanged.
void LayoutDocument::replace(Layout layout, std::string path) {
    {
        const Step step(*this);
        // Cleared before the layout goes, so that no view of the new one clears it.
        clearSelection();
        setLaneSelection({});
        setSelectedPlayer({});
        // The commands hold ids and lists of the old layout, so they must not outlive it. Clearing
        // also leaves the stack clean, which makes the new layout count as unmodified.
        undoStack_.clear();
        layout_ = std::move(layout);
        ++layoutRevision_;
        // Set before layoutReplaced, so that its slots already read the new path.
        path_ = std::move(path);
        emit layoutReplaced();
        noteChange(true);
    }
    emit fileChanged();
}

void LayoutDocument::markSaved(const std::string& path) {
    // The path goes first because setClean may emit cleanChanged, whose slots may ask for the
    // name.
    path_ = path;
    undoStack_.setClean();
    emit fileChanged();
}

std::string LayoutDocument::displayName() const {
    if (path_.empty())
        return "Untitled";
    const std::size_t slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

// Walks the layout, not the set, since the set is sorted by id: with bunkers standing in the order
// 7, 3 and both selected, this gives 7, 3.
std::vector<BunkerId> LayoutDocument::selectedInOrder() const {
    std::vector<BunkerId> ids;
    ids.reserve(selection_.size());
    for (const Bunker& bunker : layout_.bunkers())
        if (selection_.count(bunker.id))
            ids.push_back(bunker.id);
    return ids;
}

// Ids that are not in the layout are dropped first, so a selection of unknown ids alone counts as
// empty and leaves the lanes and the player selected.
void LayoutDocument::setSelection(Selection selection) {
    const Step step(*this);
    for (auto it = selection.begin(); it != selection.end();)
        it = layout_.find(*it) ? std::next(it) : selection.erase(it);
    // The three selection setters call one another, but with an empty selection, which skips this
    // branch in the one called; so the calls end one level down. The step keeps changed to a
    // single telling for both kinds.
    if (!selection.empty()) {
        setLaneSelection({});
        setSelectedPlayer({});
    }
    if (selection == selection_)
        return;
    const Selection before = std::move(selection_);
    selection_ = std::move(selection);
    emit selectionChanged(before, selection_);
    noteChange(false);
}

void LayoutDocument::toggleSelected(BunkerId id) {
    Selection next = selection_;
    if (!next.erase(id))
        next.insert(id);
    setSelection(std::move(next));
}

void LayoutDocument::selectAll() {
    Selection all;
    for (const Bunker& bunker : layout_.bunkers())
        all.insert(bunker.id);
    setSelection(std::move(all));
}

void LayoutDocument::place(const std::string& mesh, const BunkerPose& pose, std::uint32_t gesture) {
    // The id 0 is a placeholder that addBunkers replaces.
    addBunkers(QStringLiteral("Place"), {Bunker{0, mesh, pose.position, pose.orientation}}, true,
               gesture);
}

std::vector<BunkerId> LayoutDocument::addBunkers(const QString& text, std::vector<Bunker> bunkers,
                                                 bool selectThem, std::uint32_t gesture) {
    std::vector<BunkerId> ids;
    if (bunkers.empty())
        return ids;
    std::vector<PlacedBunker> placed;
    placed.reserve(bunkers.size());
    // Ids and places are settled before the command is made, so it carries them with the bunkers
    // and the caller can be given the ids. With five bunkers and a next id of 8, two new ones get
    // ids 8 and 9 at indexes 5 and 6.
    BunkerId id = layout_.nextId();
    std::size_t index = layout_.bunkers().size();
    for (Bunker& bunker : bunkers) {
        bunker.id = id++;
        ids.push_back(bunker.id);
        placed.push_back({std::move(bunker), index++});
    }
    undoStack_.push(new AddBunkersCommand(*this, text, std::move(placed), selectThem, gesture));
    return ids;
}

void LayoutDocument::removeBunkers(const QString& text, const std::vector<BunkerId>& ids) {
    std::vector<BunkerId> present;
    for (BunkerId id : ids)
        if (layout_.find(id))
            present.push_back(id);
    if (!present.empty())
        undoStack_.push(new RemoveBunkersCommand(*this, text, std::move(present)));
}

void LayoutDocument::setPoses(const QString& text, const std::vector<BunkerId>& ids,
                              const std::vector<BunkerPose>& poses, std::uint32_t gesture) {
    std::vector<BunkerPose> before;
    before.reserve(ids.size());
    for (BunkerId id : ids) {
        const Bunker* bunker = layout_.find(id);
        // One missing bunker abandons the whole change, as the ids, the old poses and the new ones
        // are matched by index.
        if (!bunker)
            return;
        before.push_back(poseOf(*bunker));
    }
    // Compared with the poses now, not with those at the start of a gesture: a drag from 0 to 1
    // and back to 0 still pushes its second step, since the bunker stands at 1.
    if (before == poses)
        return;
    undoStack_.push(new PoseCommand(*this, text, ids, std::move(before), poses, gesture));
}

void LayoutDocument::setModel(const std::vector<BunkerId>& ids, const std::string& mesh) {
    setBunkerText(QStringLiteral("Change Model"), &Bunker::mesh, &LayoutDocument::applyMeshes, ids,
                  mesh);
}

void LayoutDocument::setLabel(const std::vector<BunkerId>& ids, const std::string& label) {
    // Cleaned before the comparison in setBunkerText, so text that cleans to the label a bunker
    // already has makes no change.
    setBunkerText(QStringLiteral("Change Label"), &Bunker::label, &LayoutDocument::applyLabels, ids,
                  cleanLabel(label));
}

// Shared by models and labels: `field` picks the string that is compared and remembered, `apply`
// the edit the command is to use. Bunkers that already hold the value are left out, and `before`
// runs parallel to `changing`. For labels A, B, A on bunkers 1, 2, 3 and the value B, the command
// gets bunkers 1 and 3 with the old texts A, A.
void LayoutDocument::setBunkerText(const QString& text, std::string Bunker::*field,
                                   void (LayoutDocument::*apply)(const std::vector<BunkerId>&,
                                                                 const std::vector<std::string>&),
                                   const std::vector<BunkerId>& ids, const std::string& value) {
    std::vector<BunkerId> changing;
    std::vector<std::string> before;
    for (BunkerId id : ids)
        if (const Bunker* bunker = layout_.find(id); bunker && (*bunker).*field != value) {
            changing.push_back(id);
            before.push_back((*bunker).*field);
        }
    if (!changing.empty())
        undoStack_.push(new BunkerTextCommand(*this, text, apply, std::move(changing),
                                              std::move(before), value));
}

void LayoutDocument::resize(const FieldDimensions& dimensions) {
    undoStack_.push(new ResizeCommand(*this, layout_.dimensions, dimensions));
}

// The pointer leads into the layout's own list; do not keep it past a change of the lanes, which
// replaces that list.
const Lane* LayoutDocument::findLane(LaneId id) const {
    for (const Lane& lane : layout_.lanes)
        if (lane.id == id)
            return &lane;
    return nullptr;
}

LaneId LayoutDocument::addLane(Lane lane) {
    // One past the highest id in use: lanes 2 and 5 give 6, no lanes give 1. The id of a removed
    // highest lane is therefore given out again.
    LaneId next = 1;
    for (const Lane& kept : layout_.lanes)
        next = std::max(next, kept.id + 1);
    lane.id = next;
    std::vector<Lane> after = layout_.lanes;
    after.push_back(lane);
    undoStack_.push(
        new LanesCommand(*this, QStringLiteral("Add Lane"), layout_.lanes, std::move(after)));
    return lane.id;
}

void LayoutDocument::removeLanes(const QString& text, const std::vector<LaneId>& ids) {
    std::vector<Lane> after;
    for (const Lane& lane : layout_.lanes)
        if (std::find(ids.begin(), ids.end(), lane.id) == ids.end())
            after.push_back(lane);
    // The loop can only leave lanes out, so equal sizes mean that none was removed.
    if (after.size() != layout_.lanes.size())
        undoStack_.push(new LanesCommand(*this, text, layout_.lanes, std::move(after)));
}

void LayoutDocument::setLanes(const QString& text, std::vector<Lane> lanes) {
    if (lanes != layout_.lanes)
        undoStack_.push(new LanesCommand(*this, text, layout_.lanes, std::move(lanes)));
}

void LayoutDocument::setPlayers(const QString& text, std::vector<Player> players,
                                std::uint32_t gesture) {
    if (players != layout_.players)
        undoStack_.push(
            new PlayersCommand(*this, text, layout_.players, std::move(players), gesture));
}

const Player* LayoutDocument::findPlayer(PlayerId id) const {
    for (const Player& player : layout_.players)
        if (player.id == id)
            return &player;
    return nullptr;
}

void LayoutDocument::setSelectedPlayer(std::optional<PlayerId> id) {
    const Step step(*this);
    // A player who is not there becomes no selection, which also lets go of a selected player just
    // removed; applyPlayers relies on this.
    if (id && !findPlayer(*id))
        id.reset();
    if (id) {
        setSelection({});
        setLaneSelection({});
    }
    if (id == selectedPlayer_)
        return;
    selectedPlayer_ = id;
    emit playerSelectionChanged();
    noteChange(false);
}

void LayoutDocument::setLaneSelection(LaneSelection selection) {
    const Step step(*this);
    for (auto it = selection.begin(); it != selection.end();)
        it = findLane(*it) ? std::next(it) : selection.erase(it);
    if (!selection.empty()) {
        setSelection({});
        setSelectedPlayer({});
    }
    if (selection == laneSelection_)
        return;
    const LaneSelection before = std::move(laneSelection_);
    laneSelection_ = std::move(selection);
    emit laneSelectionChanged(before, laneSelection_);
    noteChange(false);
}

void LayoutDocument::setUnderlay(const QString& text, std::optional<Underlay> underlay,
                                 std::uint32_t gesture) {
    if (underlay != layout_.underlay)
        undoStack_.push(
            new UnderlayCommand(*this, text, layout_.underlay, std::move(underlay), gesture));
}

void LayoutDocument::applyUnderlay(std::optional<Underlay> underlay) {
    const Step step(*this);
    // The revision stays put here, as in applyLanes and applyPlayers, because it counts changes of
    // the bunkers and the field alone.
    layout_.underlay = std::move(underlay);
    emit underlayChanged();
    noteChange(true);
}

void LayoutDocument::applyLanes(std::vector<Lane> lanes) {
    const Step step(*this);
    layout_.lanes = std::move(lanes);
    // Told before the selection is pruned below, so a slot may still see selected ids for which
    // findLane returns null. The pruning falls within the same step, and changed is told once for
    // both.
    emit lanesChanged();
    noteChange(true);
    // The selection keeps only the lanes still there.
    setLaneSelection(laneSelection_);
}

void LayoutDocument::applyPlayers(std::vector<Player> players) {
    const Step step(*this);
    layout_.players = std::move(players);
    emit playersChanged();
    noteChange(true);
    // The selection keeps the player only while it is there.
    setSelectedPlayer(selectedPlayer_);
}

void LayoutDocument::insertBunkers(const std::vector<PlacedBunker>& placed) {
    const Step step(*this);
    layout_.insertAll(placed);
    ++layoutRevision_;
    emit bunkersAdded(idsOf(placed));
    noteChange(true);
}

std::vector<PlacedBunker> LayoutDocument::takeBunkers(const std::vector<BunkerId>& ids) {
    const Step step(*this);
    Selection remaining = selection_;
    for (BunkerId id : ids)
        remaining.erase(id);
    // Deselected while the bunkers are still in the layout, so slots of selectionChanged can look
    // up the ones being let go.
    setSelection(std::move(remaining));
    // What was removed comes back with its indexes, in the form insertBunkers takes.
    std::vector<PlacedBunker> removed = layout_.removeAll(ids);
    ++layoutRevision_;
    emit bunkersRemoved(idsOf(removed));
    noteChange(true);
    return removed;
}

void LayoutDocument::applyPoses(const std::vector<BunkerId>& ids,
                                const std::vector<BunkerPose>& poses) {
    const Step step(*this);
    // Moves on even when no bunker turns out to stand otherwise; bunkersPosed is then not sent,
    // but layoutChanged still is.
    ++layoutRevision_;
    std::vector<BunkerId> posed;
    posed.reserve(ids.size());
    // Only the bunkers that stand otherwise now are told of.
    for (std::size_t i = 0; i < ids.size() && i < poses.size(); ++i)
        if (const Bunker* bunker = layout_.find(ids[i]);
            bunker && !(poseOf(*bunker) == poses[i]) && layout_.setPose(ids[i], poses[i]))
            posed.push_back(ids[i]);
    if (!posed.empty())
        emit bunkersPosed(posed);
    noteChange(true);
}

void LayoutDocument::applyMeshes(const std::vector<BunkerId>& ids,
                                 const std::vector<std::string>& meshes) {
    applyBunkerText(ids, meshes, &Layout::setMesh, &LayoutDocument::bunkersRemodelled);
}

void LayoutDocument::applyLabels(const std::vector<BunkerId>& ids,
                                 const std::vector<std::string>& labels) {
    applyBunkerText(ids, labels, &Layout::setLabel, &LayoutDocument::bunkersLabelled);
}

// The setter and the signal come as member pointers, so that meshes and labels share one path. Ids
// and values are matched by index up to the shorter list, and the signal names the bunkers for
// which the setter returned true.
void LayoutDocument::applyBunkerText(const std::vector<BunkerId>& ids,
                                     const std::vector<std::string>& values,
                                     bool (Layout::*set)(BunkerId, const std::string&),
                                     void (LayoutDocument::*told)(const std::vector<BunkerId>&)) {
    const Step step(*this);
    ++layoutRevision_;
    std::vector<BunkerId> changed;
    for (std::size_t i = 0; i < ids.size() && i < values.size(); ++i)
        if ((layout_.*set)(ids[i], values[i]))
            changed.push_back(ids[i]);
    if (!changed.empty())
        emit(this->*told)(changed);
    noteChange(true);
}

void LayoutDocument::applyDimensions(const FieldDimensions& dimensions) {
    const Step step(*this);
    // The field is built anew: what was selected is let go first, by the document.
    clearSelection();
    layout_.dimensions = dimensions;
    // Raised before dimensionsChanged, so that a slot comparing revisions already finds its
    // derived data out of date. Selected lanes or a selected player stay selected, as
    // clearSelection lets go of bunkers only.
    ++layoutRevision_;
    emit dimensionsChanged();
    noteChange(true);
}
