#pragma once

#include <string>

// What Assimp 5.2 cannot take from a glTF file, found before Assimp reads it:
// mesh compressions it lacks, and damage it crashes on or allocates without
// bound for (fuzzing found these): binary lengths past the file's end,
// skins without usable inverse bind matrices (glTF allows none; Assimp
// crashes), image types without a "/".

// Why the model in a .gltf or .glb file's bytes cannot be read, in a user's
// words; empty when Assimp may try.
std::string gltfRefusal(const std::string& bytes);
