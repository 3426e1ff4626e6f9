#pragma once

#include "kits/FieldKit.h"
#include "shell/ShellState.h"
#include "shell/Waits.h"
#include "view/EditorApp.h"
#include "view/FieldDimensions.h"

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
        homeDir = home.string();
        enterHomeDir();
        logFile.writeEnabled = true; // as in the program: saving logs every model name
        deliberateWaits = {0, 0, 0};
        editorApp.startHeadless(std::string(TARVEX_STAGE_BIN) + "/media");
        editorApp.camera->setAspectRatio(1024.0f / 768.0f);
        editorApp.buildScene();
        editorApp.restoreView();
        // Mounts belong to an engine: a fresh one has none.
        fieldKit.mountedArchives.clear();
        fieldKit.mountedCount = 0;
        fieldKit.load(defaultKit());
    }
    ~BenchEngine() {
        fieldKit.clear();
        editorApp.destroyRoot();
        std::filesystem::remove_all(home);
    }

    static std::string defaultKit() {
        return std::string(TARVEX_STAGE_BIN) + "/../fieldkits/default.tvk";
    }

    // Bunkers in a square grid over the middle of the field, as many as asked.
    static void placeBunkers(int count) {
        const int side = static_cast<int>(std::ceil(std::sqrt(count)));
        const float spacing = std::min(4.0f, 240.0f / static_cast<float>(side));
        for (int i = 0; i < count; ++i) {
            const Ogre::Vector3 at(1250 - side * spacing / 2 + (i % side) * spacing, 0,
                                   1250 - side * spacing / 2 + (i / side) * spacing);
            editorApp.createBunker(fieldKit.item(i % fieldKit.itemCount())->modelName, at,
                                   Ogre::Quaternion::IDENTITY);
        }
    }

    std::filesystem::path home;
};
