#pragma once

#include "model/BunkerLabel.h"

#include <string>

// A label as a bunker keeps it (UTF-8): control characters and line breaks
// become spaces, runs of blanks one space, none at either end, and what is
// longer than `longestLabel` characters is cut there.
std::string cleanLabel(const std::string& text);
