/*
 * Carries out the main window's commands and holds the table that describes its menu. Simple
 * commands are rows that call straight into the editor or a dialog; those that must first look at
 * the window's state, such as Escape or looking from a player, are methods here. Exit, the close
 * box and the last stage of Escape all meet in one quit method, so none of them gets past the
 * question about unsaved changes. A file dialog or a question that is cancelled ends its command
 * there.
 */
#include "ui/MainWindow.h"

#include "editor/EditorParts.h"
#include "platform/Platform.h"
#include "shell/AppPaths.h"
#include "tools/LayoutEditing.h"
#include "tools/PlayEditing.h"
#include "tools/ToolRegistry.h"
#include "ui/BreakoutsPanel.h"
#include "ui/Export3D.h"
#include "ui/InfoDialogs.h"
#include "ui/LayoutExchange.h"
#include "ui/LayoutFiles.h"
#include "ui/MainMenu.h"
#include "ui/PackageFiles.h"
#include "ui/PlanExport.h"
#include "ui/PlayCommands.h"
#include "ui/PublishDialog.h"
#include "ui/SymmetryDialog.h"
#include "ui/TemplateDialog.h"
#include "ui/UnderlayCommands.h"

#include <QKeyEvent>
#include <QString>

namespace {

// The user guide that ships beside the program.
constexpr const char* helpFile = "help/tarvex.html";

} // namespace

// Quitting by the user's hand: unsaved changes are asked about first.
void MainWindow::quitAsked() {
    // Cancelling the question, or a save that does not succeed, posts nothing and the program
    // carries on.
    if (maySetLayoutAside(editor, layoutFiles))
        platform().postQuit();
}

// At the last field point the cursor was over; hidden when shown.
void MainWindow::toggleSeenGround() {
    // Shown ground is hidden wherever the cursor is. Otherwise the cursor's field point is
    // converted to a scene point with the current field's dimensions. With no cursor point there
    // is nothing to look from and the ground stays hidden, but the stance display is still brought
    // up to date.
    if (editor.edits.lanes.seenFrom()) {
        editor.edits.lanes.hideSeenGround();
    } else if (const auto& cursor = editor.edits.readout.cursor()) {
        editor.edits.lanes.showSeenFrom(scenePointOf(*cursor, editor.document.layout().dimensions));
    }
    showStance();
}

// Escape clears, in order: the tapes, the shade, the selection; then quits.
void MainWindow::escape() {
    // One press takes only the first stage that applies. With tapes, shade and a selection all
    // present, three presses clear them in turn and the fourth asks to quit. Bunkers, lanes and a
    // player count as one selection, so any of them holds off quitting.
    if (!editor.edits.tapes.kept().empty())
        clearTapes(editor.edits.tapes, editor.edits.readout);
    else if (editor.edits.lanes.seenFrom())
        toggleSeenGround();
    else if (!editor.document.selection().empty() || !editor.document.laneSelection().empty() ||
             editor.document.selectedPlayer())
        selectNone(editor.document);
    else
        quitAsked();
}

// The base class is not called, so a key without a case here is still treated as handled and goes
// no further up. Left and Right pass equal and opposite steps together with the current tick.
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
    // The name chooses the format; a bitmap when it names none.
    const QString name = QString::fromStdString(path);
    if (!name.endsWith(".png", Qt::CaseInsensitive) && !name.endsWith(".bmp", Qt::CaseInsensitive))
        path += ".bmp";
    // The returned text is the reason for a failure; an empty one means the picture was saved.
    if (const std::string problem = editor.scene.saveScreenshot(path); !problem.empty())
        showErrorBox(problem);
}

void MainWindow::openHelp() {
    const std::string guide = editor.paths.home + "/" + helpFile;
    // The handler keeps its own copy of the guide's path, so it can be called after this method
    // has returned. It names the full path, which lets the user open the guide by hand.
    platform().openDocument(guide, [guide] {
        platform().messageBox("No program to show the user guide is installed. The guide is " +
                                  guide + ": open it with a web browser.",
                              "Help", BoxButtons::Ok, BoxLook::Plain);
    });
}

void MainWindow::newLayout() {
    // Whether the dialog is open is checked first: with it already up, the user would otherwise be
    // asked about unsaved changes for a command that then opens nothing.
    if (!openDialogs.isOpen(ModelessDialog::NewField) && maySetLayoutAside(editor, layoutFiles))
        openDialogOnce(ModelessDialog::NewField);
}

