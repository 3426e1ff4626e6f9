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

std::unique_ptr<MainWindow> createWindows(EditorApp& editor, FieldKit& kit) {
    auto window = std::make_unique<MainWindow>(editor, kit);
    window->present();
    log("The Main Window Was Created");
    log("The Edit Window Was Created");
    log("The Field Kit Window Was Created");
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
    editor.resizeRenderWindow(view.width(), view.height());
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

void startAutosaving(EditorApp& editor, QTimer& timer, QElapsedTimer& sinceLast) {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&editor, &timer, &sinceLast] {
        if (!editor.document.isModified())
            return;
        // Never in the middle of a drag.
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            timer.start(draggingRetryMs);
            return;
        }
        editor.autosave();
        sinceLast.restart();
    });
    QObject::connect(&editor.document.undoStack(), &QUndoStack::indexChanged, &timer, [&] {
        if (!editor.document.isModified() || timer.isActive())
            return;
        const qint64 wait = sinceLast.isValid() ? autosaveIntervalMs - sinceLast.elapsed() : 0;
        timer.start(static_cast<int>(std::max<qint64>(firstAutosaveMs, wait)));
    });
}

// A session that ended with unsaved changes left a copy: offer it back.
void offerLostSession(EditorApp& editor) {
    const std::string copy = editor.lostSessionCopy();
    if (copy.empty())
        return;
    std::optional<Layout> layout = editor.readLayoutQuietly(copy);
    if (!layout) {
        log("Ignored A Broken Copy Of The Last Session");
        editor.forgetLostSession();
        return;
    }
    log("Offered To Restore The Last Session");
    const BoxAnswer answer = platform().messageBox(
        "Restore the layout from your last session?", "Tarvex", BoxRestoreDiscard);
    editor.forgetLostSession();
    if (answer != BoxAnswer::Restore) {
        log("Discarded The Last Session");
        return;
    }
    editor.document.replace(std::move(*layout));
    editor.document.markUnsaved(); // the title follows with its star
    log("Restored The Last Session");
    editor.autosave();
}

void loadFieldKits(FieldKit& kit) {
    // A kit folder that cannot be entered is listed (and reported) by the scan.
    (void)chdir(fieldKitDir.c_str());
    scanKitFolder(kit, fieldKitDir);
    enterHomeDir();
    log("Loaded All Of The Field Kits");
    kit.load(defaultKitPath);
    log("Loaded The Default Field Kit");
}

void actOnCommandLine(EditorApp& editor, FieldKit& kit,
                      const std::vector<std::string>& arguments) {
    const CommandLine line = parseCommandLine(arguments);
    if (line.kind == CommandLineKind::Ignored)
        return;
    log("Recieved Command From Command Line");
    if (line.kind == CommandLineKind::Field) {
        enterHomeDir();
        openLayoutFile(editor, line.path);
        if (editor.renderingEnabled)
            editor.redraw();
        log("Loaded A Field Through Command Line");
    } else if (line.kind == CommandLineKind::Kit) {
        enterHomeDir();
        kit.load(line.path);
        log("Loaded A Fieldkit through commandline");
    }
}

// What the program does each time Qt's loop has handled what was pending and
// is about to wait: a button let go ends its gesture, a held Up or Down key
// moves the camera, a quit asked for ends the loop. Not inside a modal box's
// own loop: those changes wait until the box has closed.
void afterEvents(EditorApp& editor, EditGestures& gestures) {
    if (QThread::currentThread()->loopLevel() != 1)
        return;
    gestures.afterEvents();
    if (platform().isDown(InputKey::Up))
        editor.moveCamera(0, 0, 1.0f);
    if (platform().isDown(InputKey::Down))
        editor.moveCamera(0, 0, -1.0f);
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
    log("TVX Shutting Down");
    editor.renderingEnabled = false;
    editor.writeRecoveryCopy();
    log("Field Was Saved");
    editor.releaseScene();
    log("OGRE WAS SHUT DOWN");
    window.reset();
    log("Windows Were Shut Down");
    if (editor.restartRequested) {
        log("Restart Was Enabled");
        enterHomeDir();
        platform().launch(homeDir + "/" + executableName, {});
    }
    log("TVX ShutDown");
    return 0;
}

} // namespace

int runApplication(const std::vector<std::string>& arguments) {
    EditorApp editor;
    FieldKit kit;
    editor.kit = &kit;
    if (!findHomeDir()) {
        platform().messageBox("Failed To Find Tarvex Directory", "", BoxOk | BoxTopmost);
        return 1;
    }
    fieldKitDir = parentDirectory(homeDir) + "/fieldkits";
    logFile.writeHeader(true);
    log("Tarvex Started");
    log("Found Home Dir");
    editor.waits = deliberateWaitsFromEnvironment();
    showSplash(editor.waits.splashMs);
    editor.viewSettings = ViewSettings{};
    log("View Settings Were Set");
    std::unique_ptr<MainWindow> window = createWindows(editor, kit);
    if (!startEngine(editor, *window->editView())) {
        editor.destroyRoot();
        return 1;
    }
    checkTmpFolder();
    loadFieldKits(kit);
    editor.renderingEnabled = true;
    editor.reapplyViewSettings();
    editor.restoreView();
    editor.redraw();
    window->paletteView()->update();
    log("Setup View and Draw Field Kit");
    // First: a layout named on the command line then asks about the restored one.
    offerLostSession(editor);
    actOnCommandLine(editor, kit, arguments);
    QTimer autosaveTimer;
    QElapsedTimer sinceAutosave;
    startAutosaving(editor, autosaveTimer, sinceAutosave);
    window->activateWindow();
    window->setFocus();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    log("TVX Completed Initialization");
    runMainLoop(editor, window->gestures());
    const int exitCode = shutDown(editor, std::move(window));
    editor.destroyRoot();
    // Here, while the home directory is still known: the extracted files go.
    kit.clear();
    return exitCode;
}
