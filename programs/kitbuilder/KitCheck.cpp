#include "KitCheck.h"

#include "ModelImport.h"

#include "engine/HeadlessEngine.h"
#include "kits/FieldKit.h"
#include "model/FieldSpace.h"
#include "model/Units.h"
#include "platform/Platform.h"
#include "shapes/MeshVertices.h"
#include "shell/AppPaths.h"

#include <OgreException.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Message boxes become lines on standard output.
class ConsolePlatform : public Platform {
public:
    bool isDown(InputKey) override { return false; }
    ScreenPoint cursorPos() override { return {}; }
    std::uint32_t tickMs() override { return 0; }
    BoxAnswer messageBox(const std::string& text, const std::string& caption, BoxButtons,
                         BoxLook) override {
        std::cout << (caption.empty() ? "Error" : caption) << ": " << text << "\n";
        ++shown;
        return BoxAnswer::Ok;
    }
    bool fileDialog(const FileDialogRequest&, std::string&) override { return false; }
    bool launch(const std::string&, const std::vector<std::string>&) override { return false; }
    void openDocument(const std::string&, std::function<void()>) override {}
    void postQuit() override {}
    int shown = 0;
};

// A home of its own: the loader extracts into tmp/ and logs there.
struct ScratchHome {
    ScratchHome() {
        std::string pattern = (fs::temp_directory_path() / "tarvex-kit-XXXXXX").string();
        path = mkdtemp(pattern.data());
        fs::create_directory(path / "tmp");
    }
    ~ScratchHome() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// The engine forgets a submesh's material name when no such material exists:
// the names are taken as the mesh is read.
class MaterialNames : public Ogre::MeshSerializerListener {
public:
    MaterialNames() { Ogre::MeshManager::getSingleton().setListener(this); }
    ~MaterialNames() override { Ogre::MeshManager::getSingleton().setListener(nullptr); }
    MaterialNames(const MaterialNames&) = delete;
    MaterialNames& operator=(const MaterialNames&) = delete;

    void processMaterialName(Ogre::Mesh* mesh, Ogre::String* name) override {
        names[mesh->getName()].push_back(*name);
    }
    void processSkeletonName(Ogre::Mesh*, Ogre::String*) override {}
    void processMeshCompleted(Ogre::Mesh*) override {}

    std::map<std::string, std::vector<std::string>> names;
};

bool inKit(const std::string& entry) {
    return Ogre::ResourceGroupManager::getSingleton().resourceExists(Ogre::RGN_DEFAULT, entry);
}

// Every material the mesh draws with, and every texture those name, must come
// with the kit: the editor would draw the model white or black without them.
bool checkMaterials(const KitItem& item, const std::vector<std::string>& materials) {
    bool ok = true;
    if (!inKit(item.materialName)) {
        std::cout << item.label << ": the material script " << item.materialName
                  << " is not in the kit\n";
        ok = false;
    }
    for (const std::string& name : materials) {
        const Ogre::MaterialPtr material =
            Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_DEFAULT);
        if (!material) {
            std::cout << item.label << ": the material " << name << " is not in the kit\n";
            ok = false;
            continue;
        }
        for (const Ogre::Technique* technique : material->getTechniques())
            for (const Ogre::Pass* pass : technique->getPasses())
                for (const Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                    for (unsigned frame = 0; frame < unit->getNumFrames(); ++frame)
                        if (!unit->getFrameTextureName(frame).empty() &&
                            !inKit(unit->getFrameTextureName(frame))) {
                            std::cout << item.label << ": the texture "
                                      << unit->getFrameTextureName(frame) << " of the material "
                                      << name << " is not in the kit\n";
                            ok = false;
                        }
    }
    return ok;
}

// Three significant digits with their zeros, as a tape reads: "0.600",
// "0.00500", "123"; a length of nothing is "0".
std::string threeSignificant(double value) {
    std::ostringstream text;
    if (value == 0 || !std::isfinite(value)) {
        text << value;
        return text.str();
    }
    const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(value))));
    int decimals = std::max(0, 2 - magnitude);
    // 9.996 rounds to 10.0, not 10.00.
    if (std::abs(value) + 0.5 * std::pow(10.0, -decimals) >= std::pow(10.0, magnitude + 1))
        decimals = std::max(0, decimals - 1);
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

std::string triple(const Ogre::Vector3& lengths) {
    return threeSignificant(lengths.x) + " x " + threeSignificant(lengths.z) + " x " +
           threeSignificant(lengths.y);
}

// Width (x), depth (z) and height (y) on the field, from the corners
// themselves: the engine pads a mesh's bounds.
void printSize(const KitItem& item, const Ogre::Mesh& mesh) {
    const auto bounds = vertexBoundsOf(mesh);
    const Vec3 extent = bounds ? bounds->second - bounds->first : Vec3{};
    const float perMeter = sceneLengthsPerMeter() * fieldSpace::sceneScale;
    const Ogre::Vector3 meters = Ogre::Vector3(extent.x, extent.y, extent.z) / perMeter;
    const Ogre::Vector3 feet = meters * static_cast<float>(convertLength(1, ::meters(), ::feet()));
    std::cout << item.label << ": " << triple(meters) << " m, " << triple(feet)
              << " ft (width x depth x height)\n";
}

} // namespace

bool checkKit(const std::string& kitPath) {
    const std::string absolute = fs::absolute(kitPath).string();
    ScratchHome home;
    ConsolePlatform console;
    setPlatform(&console);
    const HeadlessEngine engine;
    const AppPaths paths{home.path.string(), {}, {}};
    FieldKit fieldKit(paths);
    const KitLoad loaded = fieldKit.load(absolute);
    for (const std::string& message : loaded.messages)
        console.messageBox(message, "", BoxButtons::Ok, BoxLook::InFront);
    bool ok = loaded.loaded;
    {
        MaterialNames materialNames;
        for (const KitItem& item : fieldKit.items) {
            try {
                const Ogre::MeshPtr mesh =
                    Ogre::MeshManager::getSingleton().load(item.modelName, Ogre::RGN_DEFAULT);
                ok = checkMaterials(item, materialNames.names[mesh->getName()]) && ok;
                printSize(item, *mesh);
            } catch (const Ogre::Exception&) {
                std::cout << "Failed To Find: " << item.modelName << "\n";
                ok = false;
            }
            if (item.thumbnail.isNull()) {
                std::cout << "Cannot Read Thumbnail: " << item.imageName << "\n";
                ok = false;
            }
        }
    }
    if (ok && console.shown == 0)
        std::cout << kitPath << ": " << fieldKit.itemCount() << " items, no errors\n";
    const bool clean = ok && console.shown == 0;
    fieldKit.clear();
    setPlatform(nullptr);
    return clean;
}
