#include "ui/MainWindow.h"

#include "platform/Platform.h"
#include "shell/AppPaths.h"
#include "ui/InfoDialogs.h"
#include "ui/LayoutFiles.h"
#include "ui/MainMenu.h"
#include "ui/PackageFiles.h"
#include "ui/TemplateDialog.h"
#include "view/EditorApp.h"

#include <QKeyEvent>
#include <QString>

namespace {

// The user guide that ships beside the program.
constexpr const char* helpFile = "help/tarvex.html";

void mirrorLayout(EditorApp& editor) {
    if (!editor.mirrorField())
        platform().messageBox("Failed To Mirror Field, Too Many Bunkers On Opposite Side Of Field",
                              "", BoxOk | BoxTopmost);
}

} // namespace

// Quitting by the user's hand: unsaved changes are asked about first.
void MainWindow::quitAsked() {
    if (maySetLayoutAside(editor, layoutFiles))
        platform().postQuit();
}

// At the last field point the cursor was over; hidden when shown.
void MainWindow::toggleSeenGround() {
    if (editor.seenFrom()) {
        editor.hideSeenGround();
    } else if (const auto& cursor = editor.readout().cursor) {
        editor.showSeenFrom(scenePointOf(*cursor, editor.document.layout().dimensions));
    }
    showStance();
}

// Escape clears, in order: the tapes, the shade, the selection; then quits.
void MainWindow::escape() {
    if (!editor.measurements().empty())
        editor.clearMeasurements();
    else if (editor.seenFrom())
        toggleSeenGround();
    else if (!editor.document.selection().empty() ||
             !editor.document.laneSelection().empty())
        editor.selectNone();
    else
        quitAsked();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        escape();
        break;
    case Qt::Key_Left:
        editor.rotateSelectedByKey(-5, platform().tickMs());
        break;
    case Qt::Key_Right:
        editor.rotateSelectedByKey(5, platform().tickMs());
        break;
    case Qt::Key_Delete:
        editor.deleteSelected();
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
    // The name chooses the format; a bitmap when it names none.
    const QString name = QString::fromStdString(path);
    if (!name.endsWith(".png", Qt::CaseInsensitive) && !name.endsWith(".bmp", Qt::CaseInsensitive))
        path += ".bmp";
    if (const std::string problem = editor.saveScreenshot(path); !problem.empty())
        showErrorBox(problem);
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
        openLayout(editor, layoutFiles);
        break;
    case command::New:
        if (!openDialogs.isOpen(ModelessDialog::NewField) && maySetLayoutAside(editor, layoutFiles))
            openDialogOnce(ModelessDialog::NewField);
        break;
    case command::Save:
        saveLayout(editor, layoutFiles);
        break;
    case command::SaveAs:
        saveLayoutAs(editor, layoutFiles);
        break;
    case command::ExportPlan:
        exportPlan(editor, shapes.footprints);
        break;
    case command::ExportPackage:
        exportPackage(editor, layoutFiles);
        break;
    case command::MirrorField:
        mirrorLayout(editor);
        break;
    case command::ResizeField:
        openDialogOnce(ModelessDialog::ResizeField);
        break;
    case command::Delete:
        editor.deleteSelected();
        break;
    case command::Undo:
        editor.undo();
        break;
    case command::Redo:
        editor.redo();
        break;
    case command::SelectAll:
        editor.selectAll();
        break;
    case command::Duplicate:
        editor.duplicateSelected();
        break;
    case command::MirrorSelection:
        editor.mirrorSelection();
        break;
    case command::SelectNone:
        editor.selectNone();
        break;
    case command::ClearMeasurements:
        editor.clearMeasurements();
        break;
    case command::ClearLanes:
        editor.clearLanes();
        break;
    case command::ShowSeen:
        toggleSeenGround();
        break;
    case command::Standing:
    case command::Kneeling:
    case command::Prone:
        editor.chooseStance(static_cast<Stance>(id - command::Standing));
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
