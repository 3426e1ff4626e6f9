#pragma once

#include <OgreColourValue.h>

#include <optional>
#include <string>
#include <vector>

// What the kit builder needs of an engine material script (*.material): each
// material's colour and the textures its texture units name.

struct ScriptMaterial {
    std::string name;
    std::optional<Ogre::ColourValue> diffuse; // its first pass's, when a number
    std::vector<std::string> textures;        // as named, in order
};

std::vector<ScriptMaterial> materialsInScript(const std::string& script);
