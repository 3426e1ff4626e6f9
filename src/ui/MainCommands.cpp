#include "ui/MainWindow.h"

#include "platform/Platform.h"
#include "shell/AppPaths.h"
#include "ui/InfoDialogs.h"
#include "ui/LayoutFiles.h"
#include "ui/MainMenu.h"
#include "ui/PackageFiles.h"
#include "ui/TemplateDialog.h"
#include "tools/LayoutEditing.h"
#include "view/EditorApp.h"

#include <QKeyEvent>
#include <QString>

namespace {

// The user guide that ships beside the program.
constexpr const char* helpFile = "help/tarvex.html";

void mirrorLayout(EditorApp& editor) {
    if (!mirrorField(editor.document))
        platform().messageBox("Failed To Mirror Field, Too Many Bunkers On Opposite Side Of Field",
                              "", BoxOk | BoxTopmost);
}

} // namespace

// Quitting by the user's hand: unsaved changes are asked about first.
void MainWindow::quitAsked() {
    if (maySetLayoutAside(editor))
        platform().postQuit();
}

// At the last field point the cursor was over; hidden when shown.
void MainWindow::toggleSeenGround() {
    if (editor.lanes.seenFrom()) {
        editor.lanes.hideSeenGround();
    } else if (const auto& cursor = editor.readout.cursor()) {
        editor.lanes.showSeenFrom(scenePointOf(*cursor, editor.document.layout().dimensions));
    }
    showStance();
}

// Escape clears, in order: the tapes, the shade, the selection; then quits.
void MainWindow::escape() {
    if (!editor.tapes.kept().empty())
        clearTapes(editor.tapes, editor.readout);
    else if (editor.lanes.seenFrom())
        toggleSeenGround();
    else if (!editor.document.selection().empty() ||
             !editor.document.laneSelection().empty())
        selectNone(editor.document);
    else
        quitAsked();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        escape();
        break;
    case Qt::Key_Left:
        keyTurn.turn(-5, platform().tickMs());
        break;
    case Qt::Key_Right:
        keyTurn.turn(5, platform().tickMs());
        break;
    case Qt::Key_Delete:
        deleteSelected(editor.document);
        break;
    default:
        // Up and Down move the camera while held, seen after each pass of events.
        break;
    }
}

// Opens a modeless dialog unless it is open already (it is not brought forward).
TemplateDialog* MainWindow::openDialogOnce(ModelessDialog kind) {
    return openDialogs.openOnce(kind, this);
}

void MainWindow::saveScreenShot() {
    std::string path;
    if (!platform().fileDialog({"Save Screenshot", "Images", "*.bmp *.png", true, false, {}, {}},
                               path))
        return;
    enterHomeDir(editor.paths);
    // The name chooses the format; a bitmap when it names none.
    const QString name = QString::fromStdString(path);
    if (!name.endsWith(".png", Qt::CaseInsensitive) && !name.endsWith(".bmp", Qt::CaseInsensitive))
        path += ".bmp";
    editor.saveScreenshot(path);
}

void MainWindow::openHelp() {
    const std::string guide = editor.paths.home + "/" + helpFile;
    platform().openDocument(guide, [guide] {
        platform().messageBox("No program to show the user guide is installed. The guide is " +
                                  guide + ": open it with a web browser.",
                              "Help", BoxOk);
    });
}

void MainWindow::runCommand(std::uint32_t id) {
    if (isToolCommand(id)) {
        selectTool(id);
        return;
    }
    switch (id) {
    case command::Exit:
        quitAsked();
        break;
    case command::LoadFieldKit:
        loadFieldKit(editor, kits);
        break;
    case command::Open:
        openLayout(editor);
        break;
    case command::New:
        if (!openDialogs.isOpen(ModelessDialog::NewField) && maySetLayoutAside(editor))
            openDialogOnce(ModelessDialog::NewField);
        break;
    case command::Save:
        saveLayout(editor);
        break;
    case command::SaveAs:
        saveLayoutAs(editor);
        break;
    case command::ExportPlan:
        exportPlan(editor, shapes.footprints);
        break;
    case command::ExportPackage:
        exportPackage(editor, kits);
        break;
    case command::MirrorField:
        mirrorLayout(editor);
        break;
    case command::ResizeField:
        openDialogOnce(ModelessDialog::ResizeField);
        break;
    case command::Delete:
        deleteSelected(editor.document);
        break;
    case command::Undo:
        editor.document.undoStack().undo();
        break;
    case command::Redo:
        editor.document.undoStack().redo();
        break;
    case command::SelectAll:
        editor.document.selectAll();
        break;
    case command::Duplicate:
        duplicateSelected(editor.document);
        break;
    case command::MirrorSelection:
        mirrorSelection(editor.document);
        break;
    case command::SelectNone:
        selectNone(editor.document);
        break;
    case command::ClearMeasurements:
        clearTapes(editor.tapes, editor.readout);
        break;
    case command::ClearLanes:
        clearLanes(editor.document);
        break;
    case command::ShowSeen:
        toggleSeenGround();
        break;
    case command::Standing:
    case command::Kneeling:
    case command::Prone:
        chooseStance(editor.document, editor.lanes, static_cast<Stance>(id - command::Standing));
        showStance();
        break;
    case command::Properties:
        showProperties(!propertiesShown());
        break;
    case command::ViewTop:
        editor.switchView(CameraView::Top);
        break;
    case command::ViewFirstPerson:
        editor.switchView(CameraView::FirstPerson);
        break;
    case command::ViewPerspective:
        editor.switchView(CameraView::Perspective);
        break;
    case command::ViewPlan:
        editor.switchView(CameraView::Plan);
        break;
    case command::ResetView:
        editor.resetView();
        break;
    case command::Options:
        if (TemplateDialog* dialog = openDialogOnce(ModelessDialog::ViewOptions))
            showViewSettingsIn(*dialog, editor);
        break;
    case command::SaveScreenShot:
        saveScreenShot();
        break;
    case command::Help:
        openHelp();
        break;
    case command::OgreInfo:
        openDialogOnce(ModelessDialog::EngineInfo);
        break;
    case command::TvxInfo:
        openDialogOnce(ModelessDialog::ProductInfo);
        break;
    default:
        break;
    }
}
