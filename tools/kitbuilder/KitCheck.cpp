/*
 * Loads a kit into a headless editor and reports on standard output whether its models and
 * thumbnails can be used. The editor works through global objects, so checkKit points them at a
 * scratch home and a console platform and takes them down again before those locals end.
 */
#include "KitCheck.h"

#include "kits/FieldKit.h"
#include "platform/Platform.h"
#include "shell/ShellState.h"
#include "view/EditorApp.h"

#include <OgreException.h>
#include <OgreMeshManager.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// Message boxes become lines on standard output.
class ConsolePlatform : public Platform {
public:
    bool isDown(InputKey) override { return false; }
    ScreenPoint cursorPos() override { return {}; }
    std::uint32_t tickMs() override { return 0; }
    // Answers at once, so nothing waits for a user, and counts the box so that checkKit can fail
    // the kit for it.
    BoxAnswer messageBox(const std::string& text, const std::string& caption, unsigned) override {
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
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "tarvex-kit-XXXXXX").string();
        path = mkdtemp(pattern.data());
        fs::create_directory(path / "tmp");
    }
    ~ScratchHome() {
        // With an error code the removal does not throw, which a destructor must not do.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

} // namespace

bool checkKit(const std::string& kitPath) {
    const std::string absolute = fs::absolute(kitPath).string();
    ScratchHome home;
    homeDir = home.path.string();
    logFile.errorBoxesEnabled = false;
    ConsolePlatform console;
    // Set before the editor starts and the kit loads, so that their message boxes arrive here.
    setPlatform(&console);
    editorApp.startHeadless("");
    bool ok = fieldKit.load(absolute);
    // Goes on after a failure, so one run lists every missing model and unreadable thumbnail.
    for (const KitItem& item : fieldKit.items) {
        try {
            Ogre::MeshManager::getSingleton().load(item.modelName, Ogre::RGN_DEFAULT);
        } catch (const Ogre::Exception&) {
            std::cout << "Failed To Find: " << item.modelName << "\n";
            ok = false;
        }
        if (item.thumbnail.isNull()) {
            std::cout << "Cannot Read Thumbnail: " << item.imageName << "\n";
            ok = false;
        }
    }
    if (ok && console.shown == 0)
        std::cout << kitPath << ": " << fieldKit.itemCount() << " items, no errors\n";
    // A kit whose load succeeds but raised one message box still fails.
    const bool clean = ok && console.shown == 0;
    fieldKit.clear();
    editorApp.destroyRoot();
    // The console is a local object, so the global pointer must be cleared before it goes.
    setPlatform(nullptr);
    return clean;
}
