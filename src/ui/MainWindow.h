#pragma once

#include "editor/KitModels.h"
#include "files/FieldFiles.h"
#include "model/FootprintChecks.h"
#include "tools/EditGestures.h"
#include "tools/LayoutEditing.h"
#include "ui/MainMenu.h"
#include "ui/OpenDialogs.h"
#include "ui/Warnings.h"

#include <QList>
#include <QMainWindow>

#include <vector>

struct EditorParts;
class BreakoutsPanel;
class KitShelf;
class EditView;
class PaletteView;
class PropertiesPanel;
class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class StatusBar;
class GridLabels;
class ViewLabels;
class TemplateDialog;
struct ToolEntry;

// The editor's window: the menus, and in its client area the toolbar band,
// the palette, the edit view, the status bar and the properties panel, laid
// out by the panes' table on every resize. Its menus, toolbar and keys are
// actions, made from the menu's table and the tools' registry.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(EditorParts& editor);
    ~MainWindow() override;

    QWidget* clientArea() const { return client; }
    QToolBar* toolBar() const { return toolbar; }
    EditView* editView() const { return edit; }
    PaletteView* paletteView() const { return palette; }
    StatusBar* statusLine() const { return status; }
    PropertiesPanel* properties() const { return propertiesPanel; }
    // The Breakouts panel, made on first use.
    BreakoutsPanel& breakouts();
    bool breakoutsShown() const;
    OpenDialogs& dialogs() { return openDialogs; }
    EditGestures& gestures() { return editGestures; }

    // Maximized over the screen, in front.
    void present();
    // The menus' items with what each does, walked by buildMenu.
    static const std::vector<MenuPopup>& menuTable();
    bool propertiesShown() const;
    void showProperties(bool shown);
    void showBreakouts(bool shown);
    // The eye-height choices and the seen-ground check follow the editor's.
    void showStance();
    // The layout's name, with a "*" while it has unsaved changes.
    void showTitle();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    QAction* menuAction(const MenuItem& item, QMenu* menu);
    QAction* recentMenu(const MenuItem& item, QMenu* menu);
    QAction* historyAction(const MenuItem& item, QMenu* menu);
    QAction* snapMenu(const MenuItem& item, QMenu* menu);
    QAction* underlayMenu(const MenuItem& item, QMenu* menu);
    QAction* eyeHeightMenu(const MenuItem& item, QMenu* menu);
    QAction* placePlayersMenu(const MenuItem& item, QMenu* menu);
    void chooseStance(int stance);
    void buildToolBar();
    // The tool's action is checked, every other one not.
    void selectTool(const ToolEntry& entry);
    void layoutPanes();
    void connectDocument();
    // The layout's warnings, marked in the view and counted in the status bar.
    void checkWarnings();
    void kitsChanged();

    void quitAsked();
    void escape();
    void toggleSeenGround();
    TemplateDialog* openDialogOnce(ModelessDialog kind);
    void saveScreenShot();
    void openHelp();
    void newLayout();
    void showViewOptions();
    void lookFromPlayer();

    EditorParts& editor;
    KitShelf& kits;
    FieldFiles& layoutFiles;
    KitModels kitModels;
    ToolContext toolContext;
    EditGestures editGestures{toolContext};
    KeyTurn keyTurn{toolContext};
    // What the last check of the layout found.
    LayoutWarnings warnings;
    QWidget* client = nullptr;
    QToolBar* toolbar = nullptr;
    EditView* edit = nullptr;
    PaletteView* palette = nullptr;
    StatusBar* status = nullptr;
    PropertiesPanel* propertiesPanel = nullptr;
    BreakoutsPanel* breakoutsPanel = nullptr;
    QActionGroup* toolGroup = nullptr;
    QList<QAction*> stanceActions;
    GridLabels* gridLabels = nullptr;
    ViewLabels* viewLabels = nullptr;
    OpenDialogs openDialogs{editor, layoutFiles};
};
