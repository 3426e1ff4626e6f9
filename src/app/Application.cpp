#include "app/Application.h"

#include "editor/LayoutKits.h"
#include "kits/KitShelf.h"
#include "kits/KitScan.h"
#include "platform/Platform.h"
#include "shell/CommandLine.h"
#include "shell/HomeDir.h"
#include "shell/AppPaths.h"
#include "shell/Waits.h"
#include "shell/FileSaving.h"
#include "ui/LayoutFiles.h"
#include "ui/EditView.h"
#include "ui/MainWindow.h"
#include "ui/PaletteView.h"
#include "ui/QtPlatform.h"
#include "ui/Splash.h"
#include "view/EditorApp.h"
#include "view/ViewSettings.h"

#include <OgreException.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

const char* const defaultKitPath = "../fieldkits/default.tvk";

std::unique_ptr<MainWindow> createWindows(EditorApp& editor, KitShelf& kits) {
    auto window = std::make_unique<MainWindow>(editor, kits);
    window->present();
    editor.log("The Main Window Was Created");
    editor.log("The Edit Window Was Created");
    editor.log("The Field Kit Window Was Created");
    return window;
}

bool startEngine(EditorApp& editor, EditView& view) {
    editor.setRenderParentWindow(static_cast<std::uintptr_t>(view.winId()));
    try {
        if (!editor.start()) {
            // The configured render system is not installed: nothing to draw with.
            platform().messageBox(std::string("The render system \"") +
                                      renderSystemName(editor.rendererChoice) +
                                      "\" is not installed",
                                  "Error Message", BoxIconError | BoxTaskModal);
            editor.log("OGRE FAILED TO INITILISE");
            return false;
        }
    } catch (const Ogre::Exception& failure) {
        platform().messageBox(failure.getFullDescription(), "Error Message",
                              BoxIconError | BoxTaskModal);
        editor.log("OGRE FAILED TO INITILISE");
        return false;
    }
    editor.log("OGRE WAS INITIALIZED");
    editor.resizeRenderWindow(view.width(), view.height());
    return true;
}

// Recovery copies and kit files live in tmp/: say once when it cannot be written.
void checkTmpFolder(EditorApp& editor) {
    const std::string probe = editor.paths.home + "/tmp/.written";
    std::string error;
    if (replaceFileContents(probe, "", error)) {
        std::remove(probe.c_str());
        return;
    }
    editor.log("The tmp Folder Cannot Be Written");
    showErrorBox("The folder " + editor.paths.home + "/tmp cannot be written (" + error +
                 "): no recovery copy of the layout will be kept at exit and no autosave made.");
}

// A copy a little after the last change, once the changes have paused: every
// change is kept within seconds. Back where the file stands, the copy goes.
constexpr int autosaveAfterMs = 2000;
constexpr int draggingRetryMs = 1000;

struct AutosaveState {
    QTimer timer;
    std::uint64_t changes = 0; // changes of the history seen
    std::uint64_t copied = 0;  // the changes the copy holds
};

void startAutosaving(EditorApp& editor, AutosaveState& state) {
    state.timer.setSingleShot(true);
    QObject::connect(&state.timer, &QTimer::timeout, [&editor, &state] {
        if (!editor.document.isModified()) {
            editor.removeAutosave();
            state.copied = state.changes;
            return;
        }
        if (state.copied == state.changes)
            return;
        // Never in the middle of a drag.
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            state.timer.start(draggingRetryMs);
            return;
        }
        if (editor.autosave())
            state.copied = state.changes;
    });
    QObject::connect(&editor.document, &LayoutDocument::layoutChanged, &state.timer, [&state] {
        ++state.changes;
        state.timer.start(autosaveAfterMs);
    });
}

// A session that ended with unsaved changes left a copy: offer it back.
void offerLostSession(EditorApp& editor) {
    const std::string copy = editor.lostSessionCopy();
    if (copy.empty())
        return;
    std::optional<Layout> layout = editor.readLayoutQuietly(copy);
    if (!layout) {
        editor.log("Ignored A Broken Copy Of The Last Session");
        editor.forgetLostSession();
        return;
    }
    editor.log("Offered To Restore The Last Session");
    const BoxAnswer answer = platform().messageBox(
        "Restore the layout from your last session?", "Tarvex", BoxRestoreDiscard);
    // Ended while asked (a signal): the copy is taken back rather than lost, and
    // the recovery copy at exit keeps it for the next start.
    const bool ending = qtPlatform().quitWasPosted();
    editor.forgetLostSession();
    if (answer != BoxAnswer::Restore && !ending) {
        editor.log("Discarded The Last Session");
        return;
    }
    loadKitsOfLayout(*editor.kits, editor.paths, copy, layout->kits);
    editor.fitViewsToNextField();
    editor.document.replace(std::move(*layout));
    editor.document.markUnsaved(); // the title follows with its star
    editor.log("Restored The Last Session");
    editor.autosave();
}

