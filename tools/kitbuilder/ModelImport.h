#pragma once

#include <OgreAxisAlignedBox.h>
#include <OgreColourValue.h>
#include <OgreMesh.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// What a model file becomes in a kit, read with Assimp.

// The files Assimp reads for us, by extension (lower case, with the dot).
bool isImportedModel(const std::filesystem::path& file);
// glTF defines its lengths as meters, and Assimp turns Collada's own unit (and
// up axis) into meters (and Y up); the other formats leave lengths to the tool.
bool definesMeters(const std::filesystem::path& file);

// Lengths of a kit's meshes in one meter on the field.
float sceneLengthsPerMeter();

// Beyond these a model is refused: the editor would crawl, or the reading would.
constexpr std::size_t maxModelTriangles = 500000;
constexpr std::uintmax_t maxModelBytes = 64u << 20;

struct ImportOptions {
    double metersPerUnit = 1;               // what one length of the file is on the field
    bool zUp = false;                       // the file's Z axis points up (else its Y axis)
    std::string materialPrefix = "Import/"; // material names are global in the engine
};

// A texture for the kit: an entry name and either a file or the bytes of an
// image embedded in the model.
struct ModelTexture {
    std::string entry;
    std::filesystem::path file;
    std::string bytes;
};

struct ModelMaterial {
    std::string name;
    Ogre::ColourValue diffuse;
    std::string texture; // entry name, empty for none
};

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

// Reads a model file. Needs an engine (meshes and materials are its resources).
ImportedModel importModel(const std::filesystem::path& file, const ImportOptions& options);
// The same from bytes in memory; `formatHint` is the extension without its dot.
// Textures in files are not looked for.
ImportedModel importModelFromMemory(const void* bytes, std::size_t size, const char* formatHint,
                                    const ImportOptions& options);

// The engine's material script for the model's materials.
std::string materialScript(const ImportedModel& model);
