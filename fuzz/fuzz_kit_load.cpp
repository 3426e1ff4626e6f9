// A whole kit load, as the editor does it, from an archive's bytes: mounting,
// "info.txt", extraction into tmp/, thumbnails and material scripts.
#include "engine/HeadlessEngine.h"
#include "kits/FieldKit.h"
#include "platform/Platform.h"

#include <OgreResourceGroupManager.h>

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

struct Engine {
    Engine() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_kit_load";
        static char* argv[] = {name, nullptr};
        application = new QGuiApplication(argc, argv);
        std::string pattern = (fs::temp_directory_path() / "tarvex-fuzz-XXXXXX").string();
        home = mkdtemp(pattern.data());
        fs::create_directory(home / "tmp");
        paths.home = paths.writable = paths.settings = home.string();
        kit = (home / "input.tvk").string();
    }
    // The kit's files go while the home is known, then the engine, as at the editor's exit.
    ~Engine() {
        fieldKit.clear();
        engine.reset();
        fs::remove_all(home);
    }
    QGuiApplication* application;
    fs::path home;
    std::string kit;
    AppPaths paths;
    std::unique_ptr<HeadlessEngine> engine = std::make_unique<HeadlessEngine>();
    FieldKit fieldKit{paths};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine engine;
    FieldKit& fieldKit = engine.fieldKit;
    std::ofstream(engine.kit, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fieldKit.load(engine.kit);
    fieldKit.clear();
    // Each input is a new kit: forget the mount the load made.
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    if (fieldKit.isArchiveMounted(engine.kit))
        resources.removeResourceLocation(engine.kit, Ogre::RGN_DEFAULT);
    fieldKit.mountedArchives.clear();
    fieldKit.mountedCount = 0;
    // And the materials it parsed, so that inputs do not pile up in memory.
    resources.clearResourceGroup(Ogre::RGN_DEFAULT);
    // Nothing may be left in tmp/ once the kit is cleared, nor anywhere else.
    if (!fs::is_empty(engine.home / "tmp"))
        std::abort();
    for (const auto& entry : fs::directory_iterator(engine.home))
        if (entry.path().filename() != "tmp" && entry.path().filename() != "input.tvk")
            std::abort();
    return 0;
}
