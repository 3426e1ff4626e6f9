#pragma once

#include <string>

// What marks a label as the mirror image of another: "home can" across the 50
// is "home can′", and mirroring that back gives "home can" again.
constexpr const char* mirrorMark = "\u2032";

// The label of a bunker's mirror copy; empty stays empty.
std::string mirroredLabel(const std::string& label);
