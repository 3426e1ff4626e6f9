#include "app/Application.h"

#include "kits/FieldKit.h"
#include "kits/KitScan.h"
#include "platform/Platform.h"
#include "shell/CommandLine.h"
#include "shell/HomeDir.h"
#include "shell/ShellState.h"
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
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

const char* const defaultKitPath = "../fieldkits/default.tvk";

void log(const char* text) {
    logFile.writeEntry(text, true);
}

std::unique_ptr<MainWindow> createWindows() {
    auto window = std::make_unique<MainWindow>();
    window->present();
    log("The Main Window Was Created");
    log("The Edit Window Was Created");
    log("The Field Kit Window Was Created");
    return window;
}

bool startEngine(EditView& view) {
    editorApp.setRenderParentWindow(static_cast<std::uintptr_t>(view.winId()));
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
    editorApp.resizeRenderWindow(view.width(), view.height());
    return true;
}

// Recovery copies and kit files live in tmp/: say once when it cannot be written.
void checkTmpFolder() {
    const std::string probe = homeDir + "/tmp/.written";
    std::string error;
    if (replaceFileContents(probe, "", error)) {
        std::remove(probe.c_str());
        return;
    }
    log("The tmp Folder Cannot Be Written");
    showErrorBox("The folder " + homeDir + "/tmp cannot be written (" + error +
                 "): no recovery copy of the layout will be kept at exit and no autosave made.");
}

// The first copy a little after the first change, then at most once a minute.
constexpr int firstAutosaveMs = 2000;
constexpr int autosaveIntervalMs = 60000;
constexpr int draggingRetryMs = 1000;

void startAutosaving(QTimer& timer, QElapsedTimer& sinceLast) {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&timer, &sinceLast] {
        if (!editorApp.document.isModified())
            return;
        // Never in the middle of a drag.
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            timer.start(draggingRetryMs);
            return;
        }
        editorApp.autosave();
        sinceLast.restart();
    });
    QObject::connect(&editorApp.document.undoStack(), &QUndoStack::indexChanged, &timer, [&] {
        if (!editorApp.document.isModified() || timer.isActive())
            return;
        const qint64 wait = sinceLast.isValid() ? autosaveIntervalMs - sinceLast.elapsed() : 0;
        timer.start(static_cast<int>(std::max<qint64>(firstAutosaveMs, wait)));
    });
}

// A session that ended with unsaved changes left a copy: offer it back.
void offerLostSession() {
    const std::string copy = editorApp.lostSessionCopy();
    if (copy.empty())
        return;
    std::optional<Layout> layout = editorApp.readLayoutQuietly(copy);
    if (!layout) {
        log("Ignored A Broken Copy Of The Last Session");
        editorApp.forgetLostSession();
        return;
    }
    log("Offered To Restore The Last Session");
    const BoxAnswer answer = platform().messageBox(
        "Restore the layout from your last session?", "Tarvex", BoxRestoreDiscard);
    editorApp.forgetLostSession();
    if (answer != BoxAnswer::Restore) {
        log("Discarded The Last Session");
        return;
    }
    editorApp.document.replace(std::move(*layout));
    editorApp.document.markUnsaved(); // the title follows with its star
    log("Restored The Last Session");
    editorApp.autosave();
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
        openLayoutFile(line.path);
        if (editorApp.renderingEnabled)
            editorApp.redraw();
        log("Loaded A Field Through Command Line");
    } else if (line.kind == CommandLineKind::Kit) {
        enterHomeDir();
        fieldKit.load(line.path);
        log("Loaded A Fieldkit through commandline");
    }
}

// What the program does each time Qt's loop has handled what was pending and
// is about to wait: a button let go ends its gesture, a held Up or Down key
// moves the camera, a quit asked for ends the loop. Not inside a modal box's
// own loop: those changes wait until the box has closed.
void afterEvents(EditGestures& gestures) {
    if (QThread::currentThread()->loopLevel() != 1)
        return;
    gestures.afterEvents();
    if (platform().isDown(InputKey::Up))
        editorApp.moveCamera(0, 0, 1.0f);
    if (platform().isDown(InputKey::Down))
        editorApp.moveCamera(0, 0, -1.0f);
    if (qtPlatform().quitWasPosted())
        QCoreApplication::exit(0);
}

void runMainLoop(EditGestures& gestures) {
    if (qtPlatform().quitWasPosted())
        return;
    const QMetaObject::Connection pass =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock,
                         [&gestures] { afterEvents(gestures); });
    QApplication::exec();
    QObject::disconnect(pass);
}

int shutDown(std::unique_ptr<MainWindow> window) {
    log("TVX Shutting Down");
    editorApp.renderingEnabled = false;
    editorApp.writeRecoveryCopy();
    log("Field Was Saved");
    editorApp.releaseScene();
    log("OGRE WAS SHUT DOWN");
    window.reset();
    log("Windows Were Shut Down");
    if (editorApp.restartRequested) {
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
    editorApp.viewSettings = ViewSettings{};
    log("View Settings Were Set");
    std::unique_ptr<MainWindow> window = createWindows();
    if (!startEngine(*window->editView())) {
        editorApp.destroyRoot();
        return 1;
    }
    checkTmpFolder();
    loadFieldKits();
    editorApp.renderingEnabled = true;
    reapplyViewSettings();
    editorApp.restoreView();
    editorApp.redraw();
    window->paletteView()->update();
    log("Setup View and Draw Field Kit");
    // First: a layout named on the command line then asks about the restored one.
    offerLostSession();
    actOnCommandLine(arguments);
    QTimer autosaveTimer;
    QElapsedTimer sinceAutosave;
    startAutosaving(autosaveTimer, sinceAutosave);
    window->activateWindow();
    window->setFocus();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    log("TVX Completed Initialization");
    runMainLoop(window->gestures());
    const int exitCode = shutDown(std::move(window));
    editorApp.destroyRoot();
    // Here, while the home directory is still known: the extracted files go.
    fieldKit.clear();
    return exitCode;
}
