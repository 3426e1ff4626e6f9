#pragma once

#include "model/Lane.h"
#include "model/Layout.h"

#include <optional>
#include <string>
#include <vector>

// Lanes are kept beside a layout's file, in "<name>.field.lanes" (JSON), so
// that the layout's own format does not change.
std::string lanesFileOf(const std::string& fieldPath);

// What is kept beside a layout: its lanes and its grid step (0: the unit's default).
struct LayoutCompanion {
    std::vector<Lane> lanes;
    std::uint32_t gridStep = 0;
};

// What a layout keeps beside its file.
LayoutCompanion companionOf(const Layout& layout);
inline bool keepsNothing(const LayoutCompanion& companion) {
    return companion.lanes.empty() && companion.gridStep == 0;
}

// The lanes file's bytes: a version, each lane's ends (x and z where the layout
// file keeps its bunkers) and stance, and the grid step when the layout chose one.
std::string encodeCompanion(const LayoutCompanion& companion, const FieldDimensions& dimensions);
// What the bytes hold for a layout of these dimensions, lanes numbered from 1 and
// in the scene; nothing, with the reason in `error`, when they are not such a file.
std::optional<LayoutCompanion>
decodeCompanion(const std::string& bytes, const FieldDimensions& dimensions, std::string& error);

// The same for a layout in yards, lanes only.
std::string encodeLanes(const std::vector<Lane>& lanes);
std::optional<std::vector<Lane>> decodeLanes(const std::string& bytes, std::string& error);

// What is kept beside a layout file: nothing kept when there is no lanes file;
// nothing, with the reason in `error` (naming the file), when it cannot be read
// or is refused.
std::optional<LayoutCompanion> readCompanionBeside(const std::string& fieldPath,
                                                   const FieldDimensions& dimensions,
                                                   std::string& error);

namespace lanesFormat {
constexpr int version = 1;
// A file larger than this, or with more lanes, is refused.
constexpr std::size_t largestFile = 4u << 20;
constexpr std::size_t mostLanes = 10000;
} // namespace lanesFormat