// The kits beside the program, then the user's own; the default kit heads the
// palette. The user's folder is made when missing, so that there is a place to
// put kits in.
void loadFieldKits(EditorApp& editor, KitShelf& kits) {
    std::vector<std::string> found;
    scanKitFolder(editor.paths.fieldKits, found);
    if (!editor.paths.userKits.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(editor.paths.userKits, ignored);
        if (std::filesystem::is_directory(editor.paths.userKits, ignored))
            scanKitFolder(editor.paths.userKits, found);
    }
    enterHomeDir(editor.paths);
    const std::string defaultKey = kitFileKey(defaultKitPath);
    for (const std::string& path : found)
        if (kitFileKey(path) != defaultKey)
            kits.add(path);
    editor.log("Loaded All Of The Field Kits");
    if (kits.add(defaultKitPath))
        kits.moveToFront(*kits.indexOfFile(defaultKitPath));
    if (kits.item({0, 0}))
        kits.chosen = KitItemRef{0, 0};
    editor.log("Loaded The Default Field Kit");
}

// `startFolder`: where the program was started, which a relative path on the
// command line is relative to (as in any shell), not the program's own folder.
void actOnCommandLine(EditorApp& editor, KitShelf& kits,
                      const std::vector<std::string>& arguments, const std::string& startFolder) {
    CommandLine line = parseCommandLine(arguments);
    if (!line.path.empty() && line.path.front() != '/' && !startFolder.empty())
        line.path = startFolder + "/" + line.path;
    if (line.kind == CommandLineKind::Ignored)
        return;
    editor.log("Recieved Command From Command Line");
    if (line.kind == CommandLineKind::Field) {
        enterHomeDir(editor.paths);
        openLayoutFile(editor, line.path);
        if (editor.renderingEnabled)
            editor.redraw();
        editor.log("Loaded A Field Through Command Line");
    } else if (line.kind == CommandLineKind::Kit) {
        enterHomeDir(editor.paths);
        kits.addAndChoose(line.path);
        editor.log("Loaded A Fieldkit through commandline");
    }
}

// What the program does each time Qt's loop has handled what was pending and
// is about to wait: a button let go ends its gesture, a held Up or Down key
// moves the camera, the pass's frame is drawn, a quit asked for ends the loop.
// Not inside a modal box's own loop: those changes wait until the box has closed.
void afterEvents(EditorApp& editor, EditGestures& gestures) {
    if (QThread::currentThread()->loopLevel() != 1)
        return;
    gestures.afterEvents();
    if (platform().isDown(InputKey::Up))
        editor.moveCamera(0, 0, 1.0f);
    if (platform().isDown(InputKey::Down))
        editor.moveCamera(0, 0, -1.0f);
    // Drawn here, the frame asked for now wakes the loop for no further pass.
    editor.frames.drawPending();
    if (qtPlatform().quitWasPosted())
        QCoreApplication::exit(0);
}

void runMainLoop(EditorApp& editor, EditGestures& gestures) {
    if (qtPlatform().quitWasPosted())
        return;
    const QMetaObject::Connection pass =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock,
                         [&editor, &gestures] { afterEvents(editor, gestures); });
    QApplication::exec();
    QObject::disconnect(pass);
}

int shutDown(EditorApp& editor, std::unique_ptr<MainWindow> window) {
    editor.log("TVX Shutting Down");
    editor.renderingEnabled = false;
    editor.writeRecoveryCopy();
    editor.log("Field Was Saved");
    editor.releaseScene();
    editor.log("OGRE WAS SHUT DOWN");
    window.reset();
    editor.log("Windows Were Shut Down");
    if (editor.restartRequested) {
        editor.log("Restart Was Enabled");
        enterHomeDir(editor.paths);
        platform().launch(editor.paths.home + "/" + executableName, {});
    }
    editor.log("TVX ShutDown");
    return 0;
}

} // namespace

int runApplication(const std::vector<std::string>& arguments) {
    std::error_code unknown;
    const std::string startFolder = std::filesystem::current_path(unknown).string();
    EditorApp editor;
    KitShelf kits(editor.paths);
    editor.kits = &kits;
    editor.paths.home = findHomeDir();
    if (editor.paths.home.empty()) {
        platform().messageBox("Failed To Find Tarvex Directory", "", BoxOk | BoxTopmost);
        return 1;
    }
    editor.paths.fieldKits = parentDirectory(editor.paths.home) + "/fieldkits";
    editor.paths.userKits = userKitFolder();
    editor.logFile.writeHeader(true);
    editor.log("Tarvex Started");
    editor.log("Found Home Dir");
    editor.waits = deliberateWaitsFromEnvironment();
    showSplash(editor.paths, editor.waits.splashMs);
    editor.viewSettings = ViewSettings{};
    editor.log("View Settings Were Set");
    std::unique_ptr<MainWindow> window = createWindows(editor, kits);
    if (!startEngine(editor, *window->editView())) {
        editor.destroyRoot();
        return 1;
    }
    checkTmpFolder(editor);
    loadFieldKits(editor, kits);
    editor.renderingEnabled = true;
    editor.reapplyViewSettings();
    editor.restoreView();
    editor.redraw();
    window->paletteView()->update();
    editor.log("Setup View and Draw Field Kit");
    // First: a layout named on the command line then asks about the restored one.
    offerLostSession(editor);
    actOnCommandLine(editor, kits, arguments, startFolder);
    AutosaveState autosaving;
    startAutosaving(editor, autosaving);
    window->activateWindow();
    window->setFocus();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    editor.log("TVX Completed Initialization");
    runMainLoop(editor, window->gestures());
    const int exitCode = shutDown(editor, std::move(window));
    editor.destroyRoot();
    // Here, while the home directory is still known: the extracted files go.
    kits.clear();
    return exitCode;
}
