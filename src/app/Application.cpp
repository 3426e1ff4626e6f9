#include "app/Application.h"

#include "editor/EditWindowProc.h"
#include "kits/FieldKit.h"
#include "kits/KitScan.h"
#include "kits/PaletteWindow.h"
#include "platform/Platform.h"
#include "shell/CommandLine.h"
#include "shell/HomeDir.h"
#include "shell/ShellState.h"
#include "shell/Waits.h"
#include "ui/AppWindow.h"
#include "ui/MainWindowProc.h"
#include "ui/MessagePump.h"
#include "ui/Splash.h"
#include "view/EditorApp.h"
#include "view/ViewSettings.h"

#include <OgreException.h>

#include <QApplication>
#include <QCursor>

#include <unistd.h>

namespace {

const char* const defaultKitPath = "../fieldkits/default.tvk";

void log(const char* text) {
    logFile.writeEntry(text, true);
}

void createWindows() {
    mainWindow.create(mainWindowProc);
    log("The Main Window Was Created");
    editWindow.parent = &mainWindow;
    editWindow.create(editWindowProc);
    log("The Edit Window Was Created");
    paletteWindow.parent = &mainWindow;
    paletteWindow.create(paletteWindowProc);
    log("The Field Kit Window Was Created");
}

bool startEngine() {
    editorApp.setRenderParentWindow(editWindow.nativeHandle());
    try {
        if (!editorApp.start()) {
            // The configured render system is not installed: nothing to draw with.
            platform().messageBox(std::string("The render system \"") +
                                      renderSystemName(editorApp.rendererChoice) +
                                      "\" is not installed",
                                  "Error Message", BoxIconError | BoxTaskModal);
            log("OGRE FAILED TO INITILISE");
            return false;
        }
    } catch (const Ogre::Exception& failure) {
        platform().messageBox(failure.getFullDescription(), "Error Message",
                              BoxIconError | BoxTaskModal);
        log("OGRE FAILED TO INITILISE");
        return false;
    }
    log("OGRE WAS INITIALIZED");
    if (QWidget* edit = editWindow.widget())
        editorApp.resizeRenderWindow(edit->width(), edit->height());
    return true;
}

void loadFieldKits() {
    // A kit folder that cannot be entered is listed (and reported) by the scan.
    (void)chdir(fieldKitDir.c_str());
    scanKitFolder(fieldKitDir);
    enterHomeDir();
    log("Loaded All Of The Field Kits");
    fieldKit.load(defaultKitPath);
    log("Loaded The Default Field Kit");
}

void actOnCommandLine(const std::vector<std::string>& arguments) {
    const CommandLine line = parseCommandLine(arguments);
    if (line.kind == CommandLineKind::Ignored)
        return;
    log("Recieved Command From Command Line");
    if (line.kind == CommandLineKind::Field) {
        enterHomeDir();
        editorApp.openField(line.path);
        if (renderingEnabled)
            editorApp.redraw();
        log("Loaded A Field Through Command Line");
    } else if (line.kind == CommandLineKind::Kit) {
        enterHomeDir();
        fieldKit.load(line.path);
        paintPalette();
        log("Loaded A Fieldkit through commandline");
    }
}

void runMainLoop() {
    while (!quitRequested) {
        if (!platform().isDown(InputKey::LeftButton) && !clickArmed) {
            leftButtonReleased();
            dragState = 0;
            clickArmed = true;
            // A bunker just placed with Create Obj does not stay selected.
            if (currentTool == tool::CreateObj)
                editorApp.selectNone();
        }
        if (!platform().isDown(InputKey::RightButton) && !rightClickArmed)
            rightClickArmed = true;
        if (platform().isDown(InputKey::Up))
            editorApp.moveCamera(0, 0, 1.0f);
        if (platform().isDown(InputKey::Down))
            editorApp.moveCamera(0, 0, -1.0f);
        mainWindow.pumpMessage();
        editWindow.pumpMessage();
        paletteWindow.pumpMessage();
        for (DialogHandle dialog : {viewOptionsDialog, engineInfoDialog, productInfoDialog,
                                    newFieldDialog, resizeFieldDialog})
            if (dialog)
                pumpDialogMessage(dialog);
        if (mainWindow.lastMessageId() == msg::Quit)
            quitRequested = true;
    }
}

int shutDown() {
    log("TVX Shutting Down");
    renderingEnabled = false;
    editorApp.saveField("tmp/recovery.field");
    log("Field Was Saved");
    editorApp.releaseScene();
    log("OGRE WAS SHUT DOWN");
    editWindow.destroy();
    mainWindow.destroy();
    paletteWindow.destroy();
    log("Windows Were Shut Down");
    if (restartRequested) {
        log("Restart Was Enabled");
        enterHomeDir();
        platform().launch(homeDir + "/" + executableName, {});
    }
    log("TVX ShutDown");
    return 0;
}

} // namespace

int runApplication(const std::vector<std::string>& arguments) {
    loadDeliberateWaits();
    if (!findHomeDir()) {
        platform().messageBox("Failed To Find Tarvex Directory", "", BoxOk | BoxTopmost);
        return 1;
    }
    fieldKitDir = parentDirectory(homeDir) + "/fieldkits";
    logFile.writeHeader(true);
    log("Tarvex Started");
    log("Found Home Dir");
    showSplash(deliberateWaits.splashMs);
    viewSettings = ViewSettings{};
    log("View Settings Were Set");
    createWindows();
    if (!startEngine()) {
        editorApp.destroyRoot();
        return 1;
    }
    loadFieldKits();
    renderingEnabled = true;
    reapplyViewSettings();
    editorApp.restoreView();
    editorApp.redraw();
    if (QWidget* palette = paletteWindow.widget())
        palette->activateWindow();
    paintPalette();
    log("Setup View and Draw Field Kit");
    actOnCommandLine(arguments);
    if (QWidget* main = mainWindow.widget()) {
        main->activateWindow();
        main->setFocus();
    }
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    log("TVX Completed Initialization");
    runMainLoop();
    const int exitCode = shutDown();
    editorApp.destroyRoot();
    // Here, while the home directory is still known: the extracted files go.
    fieldKit.clear();
    return exitCode;
}
