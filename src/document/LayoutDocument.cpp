#include "document/LayoutDocument.h"

#include "document/Commands.h"

#include <algorithm>

LayoutDocument::LayoutDocument() = default;

void LayoutDocument::replace(Layout layout, std::string path) {
    selection_.clear();
    laneSelection_.clear();
    undoStack_.clear();
    layout_ = std::move(layout);
    ++layoutRevision_;
    path_ = std::move(path);
    if (observer_)
        observer_->layoutReplaced();
    changed();
    if (onFileChanged)
        onFileChanged();
}

void LayoutDocument::markSaved(const std::string& path) {
    path_ = path;
    undoStack_.setClean();
    if (onFileChanged)
        onFileChanged();
}

std::string LayoutDocument::displayName() const {
    if (path_.empty())
        return "Untitled";
    const std::size_t slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::vector<BunkerId> LayoutDocument::selectedInOrder() const {
    std::vector<BunkerId> ids;
    ids.reserve(selection_.size());
    for (const Bunker& bunker : layout_.bunkers())
        if (selection_.count(bunker.id))
            ids.push_back(bunker.id);
    return ids;
}

void LayoutDocument::setSelection(Selection selection) {
    for (auto it = selection.begin(); it != selection.end();)
        it = layout_.find(*it) ? std::next(it) : selection.erase(it);
    if (!selection.empty())
        setLaneSelection({});
    if (selection == selection_)
        return;
    const Selection before = std::move(selection_);
    selection_ = std::move(selection);
    if (observer_)
        observer_->selectionChanged(before, selection_);
    changed();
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

void LayoutDocument::place(const std::string& mesh, const BunkerPose& pose,
                           std::uint32_t gesture) {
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
        if (!bunker)
            return;
        before.push_back(poseOf(*bunker));
    }
    if (before == poses)
        return;
    undoStack_.push(new PoseCommand(*this, text, ids, std::move(before), poses, gesture));
}

void LayoutDocument::setModel(const std::vector<BunkerId>& ids, const std::string& mesh) {
    std::vector<BunkerId> changing;
    std::vector<std::string> before;
    for (BunkerId id : ids)
        if (const Bunker* bunker = layout_.find(id); bunker && bunker->mesh != mesh) {
            changing.push_back(id);
            before.push_back(bunker->mesh);
        }
    if (!changing.empty())
        undoStack_.push(new ModelCommand(*this, std::move(changing), std::move(before), mesh));
}

void LayoutDocument::resize(const FieldDimensions& dimensions) {
    undoStack_.push(new ResizeCommand(*this, layout_.dimensions, dimensions));
}

const Lane* LayoutDocument::findLane(LaneId id) const {
    for (const Lane& lane : layout_.lanes)
        if (lane.id == id)
            return &lane;
    return nullptr;
}

LaneId LayoutDocument::addLane(Lane lane) {
    LaneId next = 1;
    for (const Lane& kept : layout_.lanes)
        next = std::max(next, kept.id + 1);
    lane.id = next;
    std::vector<Lane> after = layout_.lanes;
    after.push_back(lane);
    undoStack_.push(new LanesCommand(*this, QStringLiteral("Add Lane"), layout_.lanes,
                                     std::move(after)));
    return lane.id;
}

void LayoutDocument::removeLanes(const QString& text, const std::vector<LaneId>& ids) {
    std::vector<Lane> after;
    for (const Lane& lane : layout_.lanes)
        if (std::find(ids.begin(), ids.end(), lane.id) == ids.end())
            after.push_back(lane);
    if (after.size() != layout_.lanes.size())
        undoStack_.push(new LanesCommand(*this, text, layout_.lanes, std::move(after)));
}

void LayoutDocument::setLanes(const QString& text, std::vector<Lane> lanes) {
    if (lanes != layout_.lanes)
        undoStack_.push(new LanesCommand(*this, text, layout_.lanes, std::move(lanes)));
}

void LayoutDocument::setLaneSelection(LaneSelection selection) {
    for (auto it = selection.begin(); it != selection.end();)
        it = findLane(*it) ? std::next(it) : selection.erase(it);
    if (!selection.empty())
        setSelection({});
    if (selection == laneSelection_)
        return;
    laneSelection_ = std::move(selection);
    changed();
}

void LayoutDocument::applyLanes(std::vector<Lane> lanes) {
    layout_.lanes = std::move(lanes);
    for (auto it = laneSelection_.begin(); it != laneSelection_.end();)
        it = findLane(*it) ? std::next(it) : laneSelection_.erase(it);
    changed();
}

void LayoutDocument::insertBunkers(const std::vector<PlacedBunker>& placed) {
    layout_.insertAll(placed);
    ++layoutRevision_;
    if (observer_)
        for (const PlacedBunker& entry : placed)
            observer_->bunkerAdded(entry.bunker);
    changed();
}

std::vector<PlacedBunker> LayoutDocument::takeBunkers(const std::vector<BunkerId>& ids) {
    Selection remaining = selection_;
    for (BunkerId id : ids)
        remaining.erase(id);
    setSelection(std::move(remaining));
    std::vector<PlacedBunker> removed = layout_.removeAll(ids);
    ++layoutRevision_;
    if (observer_)
        for (const PlacedBunker& entry : removed)
            observer_->bunkerRemoved(entry.bunker.id);
    changed();
    return removed;
}

void LayoutDocument::applyPoses(const std::vector<BunkerId>& ids,
                                const std::vector<BunkerPose>& poses) {
    ++layoutRevision_;
    for (std::size_t i = 0; i < ids.size() && i < poses.size(); ++i)
        if (layout_.setPose(ids[i], poses[i]) && observer_)
            observer_->bunkerPosed(*layout_.find(ids[i]));
    changed();
}

void LayoutDocument::applyMeshes(const std::vector<BunkerId>& ids,
                                 const std::vector<std::string>& meshes) {
    ++layoutRevision_;
    for (std::size_t i = 0; i < ids.size() && i < meshes.size(); ++i)
        if (layout_.setMesh(ids[i], meshes[i]) && observer_)
            observer_->bunkerRemodelled(*layout_.find(ids[i]));
    changed();
}

void LayoutDocument::applyDimensions(const FieldDimensions& dimensions) {
    layout_.dimensions = dimensions;
    ++layoutRevision_;
    if (observer_)
        observer_->layoutReplaced();
    changed();
}

void LayoutDocument::changed() {
    if (onChanged)
        onChanged();
}
