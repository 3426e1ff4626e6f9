#pragma once

#include <cstddef>
#include <string>

// The most characters a bunker's label keeps: a call, not a note.
constexpr std::size_t longestLabel = 40;

// A label as a bunker keeps it (UTF-8): control characters and line breaks
// become spaces, runs of blanks one space, none at either end, and what is
// longer than `longestLabel` characters is cut there.
std::string cleanLabel(const std::string& text);
