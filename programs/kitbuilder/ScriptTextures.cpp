/*
 * Parses a folder's material scripts and gathers the texture files they name, along with a colour
 * and a picture for each material's thumbnail. Each name goes through refusal() before its file is
 * opened or listed, so a refused name reaches neither the entries nor the surfaces. Results from
 * all the scripts gather in one ScriptTextures, where materials of the same name share a surface.
 */
#include "ScriptTextures.h"

#include "MaterialScripts.h"
#include "ModelRead.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Why the texture cannot come from the folder; empty when it can.
std::string refusal(const fs::path& folder, const std::string& name) {
    // The name must not be empty, as front() is read. The backslash is tested by itself because it
    // is no separator on every platform.
    const fs::path path(name);
    if (path.has_root_path() || name.front() == '\\')
        return "which is an absolute path";
    // Compared part by part: "a/../b.png" is refused, while "a..b.png" is an ordinary file name.
    if (std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; }))
        return "which leads out of the folder through \"..\"";
    if (!isWithinFolder(folder, folder / path))
        return "which leads out of the folder";
    if (!fs::is_regular_file(folder / path))
        return "which is not in the folder";
    return {};
}

} // namespace

ScriptTextures readScriptTextures(const fs::path& folder, const std::vector<std::string>& scripts,
                                  bool skipBad) {
    ScriptTextures found;
    for (const std::string& script : scripts) {
        std::ifstream in(folder / script, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        for (const ScriptMaterial& material : materialsInScript(text)) {
            // Made even for a material without textures, so that its colour shows. When a name
            // comes again, the later colour wins but a texture already loaded stays.
            ThumbnailSurface& surface = found.surfaces[material.name];
            const Ogre::ColourValue colour = material.diffuse.value_or(Ogre::ColourValue::White);
            surface.colour =
                QColor::fromRgbF(std::clamp(colour.r, 0.0f, 1.0f), std::clamp(colour.g, 0.0f, 1.0f),
                                 std::clamp(colour.b, 0.0f, 1.0f));
            for (const std::string& name : material.textures) {
                const std::string problem = refusal(folder, name);
                if (!problem.empty()) {
                    std::cerr << "tarvex-kit: the material script " << script
                              << " names the texture " << name << ", " << problem
                              << ": a kit takes textures from its folder only"
                              << (skipBad ? "; packed without it" : "") << "\n";
                    found.ok = found.ok && skipBad;
                    continue;
                }
                // A picture that fails to load leaves the texture null, so the material's next one
                // is tried; the file is still listed below.
                if (surface.texture.isNull())
                    surface.texture.load(QString::fromStdString((folder / name).string()));
                if (std::find(found.entries.begin(), found.entries.end(), name) ==
                    found.entries.end())
                    found.entries.push_back(name);
            }
        }
    }
    return found;
}
