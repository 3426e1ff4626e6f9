/*
 * Opens and saves layouts, and keeps the recent list and the dialogs' folders in the settings. The
 * open commands go through maySetLayoutAside first and then openWithoutAsking, which chooses
 * between a package and a field. openField asks nothing itself, so a caller must have settled
 * unsaved changes before. Both ways of saving end in one helper that tidies up after a successful
 * write. The recent list is read from the settings again for each use, so no copy here can fall
 * out of step.
 */
#include "ui/LayoutFiles.h"
#include "ui/PackageFiles.h"

#include "editor/EditorParts.h"
#include "plan/PlanWriter.h"
#include "platform/Platform.h"
#include "shapes/EngineFootprints.h"
#include "shell/FileSaving.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QWidget>

#include <cstdio>
#include <filesystem>

namespace {

constexpr int recentCount = 8;
const char* const recentKey = "recentLayouts";
const char* const layoutFolderKey = "layoutFolder";
const char* const kitFolderKey = "kitFolder";

// A new object for each use is enough: QSettings objects of the same organization and application
// see each other's changes at once within the program.
QSettings settings() {
    return QSettings(QStringLiteral("Tarvex"), QStringLiteral("Tarvex"));
}

} // namespace

std::string layoutFolder() {
    return settings().value(layoutFolderKey).toString().toStdString();
}

namespace {

void forgetRecent(const std::string& path) {
    QSettings store = settings();
    QStringList recent = store.value(recentKey).toStringList();
    recent.removeAll(QString::fromStdString(path));
    store.setValue(recentKey, recent);
}

// The file opened is the document's, named in full, and heads the recent list;
// a recent file that has gone leaves the list.
bool openWithoutAsking(EditorParts& editor, FieldFiles& files, const std::string& path) {
    if (isPackagePath(path))
        return openPackage(editor, files, path);
    if (openField(editor, files, path)) {
        // A damaged file opened as an untitled copy: Save asks for a name.
        if (editor.document.isModified())
            return true;
        rememberLayout(editor.document.path());
        return true;
    }
    // A file that was refused but still exists keeps its place in the recent list.
    if (!QFileInfo::exists(QString::fromStdString(path)))
        forgetRecent(path);
    return false;
}

// Back where the file stands, the autosave copy goes.
bool saved(EditorParts& editor, const FileWritten& written) {
    // After a failed write the autosave copy stays, so the unsaved work can still be recovered,
    // and the recent list is unchanged.
    if (!written.written) {
        showErrorBox(written.error);
        return false;
    }
    editor.recovery.removeAutosave();
    rememberLayout(editor.document.path());
    return true;
}

} // namespace

bool openField(EditorParts& editor, FieldFiles& files, const std::string& path) {
    LayoutRead read = files.read(path);
    if (!read.layout) {
        showErrorBox(read.refusal);
        return false;
    }
    for (const std::string& warning : read.warnings)
        showErrorBox(warning);
    // Done only after the read has succeeded, so a refused file leaves gestures and views as they
    // were, and before files.take puts the new layout in place.
    editor.edits.lanes.forgetGestures();
    editor.edits.plays.forgetGestures();
    editor.scene.fitViewsToNextField();
    // A text returned here is told to the user but is no failure: the field is open and the result
    // is still true.
    const std::string copied = files.take(std::move(read));
    if (!copied.empty())
        showErrorBox(copied);
    return true;
}

bool maySetLayoutAside(EditorParts& editor, FieldFiles& files) {
    if (!editor.document.isModified())
        return true;
    const BoxAnswer answer =
        platform().messageBox("Save changes to " + editor.document.displayName() + "?", "Tarvex",
                              BoxButtons::SaveDiscardCancel, BoxLook::Plain);
    // A Save As dialog cancelled on the way, or a write that fails, gives false, so the caller
    // stops and the changes are not lost.
    if (answer == BoxAnswer::Save)
        return saveLayout(editor, files);
    return answer == BoxAnswer::Discard;
}

