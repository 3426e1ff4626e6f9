#pragma once

#include <cstddef>
#include <string>

// The most characters a bunker's label keeps: a call, not a note.
constexpr std::size_t longestLabel = 40;

// What marks a label as the mirror image of another: "home can" across the 50
// is "home can′", and mirroring that back gives "home can" again.
constexpr const char* mirrorMark = "\u2032";

// The label of a bunker's mirror copy (UTF-8), cut to make room for the mark
// when it is as long as a label may be; empty stays empty.
std::string mirroredLabel(const std::string& label);
