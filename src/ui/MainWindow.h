#pragma once

#include "editor/EditGestures.h"
#include "model/FootprintChecks.h"
#include "ui/OpenDialogs.h"
#include "ui/Warnings.h"

#include <QList>
#include <QMainWindow>

#include <cstdint>

class EditorApp;
class KitShelf;
class EditView;
class PaletteView;
class PropertiesPanel;
class QAction;
class QMenu;
class QToolBar;
class StatusBar;
class GridLabels;
class ViewLabels;
class TemplateDialog;
struct MenuItem;

// The editor's window: the menus, and in its client area the toolbar band,
// the palette, the edit view, the status bar and the properties panel, laid
// out by the panes' table on every resize. It runs the menus', the toolbar's
// and the keys' commands.
class MainWindow : public QMainWindow {
public:
    MainWindow(EditorApp& editor, KitShelf& kits);
    ~MainWindow() override;

    QWidget* clientArea() const { return client; }
    QToolBar* toolBar() const { return toolbar; }
    EditView* editView() const { return edit; }
    PaletteView* paletteView() const { return palette; }
    StatusBar* statusLine() const { return status; }
    PropertiesPanel* properties() const { return propertiesPanel; }
    OpenDialogs& dialogs() { return openDialogs; }
    EditGestures& gestures() { return editGestures; }

    // Maximized over the screen, in front.
    void present();
    // A command of the menus, the toolbar or the status bar's chooser.
    void runCommand(std::uint32_t id);
    bool propertiesShown() const;
    void showProperties(bool shown);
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
    QAction* snapMenu(const MenuItem& item, QMenu* menu);
    QAction* eyeHeightMenu(const MenuItem& item, QMenu* menu);
    void buildToolBar();
    QAction* toolButton(std::uint32_t commandId) const;
    void selectTool(std::uint32_t commandId);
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

    EditorApp& editor;
    KitShelf& kits;
    EditGestures editGestures;
    ModelShapes shapes;
    // What the last check of the layout found.
    LayoutWarnings warnings;
    QWidget* client = nullptr;
    QToolBar* toolbar = nullptr;
    EditView* edit = nullptr;
    PaletteView* palette = nullptr;
    StatusBar* status = nullptr;
    PropertiesPanel* propertiesPanel = nullptr;
    QAction* propertiesAction = nullptr;
    QAction* seenAction = nullptr;
    QList<QAction*> stanceActions;
    GridLabels* gridLabels = nullptr;
    ViewLabels* viewLabels = nullptr;
    OpenDialogs openDialogs{editor};
};
