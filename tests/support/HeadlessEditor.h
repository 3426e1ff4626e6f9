#pragma once

#include "editor/EditorParts.h"
#include "editor/FieldSize.h"
#include "editor/KitModels.h"
#include "files/FieldFiles.h"
#include "files/RecoveryCopies.h"
#include "kits/KitShelf.h"
#include "shell/AppPaths.h"
#include "shell/Waits.h"
#include "tools/LayoutEditing.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

// A fresh editor (its scene view) on an engine without a render system, its home in a fresh
// folder (log and terrain.cfg there) and the staged media; the layout's files
// and recovery copies beside it, on the home's absolute paths.
class HeadlessEditor : public ::testing::Test {
protected:
    void SetUp() override {
        editorApp.waits = {0, 0, 0}; // the scripted clock stands still
        editorApp.paths =
            AppPaths{home.path.string(), {}, {}, home.path.string(), home.path.string()};
        std::filesystem::copy_file(std::string(TARVEX_STAGE_BIN) + "/terrain.cfg",
                                   home.file("terrain.cfg"),
                                   std::filesystem::copy_options::overwrite_existing);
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
        edits.settings = EditSettings{};
        edits.tapes.clear();
        edits.lanes.forgetGestures();
        edits.lanes.setStance(Stance::Standing);
        editorApp.renderingEnabled = false;
        editorApp.restartRequested = false;
        editorApp.cameraView = CameraView::Top;
        for (CameraPose& pose : editorApp.storedViews)
            pose = CameraPose{};
        told.clear();
        editorApp.startHeadless(std::string(TARVEX_STAGE_BIN) + "/media");
    }
    void TearDown() override { editorApp.destroyRoot(); }
    // A fresh engine and shell for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
    }

    // A layout file opened as File > Open opens one: what the files have to
    // tell is added to `told` in the order it would be told.
    bool open(const std::string& path) {
        LayoutRead read = files.read(path);
        if (!read.layout) {
            told.push_back(read.refusal);
            return false;
        }
        told.insert(told.end(), read.warnings.begin(), read.warnings.end());
        edits.lanes.forgetGestures();
        editorApp.fitViewsToNextField();
        if (const std::string copied = files.take(std::move(read)); !copied.empty())
            told.push_back(copied);
        return true;
    }
    // Save As; a failure's message is added to `told`.
    bool save(const std::string& path) {
        const FileWritten written = files.saveAs(path);
        if (!written.written)
            told.push_back(written.error);
        return written.written;
    }
    // What the program does at exit.
    void writeRecoveryCopy() {
        if (const FileWritten copy = recovery.writeAtExit(); !copy.written)
            told.push_back(copy.error);
        recovery.removeAutosave();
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
    // The editor's parts as the application owns them; the scene view and what
    // the tools leave for it under names of their own.
    EditorParts parts;
    SceneView& editorApp = parts.scene;
    EditState& edits = parts.edits;
    // One kit loaded by itself, and the editor's shelf of kits.
    FieldKit fieldKit{parts.paths};
    KitShelf& kits = parts.kits;
    // What the tools work on, as the main window gives it them.
    KitModels kitModels{kits};
    ToolContext tools{parts.document, editorApp, editorApp, kitModels, edits};
    FieldFiles& files = parts.files;
    RecoveryCopies& recovery = parts.recovery;
    // What the files had to tell, oldest first.
    std::vector<std::string> told;
};
