#include "app/Application.h"

#include "kits/FieldKit.h"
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
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

const char* const defaultKitPath = "../fieldkits/default.tvk";

std::unique_ptr<MainWindow> createWindows(EditorApp& editor, FieldKit& kit) {
    auto window = std::make_unique<MainWindow>(editor, kit);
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
        editor.log("Ignored A Broken Copy Of The Last Session");
        editor.forgetLostSession();
        return;
    }
    editor.log("Offered To Restore The Last Session");
    const BoxAnswer answer = platform().messageBox(
        "Restore the layout from your last session?", "Tarvex", BoxRestoreDiscard);
    editor.forgetLostSession();
    if (answer != BoxAnswer::Restore) {
        editor.log("Discarded The Last Session");
        return;
    }
    editor.fitViewsToNextField();
    editor.document.replace(std::move(*layout));
    editor.document.markUnsaved(); // the title follows with its star
    editor.log("Restored The Last Session");
    editor.autosave();
}

void loadFieldKits(EditorApp& editor, FieldKit& kit) {
    // A kit folder that cannot be entered is listed (and reported) by the scan.
    (void)chdir(editor.paths.fieldKits.c_str());
    scanKitFolder(kit, editor.paths.fieldKits);
    enterHomeDir(editor.paths);
    editor.log("Loaded All Of The Field Kits");
    kit.load(defaultKitPath);
    editor.log("Loaded The Default Field Kit");
}

void actOnCommandLine(EditorApp& editor, FieldKit& kit,
                      const std::vector<std::string>& arguments) {
    const CommandLine line = parseCommandLine(arguments);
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
        kit.load(line.path);
        editor.log("Loaded A Fieldkit through commandline");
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
    EditorApp editor;
    FieldKit kit(editor.paths);
    editor.kit = &kit;
    editor.paths.home = findHomeDir();
    if (editor.paths.home.empty()) {
        platform().messageBox("Failed To Find Tarvex Directory", "", BoxOk | BoxTopmost);
        return 1;
    }
    editor.paths.fieldKits = parentDirectory(editor.paths.home) + "/fieldkits";
    editor.logFile.writeHeader(true);
    editor.log("Tarvex Started");
    editor.log("Found Home Dir");
    editor.waits = deliberateWaitsFromEnvironment();
    showSplash(editor.paths, editor.waits.splashMs);
    editor.viewSettings = ViewSettings{};
    editor.log("View Settings Were Set");
    std::unique_ptr<MainWindow> window = createWindows(editor, kit);
    if (!startEngine(editor, *window->editView())) {
        editor.destroyRoot();
        return 1;
    }
    checkTmpFolder(editor);
    loadFieldKits(editor, kit);
    editor.renderingEnabled = true;
    editor.reapplyViewSettings();
    editor.restoreView();
    editor.redraw();
    window->paletteView()->update();
    editor.log("Setup View and Draw Field Kit");
    // First: a layout named on the command line then asks about the restored one.
    offerLostSession(editor);
    actOnCommandLine(editor, kit, arguments);
    QTimer autosaveTimer;
    QElapsedTimer sinceAutosave;
    startAutosaving(editor, autosaveTimer, sinceAutosave);
    window->activateWindow();
    window->setFocus();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    editor.log("TVX Completed Initialization");
    runMainLoop(editor, window->gestures());
    const int exitCode = shutDown(editor, std::move(window));
    editor.destroyRoot();
    // Here, while the home directory is still known: the extracted files go.
    kit.clear();
    return exitCode;
}
