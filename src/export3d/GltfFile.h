#pragma once

#include "export3d/FieldModel.h"

#include <string>

// The glTF file a path asks for by its extension: ".gltf" (its buffers in a
// ".bin" and its pictures in files beside it) or ".glb" (one file holding all).
enum class GltfFormat { Unknown, Text, Binary };
GltfFormat gltfFormatFor(const std::string& path);

struct GltfWritten {
    bool written = false;
    std::string error; // why not, when not
};

// Writes the field to `path` through Assimp's exporter. Every file appears
// whole or not at all: each is written beside its place and renamed there, the
// ".gltf" last, and on failure the files this call made are removed again.
GltfWritten writeGltf(const FieldModel& field, const std::string& path);
