#include "ui/MainWindow.h"

#include "platform/Platform.h"
#include "shell/ShellState.h"
#include "ui/InfoDialogs.h"
#include "ui/LayoutFiles.h"
#include "ui/MainMenu.h"
#include "ui/TemplateDialog.h"
#include "view/EditorApp.h"

#include <QKeyEvent>
#include <QString>

namespace {

// The user guide that ships beside the program.
constexpr const char* helpFile = "help/tarvex.html";

void mirrorLayout() {
    if (!editorApp.mirrorField())
        platform().messageBox("Failed To Mirror Field, Too Many Bunkers On Opposite Side Of Field",
                              "", BoxOk | BoxTopmost);
}

} // namespace

// Quitting by the user's hand: unsaved changes are asked about first.
void MainWindow::quitAsked() {
    if (maySetLayoutAside())
        platform().postQuit();
}

// At the last field point the cursor was over; hidden when shown.
void MainWindow::toggleSeenGround() {
    if (editorApp.seenFrom()) {
        editorApp.hideSeenGround();
    } else if (const auto& cursor = editorApp.readout().cursor) {
        editorApp.showSeenFrom(scenePointOf(*cursor, editorApp.document.layout().dimensions));
    }
    showStance();
}

// Escape clears, in order: the tapes, the shade, the selection; then quits.
void MainWindow::escape() {
    if (!editorApp.measurements().empty())
        editorApp.clearMeasurements();
    else if (editorApp.seenFrom())
        toggleSeenGround();
    else if (!editorApp.document.selection().empty() ||
             !editorApp.document.laneSelection().empty())
        editorApp.selectNone();
    else
        quitAsked();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        escape();
        break;
    case Qt::Key_Left:
        editorApp.rotateSelectedByKey(-5, platform().tickMs());
        break;
    case Qt::Key_Right:
        editorApp.rotateSelectedByKey(5, platform().tickMs());
        break;
    case Qt::Key_Delete:
        editorApp.deleteSelected();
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
    if (!platform().fileDialog({"Save Screenshot", "Images", "*.bmp *.png", true, false, {}},
                               path))
        return;
    enterHomeDir();
    // The name chooses the format; a bitmap when it names none.
    const QString name = QString::fromStdString(path);
    if (!name.endsWith(".png", Qt::CaseInsensitive) && !name.endsWith(".bmp", Qt::CaseInsensitive))
        path += ".bmp";
    editorApp.saveScreenshot(path);
}

void MainWindow::openHelp() {
    const std::string guide = homeDir + "/" + helpFile;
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
        loadFieldKit();
        break;
    case command::Open:
        openLayout();
        break;
    case command::New:
        if (!openDialogs.isOpen(ModelessDialog::NewField) && maySetLayoutAside())
            openDialogOnce(ModelessDialog::NewField);
        break;
    case command::Save:
        saveLayout();
        break;
    case command::SaveAs:
        saveLayoutAs();
        break;
    case command::ExportPlan:
        exportPlan();
        break;
    case command::MirrorField:
        mirrorLayout();
        break;
    case command::ResizeField:
        openDialogOnce(ModelessDialog::ResizeField);
        break;
    case command::Delete:
        editorApp.deleteSelected();
        break;
    case command::Undo:
        editorApp.undo();
        break;
    case command::Redo:
        editorApp.redo();
        break;
    case command::SelectAll:
        editorApp.selectAll();
        break;
    case command::Duplicate:
        editorApp.duplicateSelected();
        break;
    case command::MirrorSelection:
        editorApp.mirrorSelection();
        break;
    case command::SelectNone:
        editorApp.selectNone();
        break;
    case command::ClearMeasurements:
        editorApp.clearMeasurements();
        break;
    case command::ClearLanes:
        editorApp.clearLanes();
        break;
    case command::ShowSeen:
        toggleSeenGround();
        break;
    case command::Standing:
    case command::Kneeling:
    case command::Prone:
        editorApp.chooseStance(static_cast<Stance>(id - command::Standing));
        showStance();
        break;
    case command::Properties:
        showProperties(!propertiesShown());
        break;
    case command::ViewTop:
        editorApp.switchView(CameraView::Top);
        break;
    case command::ViewFirstPerson:
        editorApp.switchView(CameraView::FirstPerson);
        break;
    case command::ViewPerspective:
        editorApp.switchView(CameraView::Perspective);
        break;
    case command::ViewPlan:
        editorApp.switchView(CameraView::Plan);
        break;
    case command::ResetView:
        editorApp.resetView();
        break;
    case command::Options:
        if (TemplateDialog* dialog = openDialogOnce(ModelessDialog::ViewOptions))
            showViewSettingsIn(*dialog);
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
