#pragma once

#include <optional>
#include <string>

struct PackOptions {
    // Meters in one length of a model file (--units); unset: the file's own
    // unit where its format defines one, else meters.
    std::optional<double> metersPerUnit;
    bool zUp = false;     // --up z
    bool skipBad = false; // --skip-bad: a model that cannot be read is left out, not fatal
    std::string name;     // --name, the kit's name in its header; the folder's when empty
    std::string author;   // --author; "unknown" when empty
};

// Meters in one of the named lengths ("m", "cm", "mm", "ft", "in", "yd"), or none.
std::optional<double> metersPerUnitNamed(const std::string& name);

// Makes a kit archive from a folder of meshes (*.mesh), material scripts
// (*.material), thumbnails (*.bmp) and models in other formats (*.obj, *.gltf,
// *.glb, *.stl, *.dae, *.fbx) and an optional bunker table (bunkers.csv, whose
// rows must read and name models of the folder): one item per model, named by
// its file's stem.
// A mesh takes the same-stem material (else the folder's first); any other
// model becomes a mesh with its own material script and textures; the textures
// that the folder's scripts name are packed too, only from within the folder. A missing
// thumbnail is drawn from the model. Writes "info.txt" and replaces `output`
// only once the archive is complete. Errors go to stderr, notes to stdout.
bool packKit(const std::string& folder, const std::string& output, const PackOptions& options = {});
