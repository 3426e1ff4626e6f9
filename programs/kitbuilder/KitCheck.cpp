#include "KitCheck.h"

#include "ModelImport.h"

#include "engine/HeadlessEngine.h"
#include "kits/BunkerTable.h"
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

// Width (x), depth (z) and height (y) on the field in meters, from the
// corners themselves: the engine pads a mesh's bounds.
Ogre::Vector3 measuredSize(const Ogre::Mesh& mesh) {
    const auto bounds = vertexBoundsOf(mesh);
    const Vec3 extent = bounds ? bounds->second - bounds->first : Vec3{};
    const float perMeter = sceneLengthsPerMeter() * fieldSpace::sceneScale;
    return Ogre::Vector3(extent.x, extent.y, extent.z) / perMeter;
}

// Not a constant of the file: the table of units may not be built yet when it would be.
float feetPerMeter() {
    return static_cast<float>(convertLength(1, ::meters(), ::feet()));
}

void printSize(const KitItem& item, const Ogre::Vector3& meters) {
    std::cout << item.label << ": " << triple(meters) << " m, " << triple(meters * feetPerMeter())
              << " ft (width x depth x height)\n";
}

// The table's word on the item: what the sport calls it and how big the real one is.
void printFacts(const KitItem& item) {
    const BunkerFacts& facts = item.facts;
    const Ogre::Vector3 meters(static_cast<float>(facts.longSide), static_cast<float>(facts.height),
                               static_cast<float>(facts.shortSide));
    std::cout << item.label << ": " << facts.code << ", " << facts.family << ", "
              << triple(meters * feetPerMeter()) << " ft, " << triple(meters)
              << " m (long x short x height; footprint " << sizeSourceName(facts.footprintSource)
              << ", height " << sizeSourceName(facts.heightSource) << ")\n";
}

// Allowed between a model and a table's size that was measured or listed.
constexpr double sizeTolerance = 0.05;

// A warning line for each side of the model that is off the table's size by
// more than the tolerance; estimates are not held against the model. The
// model's longer side on the ground is compared with the table's long one.
int warnOfSizes(const KitItem& item, const Ogre::Vector3& meters) {
    const BunkerFacts& facts = item.facts;
    const bool footprint = facts.footprintSource != SizeSource::Estimate;
    const bool height = facts.heightSource != SizeSource::Estimate;
    const struct {
        const char* side;
        bool compared;
        double model, table;
    } sides[] = {
        {"long side", footprint, std::max(meters.x, meters.z), facts.longSide},
        {"short side", footprint, std::min(meters.x, meters.z), facts.shortSide},
        {"height", height, meters.y, facts.height},
    };
    int warnings = 0;
    for (const auto& side : sides) {
        const double off = std::abs(side.model - side.table) / side.table;
        if (!side.compared || side.table <= 0 || off <= sizeTolerance)
            continue;
        std::ostringstream percent;
        percent << std::fixed << std::setprecision(1) << 100 * off;
        std::cout << item.label << ": warning: the model's " << side.side << " "
                  << threeSignificant(side.model) << " m is " << percent.str()
                  << " % off the table's " << threeSignificant(side.table) << " m\n";
        ++warnings;
    }
    return warnings;
}

} // namespace

bool checkKit(const std::string& kitPath) {
    const std::string absolute = fs::absolute(kitPath).string();
    ScratchHome home;
    ConsolePlatform console;
    setPlatform(&console);
    const HeadlessEngine engine;
    const AppPaths paths{home.path.string(), {}, {}, home.path.string(), home.path.string()};
    FieldKit fieldKit(paths);
    const KitLoad loaded = fieldKit.load(absolute);
    for (const std::string& message : loaded.messages)
        console.messageBox(message, "", BoxButtons::Ok, BoxLook::InFront);
    bool ok = loaded.loaded;
    int warnings = 0;
    {
        MaterialNames materialNames;
        for (const KitItem& item : fieldKit.items) {
            if (item.facts.known())
                printFacts(item);
            try {
                const Ogre::MeshPtr mesh =
                    Ogre::MeshManager::getSingleton().load(item.modelName, Ogre::RGN_DEFAULT);
                ok = checkMaterials(item, materialNames.names[mesh->getName()]) && ok;
                const Ogre::Vector3 meters = measuredSize(*mesh);
                printSize(item, meters);
                if (item.facts.known())
                    warnings += warnOfSizes(item, meters);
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
        std::cout << kitPath << ": " << fieldKit.itemCount() << " items, no errors"
                  << (warnings == 0   ? ""
                      : warnings == 1 ? ", 1 warning"
                                      : ", " + std::to_string(warnings) + " warnings")
                  << "\n";
    const bool clean = ok && console.shown == 0;
    fieldKit.clear();
    setPlatform(nullptr);
    return clean;
}
