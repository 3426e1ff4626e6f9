#pragma once

#include "model/Lane.h"
#include "model/Layout.h"

#include <optional>
#include <string>
#include <vector>

namespace lanesFormat {
// Version 1 held lanes and the grid step; 2 added the kits, and later the
// labels, the underlay and the players, which a reader that does not know them
// passes over. Both are read.
constexpr int version = 2;
constexpr std::size_t mostKits = 1000;
constexpr std::size_t mostLabels = 65535;
// A file larger than this, or with more lanes, is refused.
constexpr std::size_t largestFile = 4u << 20;
constexpr std::size_t mostLanes = 10000;
// An underlay's image may be at most this many pixels a side, and a PDF this many pages.
constexpr double largestUnderlaySide = ::largestUnderlaySide;
constexpr int mostUnderlayPages = 100000;
} // namespace lanesFormat

// Lanes are kept beside a layout's file, in "<name>.field.lanes" (JSON), so
// that the layout's own format does not change.
std::string lanesFileOf(const std::string& fieldPath);

// What is kept beside a layout: its lanes, its grid step (0: the unit's
// default), the kits its bunkers come from, the bunkers' labels (in the
// layout's order, empty for a bunker without one; none past the last label),
// the underlay (its image named as given: the layout's files make it relative)
// and the players of a breakout, their covers by bunker number (from 1, in the
// layout's order, as labels are).
struct LayoutCompanion {
    std::vector<Lane> lanes;
    std::uint32_t gridStep = 0;
    std::vector<KitReference> kits;
    std::vector<std::string> labels = {};
    std::optional<Underlay> underlay = {};
    std::vector<Player> players = {};
};

// What a layout keeps beside its file, and the same taken back into a layout.
LayoutCompanion companionOf(const Layout& layout);
void takeCompanion(Layout& layout, LayoutCompanion companion);
inline bool keepsNothing(const LayoutCompanion& companion) {
    return companion.lanes.empty() && companion.gridStep == 0 && companion.kits.empty() &&
           companion.labels.empty() && !companion.underlay && companion.players.empty();
}

// The companion file's bytes: a version, each lane's ends (x and z where the
// layout file keeps its bunkers) and stance, the grid step when the layout chose
// one, the kits (name and file) when it names any, each label with its
// bunker's number (from 1, in the layout file's order), and the underlay when
// there is one (its image, page, size, pins with their ground x and z kept as
// the lanes' ends are, opacity, hidden, locked), and the players when there are
// any (each its team, number, start, stance, speed, waypoints and cover number).
std::string encodeCompanion(const LayoutCompanion& companion, const FieldDimensions& dimensions);
// What the bytes hold for a layout of these dimensions and this many bunkers,
// lanes and players numbered from 1 and in the scene; nothing, with the reason in
// `error`, when they are not such a file (a player covering behind a bunker past
// the last is such a reason).
std::optional<LayoutCompanion> decodeCompanion(const std::string& bytes,
                                               const FieldDimensions& dimensions,
                                               std::string& error,
                                               std::size_t bunkerCount = lanesFormat::mostLabels);

// The same for a layout in yards, lanes only.
std::string encodeLanes(const std::vector<Lane>& lanes);
std::optional<std::vector<Lane>> decodeLanes(const std::string& bytes, std::string& error);

// What is kept beside a layout file: nothing kept when there is no lanes file;
// nothing, with the reason in `error` (naming the file), when it cannot be read
// or is refused.
std::optional<LayoutCompanion>
readCompanionBeside(const std::string& fieldPath, const FieldDimensions& dimensions,
                    std::string& error, std::size_t bunkerCount = lanesFormat::mostLabels);

// The underlay's image as a companion beside `fieldPath` names it: relative to
// that file's folder; and back, absolute. A companion without one is unchanged.
void nameUnderlayRelativeTo(LayoutCompanion& companion, const std::string& fieldPath);
void nameUnderlayAbsoluteFrom(LayoutCompanion& companion, const std::string& fieldPath);
