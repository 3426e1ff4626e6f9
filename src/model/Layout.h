#pragma once

#include "model/FieldDimensions.h"
#include "model/Geometry.h"
#include "model/Lane.h"
#include "model/Play.h"
#include "model/Underlay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

using BunkerId = std::uint32_t;

// One bunker of a layout. The id is stable for the bunker's life in the editor;
// the file does not store it.
struct Bunker {
    BunkerId id = 0;
    std::string mesh;
    Vec3 position;
    Quat orientation;
    // The team's own call for it ("home can"); empty: shown by its model's code.
    // The layout file does not store it.
    std::string label = {};
};

struct BunkerPose {
    Vec3 position;
    Quat orientation;
};

inline bool operator==(const BunkerPose& a, const BunkerPose& b) {
    return a.position == b.position && a.orientation == b.orientation;
}

// A bunker and where it stands in the layout's order.
struct PlacedBunker {
    Bunker bunker;
    std::size_t index = 0;
};

// A kit a layout's bunkers come from: its name and its file's name.
struct KitReference {
    std::string name;
    std::string file;
};
inline bool operator==(const KitReference& a, const KitReference& b) {
    return a.name == b.name && a.file == b.file;
}

// The field and its bunkers, in the order the layout file stores them.
class Layout {
public:
    FieldDimensions dimensions;
    // Lines of sight kept with the layout; its file does not hold them.
    std::vector<Lane> lanes;
    // The kits its bunkers came from when it was last saved; its file does not hold them.
    std::vector<KitReference> kits;
    // The picture being traced; its file does not hold it.
    std::optional<Underlay> underlay;
    // The players of the breakout being studied and their runs; its file does not hold them.
    std::vector<Player> players;

    const std::vector<Bunker>& bunkers() const { return bunkers_; }
    const Bunker* find(BunkerId id) const;
    std::optional<std::size_t> indexOf(BunkerId id) const;

    // Adds a bunker at the end with a new id, which it returns.
    BunkerId place(const std::string& mesh, const BunkerPose& pose);
    // Takes a bunker out; nothing when there is no such bunker.
    std::optional<PlacedBunker> remove(BunkerId id);
    // The same for many bunkers at once: removed in the layout's order with the
    // indices they had, put back from such a list in one pass each.
    std::vector<PlacedBunker> removeAll(const std::vector<BunkerId>& ids);
    void insertAll(const std::vector<PlacedBunker>& placed);
    bool setPose(BunkerId id, const BunkerPose& pose);
    bool setMesh(BunkerId id, const std::string& mesh);
    bool setLabel(BunkerId id, const std::string& label);

    // The id the next placed bunker takes.
    BunkerId nextId() const { return nextId_; }

private:
    std::vector<Bunker> bunkers_;
    BunkerId nextId_ = 0;
    // Where each id stands; rebuilt after bunkers were added or removed.
    mutable std::unordered_map<BunkerId, std::size_t> index_;
    mutable bool indexCurrent_ = true;
};

BunkerPose poseOf(const Bunker& bunker);

// The centre of the bunkers' positions (the middle of their bounds on the ground).
Vec3 centreOf(const std::vector<BunkerPose>& poses);

// The poses of a group moved so that its `anchor` pose stands at `target`.
std::vector<BunkerPose> movedGroup(const std::vector<BunkerPose>& poses, std::size_t anchor,
                                   const Vec3& target);

// The poses of a group turned about the vertical through its centre; each bunker
// also turns about its own vertical axis by the same angle.
std::vector<BunkerPose> turnedGroup(const std::vector<BunkerPose>& poses, float radians);
