#pragma once

#include "Thumbnail.h"

#include <filesystem>
#include <string>
#include <vector>

// The textures that a folder's engine material scripts name, to go into its kit.
struct ScriptTextures {
    std::vector<std::string> entries; // as the scripts name them, each a file of the folder
    ThumbnailSurfaces surfaces;       // each material's colour and first texture
    bool ok = true;                   // false: a name was refused and not left out
};

// Reads the scripts. A name that is absolute, passes through "..", or leads
// out of the folder by a link is refused, as is one with no file: a message
// to stderr, and with `skipBad` the kit goes without that texture.
ScriptTextures readScriptTextures(const std::filesystem::path& folder,
                                  const std::vector<std::string>& scripts, bool skipBad);
