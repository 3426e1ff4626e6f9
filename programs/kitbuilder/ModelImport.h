#pragma once

#include "ModelRead.h"

#include <OgreMesh.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// What a model file becomes in a kit: an engine mesh and its materials.

struct ImportedModel {
    std::string problem; // why the model cannot go into a kit; empty when it can
    Ogre::MeshPtr mesh;  // in scene lengths, standing on y = 0, centred on x = z = 0
    std::vector<ModelMaterial> materials;
    std::vector<ModelTexture> textures;
    std::size_t triangles = 0;

    ImportedModel() = default;
    ImportedModel(const ImportedModel&) = delete;
    ImportedModel& operator=(const ImportedModel&) = delete;
    ImportedModel(ImportedModel&&) = default;
    ImportedModel& operator=(ImportedModel&&) = default;
    ~ImportedModel(); // the mesh leaves the engine's mesh manager
};

// Reads a model file in a child process within the memory and time that
// ModelSandbox.h states. Needs an engine (meshes and materials are its resources).
ImportedModel importModel(const std::filesystem::path& file, const ImportOptions& options);
// The same from bytes in memory, read in this process; `formatHint` is the
// extension without its dot. Textures in files are not looked for.
ImportedModel importModelFromMemory(const void* bytes, std::size_t size, const char* formatHint,
                                    const ImportOptions& options);

// The engine's material script for the model's materials.
std::string materialScript(const ImportedModel& model);