void openLayout(EditorParts& editor, FieldFiles& files) {
    if (!maySetLayoutAside(editor, files))
        return;
    std::string path;
    const bool chosen = platform().fileDialog(
        {"Open Field", "field or package", "*.field *.tvp", false, false, layoutFolder(), {}},
        path);
    if (chosen)
        openWithoutAsking(editor, files, path);
}

bool openLayoutFile(EditorParts& editor, FieldFiles& files, const std::string& path) {
    return maySetLayoutAside(editor, files) && openWithoutAsking(editor, files, path);
}

bool saveLayoutAs(EditorParts& editor, FieldFiles& files) {
    std::string path;
    const bool chosen = platform().fileDialog(
        {"Save Paintball Field", "field", "*.field", true, true, layoutFolder(), {}}, path);
    return chosen && saved(editor, files.saveAs(path));
}

bool saveLayout(EditorParts& editor, FieldFiles& files) {
    // An empty path marks a layout that has no file yet, so Save has to ask for a name.
    if (editor.document.path().empty())
        return saveLayoutAs(editor, files);
    return saved(editor, files.save());
}

void loadFieldKit(EditorParts& editor, KitShelf& kits) {
    std::string path;
    // Until a kit has been chosen once, the dialog starts in the program's own field kits folder.
    const std::string folder =
        settings()
            .value(kitFolderKey, QString::fromStdString(editor.paths.fieldKits))
            .toString()
            .toStdString();
    const bool chosen = platform().fileDialog(
        {"Select The Paintball Field Kit File", "tvk", "*.tvk", false, false, folder, {}}, path);
    if (!chosen)
        return;
    // Stored before the kit is added, so the next dialog starts here whatever becomes of this kit.
    settings().setValue(kitFolderKey, QFileInfo(QString::fromStdString(path)).absolutePath());
    kits.addAndChoose(path);
}

// Only the last extension is dropped: "cup.v2.field" with ".csv" gives "cup.v2.csv", and an empty
// path gives "Untitled.csv".
std::string suggestedFileName(const std::string& layoutPath, const std::string& extension) {
    return (layoutPath.empty() ? std::string("Untitled")
                               : std::filesystem::path(layoutPath).stem().string()) +
           extension;
}

bool mayReplaceFile(const std::string& path, const std::string& caption) {
    return !QFileInfo::exists(QString::fromStdString(path)) ||
           platform().messageBox(path + " already exists. Do you want to replace it?", caption,
                                 BoxButtons::YesNo, BoxLook::InFront) == BoxAnswer::Yes;
}

void fillRecentMenu(EditorParts& editor, FieldFiles& files, QMenu* menu) {
    // Clearing deletes the actions the menu owns, and their connections with them, so refilling
    // does not pile up old entries.
    menu->clear();
    const QStringList recent = settings().value(recentKey).toStringList();
    for (const QString& path : recent) {
        QAction* action = menu->addAction(QFileInfo(path).fileName());
        action->setToolTip(path);
        action->setData(path);
        // The path is copied into the handler because the loop's list is gone by the time an entry
        // is chosen. The editor and the files are held by reference and must outlive the menu.
        QObject::connect(action, &QAction::triggered, menu, [&editor, &files, path] {
            openLayoutFile(editor, files, path.toStdString());
        });
    }
    if (recent.isEmpty())
        menu->addAction(QStringLiteral("No Recent Layouts"))->setEnabled(false);
}

void rememberLayout(const std::string& path) {
    QSettings store = settings();
    const QString entry = QString::fromStdString(path);
    QStringList recent = store.value(recentKey).toStringList();
    // Removing before prepending keeps a path in the list once and moves it to the front: opening
    // c with a, b, c stored gives c, a, b. A ninth path pushes out the one used longest ago.
    recent.removeAll(entry);
    recent.prepend(entry);
    while (recent.size() > recentCount)
        recent.removeLast();
    store.setValue(recentKey, recent);
    rememberFolderOf(path);
}

// Stores the folder alone: for "/fields/final.field" that is "/fields".
void rememberFolderOf(const std::string& path) {
    settings().setValue(layoutFolderKey, QFileInfo(QString::fromStdString(path)).absolutePath());
}
