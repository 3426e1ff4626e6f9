#pragma once

#include <string>
#include <vector>

// The package's kit: made from other kits for the models a layout uses, and
// checked for them when the package is read.

struct PackedKit {
    std::string bytes; // the kit archive
    std::vector<std::string> missingModels;
    std::vector<std::string> clashingEntries;
};

// A kit named `name` by `author` of exactly `models`: each one's record, mesh,
// thumbnail and material script, and the textures that script names, from the
// first of `kitPaths` whose info.txt names the model and which holds its mesh.
// A kit that cannot be read has no models. False, with `error` set, when the
// archive cannot be made.
bool packModels(const std::vector<std::string>& models, const std::vector<std::string>& kitPaths,
                const std::string& name, const std::string& author, PackedKit& kit,
                std::string& error);

// Which of `models` the kit's info.txt does not name with a mesh the kit holds.
std::vector<std::string> modelsLacking(const std::string& kitBytes,
                                       const std::vector<std::string>& models);

// The names that a material script's "texture NAME" lines give.
std::vector<std::string> texturesNamedIn(const std::string& materialScript);

// The models a layout's bunkers name, each once, in the order they first appear;
// false, with `error` set, when the bytes are no layout.
bool modelsOfLayout(const std::string& fieldBytes, std::vector<std::string>& models,
                    std::string& error);
