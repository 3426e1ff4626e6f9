/*
 * Answers the main window's messages. mainWindowProc passes sizes to layoutPanes, keys to
 * onKeyDown and commands to onCommand, which gives tool ids to selectTool and sends the rest
 * mostly to editorApp, the file commands or a dialog. The state is global: mainWindow, editorApp,
 * currentTool and the pane windows. The host widget and the toolbar may be absent, so the handlers
 * test for them before use. Close, Exit and a last Escape ask about unsaved changes through
 * quitAsked, while Destroy quits at once.
 */
#include "ui/MainWindowProc.h"

#include "editor/DimensionDialogs.h"
#include "kits/FieldKit.h"
#include "kits/PaletteWindow.h"
#include "platform/Platform.h"
#include "shell/ShellState.h"
#include "ui/AppWindow.h"
#include "ui/InfoDialogs.h"
#include "ui/LayoutFiles.h"
#include "ui/MainMenu.h"
#include "ui/HostWidgets.h"
#include "ui/PropertiesPanel.h"
#include "ui/StatusBar.h"
#include "ui/TemplateDialog.h"
#include "view/EditorApp.h"
#include "view/ViewSettings.h"

#include <QAction>
#include <QString>
#include <QToolBar>
#include <QWidget>

namespace {

constexpr int paletteTop = 32;
constexpr int editLeft = 170;
constexpr int paneBottomMargin = 50;
constexpr int editWidthMargin = 168 + 18;
// The user guide that ships beside the program.
constexpr const char* helpFile = "help/tarvex.html";

// Quits without a question; what the user starts goes through quitAsked instead.
void requestQuit() {
    quitRequested = true;
    platform().postQuit();
}

// Quitting by the user's hand: unsaved changes are asked about first.
void quitAsked() {
    if (maySetLayoutAside())
        requestQuit();
}

QAction* toolButton(std::uint32_t commandId) {
    if (!mainWindow.toolBar())
        return nullptr;
    for (QAction* action : mainWindow.toolBar()->actions())
        if (action->isCheckable() && action->data().toUInt() == commandId)
            return action;
    return nullptr;
}

// The cast is unchecked: the main window's widget has to be a MainHost, or null while there is
// none.
MainHost* mainHost() {
    return static_cast<MainHost*>(mainWindow.widget());
}

void selectTool(std::uint32_t commandId) {
    // The old button has to be found before currentTool is overwritten, as that is the only record
    // of which one is pressed.
    if (QAction* previous = toolButton(static_cast<std::uint32_t>(currentTool)))
        previous->setChecked(false);
    currentTool = static_cast<std::int32_t>(commandId);
    if (QAction* chosen = toolButton(commandId))
        chosen->setChecked(true);
    if (mainWindow.toolBar())
        mainWindow.toolBar()->update();
    if (MainHost* host = mainHost())
        host->statusBar()->refresh();
}

void onPaint() {
    // Qt repaints the palette and the toolbar after their parent by itself;
    // asking for it here would paint the client area again, for ever.
    if (editorApp.renderingEnabled)
        editorApp.redraw();
}

// At the last field point the cursor was over; hidden when shown.
void toggleSeenGround() {
    // With no seen ground shown and no cursor point known, nothing changes, but the host is still
    // told to show the stance.
    if (editorApp.seenFrom()) {
        editorApp.hideSeenGround();
    } else if (const auto& cursor = editorApp.readout().cursor) {
        editorApp.showSeenFrom(scenePointOf(*cursor, editorApp.document.layout().dimensions));
    }
    if (MainHost* host = mainHost())
        host->showStance();
}

void onKeyDown(std::uintptr_t key) {
    switch (key) {
    // Each press undoes one thing, in this order: measurements, seen ground, selection, and only
    // then the program. With a measurement and a selected bunker on the field, the third press is
    // the one that asks to quit.
    case vk::Escape:
        if (!editorApp.measurements().empty())
            editorApp.clearMeasurements();
        else if (editorApp.seenFrom())
            toggleSeenGround();
        else if (!editorApp.document.selection().empty() ||
                 !editorApp.document.laneSelection().empty())
            editorApp.selectNone();
        else
            quitAsked();
        break;
    case vk::Left:
        editorApp.rotateSelectedByKey(-5, platform().tickMs());
        break;
    case vk::Right:
        editorApp.rotateSelectedByKey(5, platform().tickMs());
        break;
    case vk::Delete:
        editorApp.deleteSelected();
        break;
    default:
        break;
    }
}

// Opens a modeless dialog unless it is open already (it is not brought forward).
TemplateDialog* openDialogOnce(ModelessDialog kind) {
    MainHost* host = mainHost();
    // Null has two meanings here, no host or a dialog already open, so a caller that uses the
    // result must test it.
    return host ? host->dialogs().openOnce(kind, host) : nullptr;
}

bool isDialogOpen(ModelessDialog kind) {
    MainHost* host = mainHost();
    return host && host->dialogs().isOpen(kind);
}

void saveScreenShot() {
    std::string path;
    if (!platform().fileDialog({"Save Screenshot", "Images", "*.bmp *.png", true, false, {}},
                               path))
        return;
    enterHomeDir();
    // The name chooses the format; a bitmap when it names none.
    const QString name = QString::fromStdString(path);
    // The test ignores case and looks only at these two endings: "a.PNG" stays as it is, "shot"
    // becomes "shot.bmp" and "shot.jpg" becomes "shot.jpg.bmp".
    if (!name.endsWith(".png", Qt::CaseInsensitive) && !name.endsWith(".bmp", Qt::CaseInsensitive))
        path += ".bmp";
    editorApp.saveScreenshot(path);
}

void mirrorLayout() {
    if (!editorApp.mirrorField())
        platform().messageBox("Failed To Mirror Field, Too Many Bunkers On Opposite Side Of Field",
                              "", BoxOk | BoxTopmost);
}

void openHelp() {
    const std::string guide = homeDir + "/" + helpFile;
    // The callback holds its own copy of the path, so the path stays valid even if the callback
    // runs after this function has returned.
    platform().openDocument(guide, [guide] {
        platform().messageBox("No program to show the user guide is installed. The guide is " +
                                  guide + ": open it with a web browser.",
                              "Help", BoxOk);
    });
}

void onCommand(std::uint32_t id) {
    // Tool ids are taken out first and do not reach the switch; an id that neither knows is
    // ignored.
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
        // The open dialog is tested first, so that choosing New again does not ask about unsaved
        // changes for nothing.
        if (!isDialogOpen(ModelessDialog::NewField) && maySetLayoutAside())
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
        // The stance is the id's distance from Standing, which gives 0 for Standing itself. The
        // three ids must therefore stay consecutive and in the order of Stance.
        editorApp.chooseStance(static_cast<Stance>(id - command::Standing));
        if (MainHost* host = mainHost())
            host->showStance();
        break;
    case command::Properties:
        if (MainHost* host = mainHost())
            host->showProperties(!host->propertiesShown());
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
        // Only a newly opened dialog is filled. One that is open already gives null, so the values
        // being edited in it are not overwritten.
        if (TemplateDialog* dialog =
                openDialogOnce(ModelessDialog::ViewOptions))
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

} // namespace

void layoutPanes(int clientWidth, int clientHeight) {
    paletteWindow.x = 0;
    paletteWindow.y = paletteTop;
    paletteWindow.height = clientHeight - paneBottomMargin;
    paletteWindow.applyRect(true);
    editWindow.x = editLeft;
    editWindow.y = paletteTop;
    MainHost* host = mainHost();
    const bool properties = host && host->propertiesShown();
    // A client area of 1200 by 800 without the properties panel gives a view 1200 - 186 = 1014
    // wide, from x = 170 to 1184, and 750 high, from y = 32 to 782. The panel's width is taken off
    // the view, not added to the window.
    editWindow.width = clientWidth - editWidthMargin - (properties ? PropertiesPanel::width : 0);
    editWindow.height = clientHeight - paneBottomMargin;
    editWindow.applyRect(true);
    if (host)
        host->placePanels(editLeft + editWindow.width, paletteTop, editWindow.height);
}

std::intptr_t mainWindowProc(const Message& message) {
    switch (message.id) {
    case msg::Create:
        mainWindow.send(msg::Paint);
        break;
    case msg::Destroy:
        // The window is already going, so there is nothing left to refuse and no question is
        // asked.
        requestQuit();
        break;
    case msg::Close:
        quitAsked();
        break;
    case msg::Move:
        // The casts keep the sign: a window partly off the left or upper edge has negative
        // coordinates, and 0xFFF6 must be read as -10, not 65526. The sizes below need no such
        // cast.
        mainWindow.x = static_cast<std::int16_t>(lowWord(message.lParam));
        mainWindow.y = static_cast<std::int16_t>(highWord(message.lParam));
        break;
    case msg::Size:
        layoutPanes(lowWord(message.lParam), highWord(message.lParam));
        break;
    case msg::Paint:
        onPaint();
        break;
    case msg::ShowWindow:
        // Any nonzero wParam maximizes the window and zero minimizes it; neither case restores a
        // normal size.
        if (QWidget* window = mainWindow.widget())
            window->setWindowState(message.wParam ? Qt::WindowMaximized : Qt::WindowMinimized);
        break;
    case msg::KeyDown:
        onKeyDown(message.wParam);
        break;
    case msg::Command:
        onCommand(static_cast<std::uint32_t>(message.wParam));
        break;
    default:
        break;
    }
    return 0;
}
