#include "app/Application.h"

#include "editor/EditorParts.h"
#include "files/LayoutKits.h"
#include "files/RecoveryCopies.h"
#include "kits/KitScan.h"
#include "kits/KitShelf.h"
#include "platform/Platform.h"
#include "shell/AppPaths.h"
#include "shell/CommandLine.h"
#include "shell/HomeDir.h"
#include "shell/ProgramFiles.h"
#include "shell/Waits.h"
#include "shell/WritableFolders.h"
#include "ui/EditView.h"
#include "ui/LayoutFiles.h"
#include "ui/MainWindow.h"
#include "ui/PaletteView.h"
#include "ui/QtPlatform.h"
#include "ui/Splash.h"
#include "view/ViewSettings.h"

#include <OgreException.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

const char* const defaultKitName = "default.tvk";

void logFoldersWrittenTo(EditorParts& editor) {
    const AppPaths& paths = editor.paths;
    if (paths.writable == paths.home && paths.settings == paths.home) {
        editor.log("TVX Keeps Its Files Beside Itself");
        return;
    }
    editor.logFile.writeEntry("TVX Keeps Its Files In " + paths.writable +
                                  (paths.settings == paths.writable
                                       ? std::string()
                                       : " And Its Settings In " + paths.settings),
                              true);
}

std::unique_ptr<MainWindow> createWindows(EditorParts& editor) {
    auto window = std::make_unique<MainWindow>(editor);
    window->present();
    editor.log("The Main Window Was Created");
    editor.log("The Edit Window Was Created");
    editor.log("The Field Kit Window Was Created");
    return window;
}

bool startEngine(EditorParts& editor, EditView& view) {
    editor.scene.setRenderParentWindow(static_cast<std::uintptr_t>(view.winId()));
    try {
        if (!editor.scene.start()) {
            // The configured render system is not installed: nothing to draw with.
            platform().messageBox(std::string("The render system \"") +
                                      renderSystemName(editor.scene.rendererChoice) +
                                      "\" is not installed",
                                  "Error Message", BoxButtons::Ok, BoxLook::ErrorIcon);
            editor.log("OGRE FAILED TO INITILISE");
            return false;
        }
    } catch (const Ogre::Exception& failure) {
        platform().messageBox(failure.getFullDescription(), "Error Message", BoxButtons::Ok,
                              BoxLook::ErrorIcon);
        editor.log("OGRE FAILED TO INITILISE");
        return false;
    }
    editor.log("OGRE WAS INITIALIZED");
    editor.scene.resizeRenderWindow(view.width(), view.height());
    return true;
}

// Recovery copies and kit files live in tmp/: say once when it cannot be written,
// in one message with what the choice of folders met (which names tmp/ itself
// when nothing could be written).
void checkWritableFolders(EditorParts& editor, const std::string& folderProblems) {
    const std::string problem =
        folderProblems.empty() ? editor.recovery.folderProblem() : folderProblems;
    if (problem.empty())
        return;
    if (folderProblems.empty())
        editor.log("The tmp Folder Cannot Be Written");
    else
        editor.log("TVX Could Not Use Every Folder It Writes To");
    showErrorBox(problem);
}

