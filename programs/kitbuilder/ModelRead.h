#pragma once

#include "ModelData.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// A model file read with Assimp into plain data: no engine is needed.

// The files Assimp reads for us, by extension (lower case, with the dot).
bool isImportedModel(const std::filesystem::path& file);
// Whether `file` lies inside `folder` once links and ".." are followed.
bool isWithinFolder(const std::filesystem::path& folder, const std::filesystem::path& file);
// glTF and Collada give their lengths in meters (Assimp turns Collada's unit
// and up axis into meters and Y up), FBX in a unit its header names; OBJ and
// STL leave the unit to the tool that wrote them.
bool carriesItsOwnUnit(const std::filesystem::path& file);

// Lengths of a kit's meshes in one meter on the field.
float sceneLengthsPerMeter();

// Beyond these a model is refused: the editor would crawl, or the reading would.
constexpr std::size_t maxModelTriangles = 500000;
constexpr std::uintmax_t maxModelBytes = 64u << 20;
// No bunker is larger than a field.
constexpr double maxModelMeters = 1000;

struct ImportOptions {
    // What one length of a file without a unit of its own is on the field; meters when unset.
    std::optional<double> metersPerUnit;
    bool zUp = false;                       // the file's Z axis points up (else its Y axis)
    std::string materialPrefix = "Import/"; // material names are global in the engine
};

// The model in scene lengths, standing on y = 0, centred on x = z = 0.
ModelData readModelFile(const std::filesystem::path& file, const ImportOptions& options);
// The same from bytes in memory; `formatHint` is the extension without its dot.
// Textures in files are not looked for.
ModelData readModelBytes(const void* bytes, std::size_t size, const char* formatHint,
                         const ImportOptions& options);
