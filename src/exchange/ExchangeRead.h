#pragma once

#include "model/FieldCodec.h"
#include "model/Layout.h"

#include <optional>
#include <string>
#include <vector>

// What reading a layout another tool wrote came to: the layout, or the first
// problem that refuses it (naming its line or entry), and what was taken with a
// warning (models no kit has).
struct ExchangeRead {
    std::optional<Layout> layout;
    std::string error;
    std::vector<std::string> warnings;
};

// What an exchanged file written for another tool holds, with what did not carry over.
struct ExchangeWritten {
    std::string text;
    std::vector<std::string> warnings;
    std::string error; // nothing written
};

namespace exchangeFormat {
// A list of the most bunkers a layout file holds is a few megabytes: more is no layout.
constexpr std::size_t largestFile = 64u << 20;
constexpr std::size_t mostBunkers = fieldFormat::maxBunkers;
} // namespace exchangeFormat

enum class LayoutFormat { Field, Csv, Json, Unknown };
// The format a file's extension names, letter case aside.
LayoutFormat layoutFormatOf(const std::string& path);

// "the list holds 100000 bunkers; a layout holds at most 65535".
std::string tooManyBunkers(std::size_t count, const char* what);