// From the player chosen in the Breakouts panel, shown to choose one when none is.
void MainWindow::lookFromPlayer() {
    // breakouts() makes the panel on first use, so this works even before the panel has ever been
    // shown. When no run is chosen, the panel is shown before the message, so the user can see
    // where to choose.
    if (breakouts().lookFromChosen())
        return;
    showBreakouts(true);
    platform().messageBox("Choose a player's run in the Breakouts panel to look from their eyes.",
                          "First Person From Player", BoxButtons::Ok, BoxLook::Plain);
}

void MainWindow::showViewOptions() {
    // The settings are written only into a dialog that was handed back; a null result leaves
    // nothing to fill.
    if (TemplateDialog* dialog = openDialogOnce(ModelessDialog::ViewOptions))
        showViewSettingsIn(*dialog, editor);
}

// The menu bar, popup by popup, in the order shown.
const std::vector<MenuPopup>& MainWindow::menuTable() {
    using W = MainWindow;
    // Built once, on the first call. The lambdas capture nothing, so they fit the plain function
    // pointer in MenuItem, and the window comes in as an argument. Values follow MenuItem's order:
    // text, name, run, two shortcuts, checkable, build. Redo thus has no run, the keys
    // Ctrl+Shift+Z and Ctrl+Y, is not marked checkable here, and gets its action from
    // historyAction. The nulls before a later value only hold its place, and a lone null text is a
    // separator. A name given to findTool must be that of a registered tool, as the result is
    // dereferenced at once.
    static const std::vector<MenuPopup> menu = {
        {"&File",
         {{"Open", "actionOpen", [](W& w) { openLayout(w.editor, w.layoutFiles); }, "Ctrl+O"},
          {"Open Recent", "actionOpenRecent", nullptr, nullptr, nullptr, false, &W::recentMenu},
          {"New", "actionNew", [](W& w) { w.newLayout(); }, "Ctrl+N"},
          {"Save", "actionSave", [](W& w) { saveLayout(w.editor, w.layoutFiles); }, "Ctrl+S"},
          {"Save As", "actionSaveAs", [](W& w) { saveLayoutAs(w.editor, w.layoutFiles); },
           "Ctrl+Shift+S"},
          {"Export Plan...", "actionExportPlan", [](W& w) { exportPlan(w.editor, &w); }},
          {"Publish Views...", "actionPublishViews", [](W& w) { publishViews(w.editor, &w); }},
          {"Import Layout...", "actionImportLayout",
           [](W& w) { importLayout(w.editor, w.layoutFiles, &w); }},
          {"Export Layout...", "actionExportLayout",
           [](W& w) { exportLayout(w.editor, w.layoutFiles); }},
          {"Export 3D...", "actionExport3D", [](W& w) { export3D(w.editor); }},
          {"Import Underlay...", "actionImportUnderlay", [](W& w) { importUnderlay(w.editor, &w); },
           "Ctrl+Shift+U"},
          {"Export Package...", "actionExportPackage",
           [](W& w) { exportPackage(w.editor, w.layoutFiles); }},
          {nullptr},
          {"Load Field Kit", "actionLoadFieldKit", [](W& w) { loadFieldKit(w.editor, w.kits); }},
          {nullptr},
          {"Exit", "actionExit", [](W& w) { w.quitAsked(); }, "Ctrl+Q"}}},
        {"&Edit",
         {{"Undo", "actionUndo", nullptr, "Ctrl+Z", nullptr, false, &W::historyAction},
          {"Redo", "actionRedo", nullptr, "Ctrl+Shift+Z", "Ctrl+Y", false, &W::historyAction},
          {nullptr},
          {"Lane", "actionLane", [](W& w) { w.selectTool(*findTool("Lane")); }, "L"},
          {"Eye Height", "actionEyeHeight", nullptr, nullptr, nullptr, false, &W::eyeHeightMenu},
          {"Show What Is Seen From Here", "actionShowSeen", [](W& w) { w.toggleSeenGround(); }, "V",
           nullptr, true},
          {"Clear Lanes", "actionClearLanes", [](W& w) { clearLanes(w.editor.document); }},
          {"Play", "actionPlay", [](W& w) { w.selectTool(*findTool("Play")); }, "P"},
          {"Place Players", "actionPlacePlayers", nullptr, nullptr, nullptr, false,
           &W::placePlayersMenu},
          {"Clear Play", "actionClearPlay", [](W& w) { clearPlay(w.editor.document); }},
          {"Mirror Play", "actionMirrorPlay", [](W& w) { mirrorPlayAsked(w.editor); }},
          {nullptr},
          {"Tape Measure", "actionTapeMeasure",
           [](W& w) { w.selectTool(*findTool("Tape Measure")); }, "T"},
          {"Pin Underlay", "actionPinUnderlay",
           [](W& w) { w.selectTool(*findTool("Pin Underlay")); }, "U"},
          {"Underlay", "actionUnderlay", nullptr, nullptr, nullptr, false, &W::underlayMenu},
          {"Clear Measurements", "actionClearMeasurements",
           [](W& w) { clearTapes(w.editor.edits.tapes, w.editor.edits.readout); }},
          {"Snap", "actionSnap", nullptr, nullptr, nullptr, false, &W::snapMenu},
          {"Properties", "actionProperties", [](W& w) { w.showProperties(!w.propertiesShown()); },
           "Alt+Return", nullptr, true},
          {nullptr},
          {"Delete", "actionDelete", [](W& w) { deleteSelected(w.editor.document); }, "Del"},
          {"Select All", "actionSelectAll", [](W& w) { w.editor.document.selectAll(); }, "Ctrl+A"},
          {"Select None", "actionSelectNone", [](W& w) { selectNone(w.editor.document); }},
          {"Duplicate", "actionDuplicate", [](W& w) { duplicateSelected(w.editor.document); },
           "Ctrl+D"},
          {nullptr},
          {"Check Symmetry", "actionCheckSymmetry", [](W& w) { showSymmetryCheck(w.editor, &w); }},
          {"Mirror Field", "actionMirrorField", [](W& w) { mirrorFieldAndPlay(w.editor); },
           "Ctrl+M"},
          {"Mirror Selection", "actionMirrorSelection",
           [](W& w) { mirrorSelection(w.editor.document); }, "Ctrl+Shift+M"},
          {"Resize Field", "actionResizeField",
           [](W& w) { w.openDialogOnce(ModelessDialog::ResizeField); }}}},
        {"&View",
         {{"Top", "actionViewTop", [](W& w) { w.editor.scene.switchView(CameraView::Top); }, "F5"},
          {"First Person", "actionViewFirstPerson",
           [](W& w) { w.editor.scene.switchView(CameraView::FirstPerson); }, "F6"},
          {"Perspective", "actionViewPerspective",
           [](W& w) { w.editor.scene.switchView(CameraView::Perspective); }, "F7"},
          {"Plan View", "actionViewPlan", [](W& w) { w.editor.scene.switchView(CameraView::Plan); },
           "F8"},
          {nullptr},
          {"Reset View", "actionResetView", [](W& w) { w.editor.scene.resetView(); }, "Home"},
          {nullptr},
          {"Options", "actionOptions", [](W& w) { w.showViewOptions(); }},
          {nullptr},
          {"Breakouts", "actionBreakouts", [](W& w) { w.showBreakouts(!w.breakoutsShown()); },
           nullptr, nullptr, true},
          {"First Person From Player", "actionFirstPersonFromPlayer",
           [](W& w) { w.lookFromPlayer(); }}}},
        {"&Render",
         {{"Save ScreenShot", "actionSaveScreenShot", [](W& w) { w.saveScreenShot(); }}}},
        {"&About",
         {{"Help", "actionHelp", [](W& w) { w.openHelp(); }, "F1"},
          {nullptr},
          {"Ogre Info", "actionOgreInfo",
           [](W& w) { w.openDialogOnce(ModelessDialog::EngineInfo); }},
          {"TVX Info", "actionTvxInfo",
           [](W& w) { w.openDialogOnce(ModelessDialog::ProductInfo); }}}},
    };
    // The table lives until the program ends and is not changed, so menuItemNamed can hand out
    // pointers to its rows. Some action names are also looked up as text: showProperties and the
    // Breakouts panel find "actionProperties" and "actionBreakouts" to set their check marks,
    // which would stop following if only the row were renamed.
    return menu;
}
