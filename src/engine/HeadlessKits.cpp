#include "engine/HeadlessKits.h"

#include <OgreException.h>
#include <OgreResourceGroupManager.h>
#include <OgreZip.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> kitArchives(const std::string& folder) {
    std::vector<fs::path> kits;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".tvk" && it->is_regular_file(error))
            kits.push_back(it->path());
    // One order on every machine: a model in two kits comes from the first.
    std::sort(kits.begin(), kits.end());
    return kits;
}

// Opened on its own first: an archive that is no zip never reaches the
// engine's archive manager, which leaks what it fails to open.
void checkIsZip(const std::string& path) {
    Ogre::ZipArchiveFactory factory;
    Ogre::Archive* archive = factory.createInstance(path, true);
    try {
        archive->load();
    } catch (const Ogre::Exception&) {
        factory.destroyInstance(archive);
        throw;
    }
    archive->unload();
    factory.destroyInstance(archive);
}

} // namespace

const char* HeadlessKits::group() {
    return Ogre::RGN_DEFAULT;
}

HeadlessKits::HeadlessKits(const std::vector<std::string>& folders) {
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    std::vector<fs::path> kits;
    for (const std::string& folder : folders) {
        const std::vector<fs::path> found = kitArchives(folder);
        kits.insert(kits.end(), found.begin(), found.end());
    }
    for (const fs::path& kit : kits) {
        const std::string path = fs::absolute(kit).string();
        try {
            checkIsZip(path);
            resources.addResourceLocation(path, "Zip", group(), true);
        } catch (const Ogre::Exception& e) {
            refused_.push_back(kit.string() + ": " + e.getDescription());
        }
    }
    // Parses the kits' material scripts; a broken script only loses its colours.
    try {
        resources.initialiseAllResourceGroups();
    } catch (const Ogre::Exception&) {
    }
}
