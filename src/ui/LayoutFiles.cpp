#include "ui/LayoutFiles.h"
#include "ui/PackageFiles.h"

#include "kits/KitShelf.h"
#include "model/FieldCodec.h"
#include "shapes/EngineFootprints.h"
#include "ui/Warnings.h"
#include "plan/PlanWriter.h"
#include "platform/Platform.h"
#include "shell/FileSaving.h"
#include "shell/AppPaths.h"
#include "view/EditorApp.h"

#include <OgreResourceGroupManager.h>

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int recentCount = 8;
const char* const recentKey = "recentLayouts";
const char* const layoutFolderKey = "layoutFolder";
const char* const kitFolderKey = "kitFolder";

QSettings settings() {
    return QSettings(QStringLiteral("Tarvex"), QStringLiteral("Tarvex"));
}

std::string absolute(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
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
bool openWithoutAsking(EditorApp& editor, const std::string& path) {
    enterHomeDir(editor.paths);
    if (isPackagePath(path))
        return editor.kits && openPackage(editor, *editor.kits, path);
    if (editor.openField(path)) {
        // A damaged file opened as an untitled copy: Save asks for a name.
        if (editor.document.isModified())
            return true;
        editor.document.markSaved(absolute(path));
        rememberLayout(editor.document.path());
        return true;
    }
    if (!QFileInfo::exists(QString::fromStdString(path)))
        forgetRecent(path);
    return false;
}

bool saveTo(EditorApp& editor, const std::string& path) {
    if (!editor.saveField(path))
        return false;
    editor.document.markSaved(absolute(withFieldExtension(path)));
    editor.removeAutosave();
    rememberLayout(editor.document.path());
    return true;
}

} // namespace

bool maySetLayoutAside(EditorApp& editor) {
    if (!editor.document.isModified())
        return true;
    const BoxAnswer answer =
        platform().messageBox("Save changes to " + editor.document.displayName() + "?", "Tarvex",
                              BoxButtons::SaveDiscardCancel, BoxLook::Plain);
    if (answer == BoxAnswer::Save)
        return saveLayout(editor);
    return answer == BoxAnswer::Discard;
}

void openLayout(EditorApp& editor) {
    if (!maySetLayoutAside(editor))
        return;
    std::string path;
    const bool chosen =
        platform().fileDialog(
            {"Open Field", "field or package", "*.field *.tvp", false, false, layoutFolder(), {}}, path);
    enterHomeDir(editor.paths);
    if (chosen)
        openWithoutAsking(editor, path);
}

bool openLayoutFile(EditorApp& editor, const std::string& path) {
    return maySetLayoutAside(editor) && openWithoutAsking(editor, path);
}

bool saveLayoutAs(EditorApp& editor) {
    std::string path;
    const bool chosen = platform().fileDialog(
        {"Save Paintball Field", "field", "*.field", true, true, layoutFolder(), {}}, path);
    enterHomeDir(editor.paths);
    return chosen && saveTo(editor, path);
}

bool saveLayout(EditorApp& editor) {
    if (editor.document.path().empty())
        return saveLayoutAs(editor);
    return saveTo(editor, editor.document.path());
}

void loadFieldKit(EditorApp& editor, KitShelf& kits) {
    std::string path;
    const std::string folder = settings().value(kitFolderKey, QString::fromStdString(editor.paths.fieldKits))
                                   .toString()
                                   .toStdString();
    const bool chosen = platform().fileDialog(
        {"Select The Paintball Field Kit File", "tvk", "*.tvk", false, false, folder, {}}, path);
    enterHomeDir(editor.paths);
    if (!chosen)
        return;
    settings().setValue(kitFolderKey, QFileInfo(QString::fromStdString(path)).absolutePath());
    kits.addAndChoose(path);
}

void exportPlan(EditorApp& editor, FootprintSource& footprints) {
    std::string path;
    const bool chosen = platform().fileDialog(
        {"Export Plan", "Plan", "*.svg *.pdf *.png", true, true, layoutFolder(), {}}, path);
    enterHomeDir(editor.paths);
    if (!chosen)
        return;
    if (planFormatFor(path) == PlanFormat::Unknown)
        path += ".svg";
    PlanOptions options;
    options.layoutName = editor.document.displayName();
    std::string error;
    SheetSummary summary;
    if (!writePlan(editor.document.layout(), options, footprints, path, error, &summary)) {
        showErrorBox("Failed To Export Plan: " + path + " (" + error + ")");
        return;
    }
    editor.log("Exported The Plan");
    if (summary.missingModels.empty())
        return;
    std::string names;
    for (const std::string& name : summary.missingModels)
        names += (names.empty() ? "" : ", ") + name;
    showErrorBox("The Plan Shows These Models As Crosses, No Field Kit Has Them: " + names);
}

void fillRecentMenu(EditorApp& editor, QMenu* menu) {
    menu->clear();
    const QStringList recent = settings().value(recentKey).toStringList();
    for (const QString& path : recent) {
        QAction* action = menu->addAction(QFileInfo(path).fileName());
        action->setToolTip(path);
        action->setData(path);
        QObject::connect(action, &QAction::triggered, menu,
                         [&editor, path] { openLayoutFile(editor, path.toStdString()); });
    }
    if (recent.isEmpty())
        menu->addAction(QStringLiteral("No Recent Layouts"))->setEnabled(false);
}

void rememberLayout(const std::string& path) {
    QSettings store = settings();
    const QString entry = QString::fromStdString(path);
    QStringList recent = store.value(recentKey).toStringList();
    recent.removeAll(entry);
    recent.prepend(entry);
    while (recent.size() > recentCount)
        recent.removeLast();
    store.setValue(recentKey, recent);
    rememberFolderOf(path);
}

void rememberFolderOf(const std::string& path) {
    settings().setValue(layoutFolderKey,
                        QFileInfo(QString::fromStdString(path)).absolutePath());
}
