#pragma once

#include "editor/KitModels.h"
#include "kits/KitShelf.h"
#include "shell/AppPaths.h"
#include "shell/Waits.h"
#include "tools/LayoutEditing.h"
#include "view/EditorApp.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

// A fresh EditorApp on an engine without a render system, its home in a fresh
// folder (log and terrain.cfg there) and the staged media.
class HeadlessEditor : public ::testing::Test {
protected:
    void SetUp() override {
        editorApp.waits = {0, 0, 0}; // the scripted clock stands still
        editorApp.paths = AppPaths{home.path.string(), {}, {}};
        std::filesystem::copy_file(std::string(TARVEX_STAGE_BIN) + "/terrain.cfg",
                                   home.file("terrain.cfg"),
                                   std::filesystem::copy_options::overwrite_existing);
        enterHomeDir(editorApp.paths);
        editorApp.kits = &kits;
        // Mounts belong to an engine: a fresh one (restart) has none.
        fieldKit.mountedArchives.clear();
        fieldKit.mountedCount = 0;
        kits.clear();
        kits.forgetMounts();
        editorApp.sceneDimensions = FieldDimensions{};
        editorApp.rendererChoice = renderer::OpenGL;
        editorApp.document.replace(Layout{});
        editorApp.viewSettings = ViewSettings{};
        editorApp.backgroundColour = Rgba{};
        editorApp.editSettings = EditSettings{};
        editorApp.tapes.clear();
        editorApp.lanes.forgetGestures();
        editorApp.lanes.setStance(Stance::Standing);
        editorApp.renderingEnabled = false;
        editorApp.restartRequested = false;
        editorApp.cameraView = CameraView::Top;
        for (CameraPose& pose : editorApp.storedViews)
            pose = CameraPose{};
        editorApp.startHeadless(std::string(TARVEX_STAGE_BIN) + "/media");
    }
    void TearDown() override { editorApp.destroyRoot(); }
    // A fresh engine and shell for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
    }

    Ogre::SceneManager& scene() const { return *editorApp.sceneManager; }
    Ogre::SceneNode* node(const std::string& name) const {
        return scene().getSceneNode(name, false);
    }

    // The log's entries without their time stamps.
    std::vector<std::string> logEntries() const {
        std::vector<std::string> entries;
        const std::string text = home.read("Tarvex.log");
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            std::string entry = text.substr(start, end - start);
            const std::size_t stamp = entry.find("\n : ");
            entries.push_back(stamp == std::string::npos ? entry : entry.substr(stamp + 4));
        }
        return entries;
    }

    TempDir home;
    EditorApp editorApp;
    // One kit loaded by itself, and the editor's shelf of kits.
    FieldKit fieldKit{editorApp.paths};
    KitShelf kits{editorApp.paths};
    // What the tools work on, as the main window gives it them.
    KitModels kitModels{editorApp.kits};
    ToolContext tools{editorApp.document, editorApp,       editorApp,       kitModels,
                      editorApp.readout,  editorApp.tapes, editorApp.lanes, editorApp.editSettings};
};
