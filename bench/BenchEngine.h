#pragma once

#include "BenchKit.h"
#include "BenchLayout.h"
#include "editor/EditorParts.h"
#include "editor/FieldSize.h"
#include "files/FieldFiles.h"
#include "kits/KitShelf.h"
#include "model/FieldDimensions.h"
#include "shell/AppPaths.h"
#include "shell/Waits.h"

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <filesystem>
#include <string>

// The editor on an engine without a render system, in a scratch home, with
// the default kit current: what the headless benchmarks measure.
class BenchEngine {
public:
    BenchEngine() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarvex-bench-XXXXXX").string();
        home = mkdtemp(pattern.data());
        std::filesystem::create_directory(home / "tmp");
        std::filesystem::copy_file(std::string(TARVEX_STAGE_BIN) + "/terrain.cfg",
                                   home / "terrain.cfg");
        editorApp.paths.home = editorApp.paths.writable = editorApp.paths.settings = home.string();
        editorApp.logFile.writeEnabled = true; // as in the program: saving logs every model name
        editorApp.waits = {0, 0, 0};
        editorApp.document.replace(Layout{});
        editorApp.startHeadless(std::string(TARVEX_STAGE_BIN) + "/media");
        editorApp.camera->setAspectRatio(1024.0f / 768.0f);
        editorApp.buildScene();
        editorApp.restoreView();
        kits.add(defaultKit());
    }
    ~BenchEngine() {
        kits.clear();
        editorApp.destroyRoot();
        std::filesystem::remove_all(home);
    }

    static std::string defaultKit() { return benchKitPath(); }

    // Bunkers in a square grid over the middle of the field, as many as asked.
    void placeBunkers(int count) {
        editorApp.document.addBunkers("Place", gridOfBunkers(fieldKit(), count), false);
    }

    // Before the engine is started, after it has gone.
    std::filesystem::path home;
    EditorParts parts;
    SceneView& editorApp = parts.scene;
    KitShelf& kits = parts.kits;
    FieldFiles& files = parts.files;
    // A layout file opened as File > Open opens one.
    void open(const std::string& path) {
        LayoutRead read = files.read(path);
        if (!read.layout)
            return;
        parts.edits.lanes.forgetGestures();
        editorApp.fitViewsToNextField();
        files.take(std::move(read));
    }
    // The default kit, first on the shelf.
    const FieldKit& fieldKit() const { return kits.kit(0); }
};