// The folders written to, chosen once; what went wrong with them (the user's kit
// folder included, made here so that there is a place to put kits in) is told
// once the windows are up.
std::string chooseFolders(AppPaths& paths) {
    const WritableFolders chosen = chooseWritableFolders(paths.home, userFolderVariables());
    paths.writable = chosen.writable;
    paths.settings = chosen.settings;
    std::string problems = chosen.problem;
    const std::string kitsProblem =
        paths.userKits.empty() ? std::string() : unmadeReason(paths.userKits);
    if (!kitsProblem.empty())
        problems += (problems.empty() ? "" : " ") + std::string("The folder ") + paths.userKits +
                    " for your own kits cannot be made (" + kitsProblem +
                    "): kits put there will not be found.";
    return problems;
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

void startAutosaving(EditorParts& editor, AutosaveState& state) {
    RecoveryCopies& recovery = editor.recovery;
    state.timer.setSingleShot(true);
    QObject::connect(&state.timer, &QTimer::timeout, [&editor, &recovery, &state] {
        if (!editor.document.isModified()) {
            recovery.removeAutosave();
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
        if (recovery.autosave())
            state.copied = state.changes;
    });
    QObject::connect(&editor.document, &LayoutDocument::layoutChanged, &state.timer, [&state] {
        ++state.changes;
        state.timer.start(autosaveAfterMs);
    });
}

// A session that ended with unsaved changes left a copy: offer it back.
void offerLostSession(EditorParts& editor) {
    RecoveryCopies& recovery = editor.recovery;
    const std::string copy = recovery.lostSessionCopy();
    if (copy.empty())
        return;
    std::optional<Layout> layout = FieldFiles::readQuietly(copy);
    if (!layout) {
        editor.log("Ignored A Broken Copy Of The Last Session");
        recovery.forgetLostSession();
        return;
    }
    editor.log("Offered To Restore The Last Session");
    const BoxAnswer answer =
        platform().messageBox("Restore the layout from your last session?", "Tarvex",
                              BoxButtons::RestoreDiscard, BoxLook::Plain);
    // Ended while asked (a signal): the copy is taken back rather than lost, and
    // the recovery copy at exit keeps it for the next start.
    const bool ending = qtPlatform().quitWasPosted();
    recovery.forgetLostSession();
    if (answer != BoxAnswer::Restore && !ending) {
        editor.log("Discarded The Last Session");
        return;
    }
    loadKitsOfLayout(editor.kits, editor.paths, copy, layout->kits);
    editor.scene.fitViewsToNextField();
    editor.document.replace(std::move(*layout));
    editor.document.markUnsaved(); // the title follows with its star
    editor.log("Restored The Last Session");
    recovery.autosave();
}

// The kits beside the program, then the user's own; the default kit heads the
// palette.
void loadFieldKits(EditorParts& editor, KitShelf& kits) {
    std::vector<std::string> found;
    std::vector<std::string> messages;
    scanKitFolder(editor.paths.fieldKits, found, messages);
    std::error_code ignored;
    if (!editor.paths.userKits.empty() &&
        std::filesystem::is_directory(editor.paths.userKits, ignored))
        scanKitFolder(editor.paths.userKits, found, messages);
    kits.tell(messages);
    const std::string defaultKit = editor.paths.fieldKits + "/" + defaultKitName;
    const std::string defaultKey = kitFileKey(defaultKit);
    found.erase(
        std::remove_if(found.begin(), found.end(),
                       [&](const std::string& path) { return kitFileKey(path) == defaultKey; }),
        found.end());
    kits.addFound(found);
    editor.log("Loaded All Of The Field Kits");
    if (kits.add(defaultKit))
        kits.moveToFront(*kits.indexOfFile(defaultKit));
    if (kits.item({0, 0}))
        kits.chosen = KitItemRef{0, 0};
    editor.log("Loaded The Default Field Kit");
}

// `startFolder`: where the program was started, which a relative path on the
// command line is relative to (as in any shell), not the program's own folder.
void actOnCommandLine(EditorParts& editor, FieldFiles& files,
                      const std::vector<std::string>& arguments, const std::string& startFolder) {
    CommandLine line = parseCommandLine(arguments);
    if (!line.path.empty() && line.path.front() != '/' && !startFolder.empty())
        line.path = startFolder + "/" + line.path;
    if (line.kind == CommandLineKind::Ignored)
        return;
    editor.log("Recieved Command From Command Line");
    if (line.kind == CommandLineKind::Field) {
        openLayoutFile(editor, files, line.path);
        if (editor.scene.renderingEnabled)
            editor.scene.redraw();
        editor.log("Loaded A Field Through Command Line");
    } else if (line.kind == CommandLineKind::Kit) {
        files.kits().addAndChoose(line.path);
        editor.log("Loaded A Fieldkit through commandline");
    }
}

// What the program does each time Qt's loop has handled what was pending and
// is about to wait: a held Up or Down key moves the camera, the pass's frame is
// drawn, a quit asked for ends the loop. Not inside a modal box's own loop:
// those changes wait until the box has closed.
void afterEvents(EditorParts& editor) {
    if (QThread::currentThread()->loopLevel() != 1)
        return;
    if (platform().isDown(InputKey::Up))
        editor.scene.moveCamera(0, 0, 1.0f);
    if (platform().isDown(InputKey::Down))
        editor.scene.moveCamera(0, 0, -1.0f);
    // Drawn here, the frame asked for now wakes the loop for no further pass.
    editor.scene.frames.drawPending();
    if (qtPlatform().quitWasPosted())
        QCoreApplication::exit(0);
}

void runMainLoop(EditorParts& editor) {
    if (qtPlatform().quitWasPosted())
        return;
    const QMetaObject::Connection pass = QObject::connect(QAbstractEventDispatcher::instance(),
                                                          &QAbstractEventDispatcher::aboutToBlock,
                                                          [&editor] { afterEvents(editor); });
    QApplication::exec();
    QObject::disconnect(pass);
}

int shutDown(EditorParts& editor, std::unique_ptr<MainWindow> window) {
    RecoveryCopies& recovery = editor.recovery;
    editor.log("TVX Shutting Down");
    editor.scene.renderingEnabled = false;
    const FileWritten copy = recovery.writeAtExit();
    if (!copy.written)
        showErrorBox(copy.error);
    recovery.removeAutosave();
    editor.log("Field Was Saved");
    editor.scene.releaseScene();
    editor.log("OGRE WAS SHUT DOWN");
    window.reset();
    editor.log("Windows Were Shut Down");
    if (editor.scene.restartRequested) {
        editor.log("Restart Was Enabled");
        platform().launch(findHomeDir() + "/" + executableName, {});
    }
    editor.log("TVX ShutDown");
    return 0;
}

} // namespace

int runApplication(const std::vector<std::string>& arguments) {
    std::error_code unknown;
    const std::string startFolder = std::filesystem::current_path(unknown).string();
    EditorParts editor;
    KitShelf& kits = editor.kits;
    const std::string programFolder = findHomeDir();
    if (programFolder.empty()) {
        platform().messageBox("Failed To Find Tarvex Directory", "", BoxButtons::Ok,
                              BoxLook::InFront);
        return 1;
    }
    const ProgramFiles programFiles = programFilesBeside(programFolder);
    editor.paths.home = programFiles.home;
    editor.paths.fieldKits = programFiles.fieldKits;
    editor.paths.userKits = userKitFolder();
    const std::string folderProblems = chooseFolders(editor.paths);
    // An installed home is the system's, read-only: file dialogs start in the user's own.
    qtPlatform().setDefaultFolder(programFiles.installed ? QDir::homePath().toStdString()
                                                         : editor.paths.home);
    editor.logFile.writeHeader(true);
    editor.log("Tarvex Started");
    editor.log("Found Home Dir");
    logFoldersWrittenTo(editor);
    editor.waits = deliberateWaitsFromEnvironment();
    showSplash(editor.paths, editor.waits.splashMs);
    editor.scene.viewSettings = ViewSettings{};
    editor.log("View Settings Were Set");
    std::unique_ptr<MainWindow> window = createWindows(editor);
    if (!startEngine(editor, *window->editView())) {
        editor.scene.destroyRoot();
        return 1;
    }
    checkWritableFolders(editor, folderProblems);
    loadFieldKits(editor, kits);
    editor.scene.renderingEnabled = true;
    editor.scene.reapplyViewSettings();
    editor.scene.restoreView();
    editor.scene.redraw();
    window->paletteView()->update();
    editor.log("Setup View and Draw Field Kit");
    // First: a layout named on the command line then asks about the restored one.
    offerLostSession(editor);
    actOnCommandLine(editor, editor.files, arguments, startFolder);
    AutosaveState autosaving;
    startAutosaving(editor, autosaving);
    window->activateWindow();
    window->setFocus();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    editor.log("TVX Completed Initialization");
    runMainLoop(editor);
    const int exitCode = shutDown(editor, std::move(window));
    editor.scene.destroyRoot();
    // Here, while the home directory is still known: the extracted files go.
    kits.clear();
    return exitCode;
}
