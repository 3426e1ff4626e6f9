#pragma once

#include <string>

// Assimp 5.2 reads a Collada list of indices ("<p>", "<vcount>", "<v>") that
// holds anything but digits and blanks without end, allocating as it goes,
// and crashes on an array without its count: such a file is refused before
// Assimp reads it.

// Why the Collada model in `bytes` cannot be read; empty when Assimp may try.
std::string colladaRefusal(const std::string& bytes);
