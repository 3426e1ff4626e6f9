/*
 * Keeps the bunkers in order in a vector and finds them by id through an index built on demand.
 * Calls that shift positions mark the index out of date and the next indexOf rebuilds it; a new
 * pose, mesh or label shifts nothing and leaves it alone. remove and removeAll hand bunkers back
 * with their former indices, from which insertAll restores the order. The group functions return
 * new poses and touch no layout.
 */
#include "model/Layout.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

// The pointer leads into the vector, so it must not be kept across adding or removing bunkers.
const Bunker* Layout::find(BunkerId id) const {
    const auto found = indexOf(id);
    return found ? &bunkers_[*found] : nullptr;
}

std::optional<std::size_t> Layout::indexOf(BunkerId id) const {
    if (!indexCurrent_) {
        index_.clear();
        for (std::size_t i = 0; i < bunkers_.size(); ++i)
            index_[bunkers_[i].id] = i;
        indexCurrent_ = true;
    }
    const auto found = index_.find(id);
    if (found == index_.end())
        return std::nullopt;
    return found->second;
}

BunkerId Layout::place(const std::string& mesh, const BunkerPose& pose) {
    const BunkerId id = nextId_++;
    bunkers_.push_back(Bunker{id, mesh, pose.position, pose.orientation});
    // Appending shifts no other bunker, so a current index needs just this entry; an outdated one
    // waits for its rebuild.
    if (indexCurrent_)
        index_[id] = bunkers_.size() - 1;
    return id;
}

std::optional<PlacedBunker> Layout::remove(BunkerId id) {
    const auto index = indexOf(id);
    if (!index)
        return std::nullopt;
    // Copied before the erase, which moves the later bunkers down by one.
    PlacedBunker removed{bunkers_[*index], *index};
    bunkers_.erase(bunkers_.begin() + static_cast<std::ptrdiff_t>(*index));
    indexCurrent_ = false;
    return removed;
}

std::vector<PlacedBunker> Layout::removeAll(const std::vector<BunkerId>& ids) {
    // One pass for the whole list, where remove for each id would rebuild the index every time.
    // Unknown and repeated ids change nothing.
    const std::unordered_set<BunkerId> doomed(ids.begin(), ids.end());
    std::vector<PlacedBunker> removed;
    std::vector<Bunker> kept;
    kept.reserve(bunkers_.size());
    for (std::size_t i = 0; i < bunkers_.size(); ++i) {
        if (doomed.count(bunkers_[i].id))
            removed.push_back({std::move(bunkers_[i]), i});
        else
            kept.push_back(std::move(bunkers_[i]));
    }
    bunkers_.swap(kept);
    indexCurrent_ = false;
    return removed;
}

void Layout::insertAll(const std::vector<PlacedBunker>& placed) {
    // Ascending indices: each lands where it stood when all were there.
    std::vector<Bunker> merged;
    merged.reserve(bunkers_.size() + placed.size());
    std::size_t from = 0;
    for (const PlacedBunker& entry : placed) {
        // With A and C left, B at 1 and D at 3: A fills up to B, C fills up to D, giving A, B, C,
        // D. An index past the end lands last.
        while (merged.size() < entry.index && from < bunkers_.size())
            merged.push_back(bunkers_[from++]);
        merged.push_back(entry.bunker);
        // Keeps new ids clear of restored ones: after id 7 returns, the next is at least 8.
        nextId_ = std::max(nextId_, entry.bunker.id + 1);
    }
    while (from < bunkers_.size())
        merged.push_back(bunkers_[from++]);
    bunkers_.swap(merged);
    indexCurrent_ = false;
}

bool Layout::setPose(BunkerId id, const BunkerPose& pose) {
    const auto index = indexOf(id);
    if (!index)
        return false;
    bunkers_[*index].position = pose.position;
    bunkers_[*index].orientation = pose.orientation;
    return true;
}

bool Layout::setMesh(BunkerId id, const std::string& mesh) {
    const auto index = indexOf(id);
    if (!index)
        return false;
    bunkers_[*index].mesh = mesh;
    return true;
}

bool Layout::setLabel(BunkerId id, const std::string& label) {
    const auto index = indexOf(id);
    if (!index)
        return false;
    bunkers_[*index].label = label;
    return true;
}

BunkerPose poseOf(const Bunker& bunker) {
    return {bunker.position, bunker.orientation};
}

Vec3 centreOf(const std::vector<BunkerPose>& poses) {
    if (poses.empty())
        return {};
    // The middle of the bounds, not the mean: x of 0, 0 and 10 gives 5.
    Vec3 low = poses.front().position, high = low;
    for (const BunkerPose& pose : poses) {
        low = {std::min(low.x, pose.position.x), std::min(low.y, pose.position.y),
               std::min(low.z, pose.position.z)};
        high = {std::max(high.x, pose.position.x), std::max(high.y, pose.position.y),
                std::max(high.z, pose.position.z)};
    }
    return {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
}

std::vector<BunkerPose> movedGroup(const std::vector<BunkerPose>& poses, std::size_t anchor,
                                   const Vec3& target) {
    std::vector<BunkerPose> moved = poses;
    if (anchor >= poses.size())
        return moved;
    const Vec3 offset = target - poses[anchor].position;
    for (BunkerPose& pose : moved)
        pose.position = pose.position + offset;
    return moved;
}

std::vector<BunkerPose> turnedGroup(const std::vector<BunkerPose>& poses, float radians) {
    std::vector<BunkerPose> turned = poses;
    const Vec3 centre = centreOf(poses);
    const Quat turn = yawRotation(radians);
    for (BunkerPose& pose : turned) {
        // A single pose is its own centre, so its position is left exactly as it was.
        if (poses.size() > 1)
            pose.position = turnedAbout(pose.position, centre, radians);
        // Turned about the bunker's own vertical axis, as a single bunker always was.
        pose.orientation = pose.orientation * turn;
    }
    return turned;
}
