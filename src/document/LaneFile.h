#pragma once

#include "model/Lane.h"

#include <optional>
#include <string>
#include <vector>

// Lanes are kept beside a layout's file, in "<name>.field.lanes" (JSON), so
// that the layout's own format does not change.
std::string lanesFileOf(const std::string& fieldPath);

// The lanes file's bytes: a version and each lane's ends (scene x and z) and stance.
std::string encodeLanes(const std::vector<Lane>& lanes);

// The lanes the bytes hold, numbered from 1; nothing, with the reason in
// `error`, when they are not such a file.
std::optional<std::vector<Lane>> decodeLanes(const std::string& bytes, std::string& error);

// The lanes kept beside a layout file: none when there is no lanes file;
// nothing, with the reason in `error` (naming the file), when it cannot be read
// or is refused.
std::optional<std::vector<Lane>> readLanesBeside(const std::string& fieldPath, std::string& error);

namespace lanesFormat {
constexpr int version = 1;
// A file larger than this, or with more lanes, is refused.
constexpr std::size_t largestFile = 4u << 20;
constexpr std::size_t mostLanes = 10000;
} // namespace lanesFormat
