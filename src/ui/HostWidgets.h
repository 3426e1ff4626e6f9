#pragma once

#include "kits/PaletteWindow.h"
#include "ui/OpenDialogs.h"

#include <QList>
#include <QWidget>

class AppWindow;
class QAction;
class QMenu;
class QMenuBar;
struct MenuItem;
class PropertiesPanel;
class QScrollBar;
class QToolBar;
class StatusBar;
class ViewLabels;

// Qt widgets that host the three windows: they turn Qt events into messages
// for the window procedures.

class MainHost : public QWidget {
public:
    explicit MainHost(AppWindow& owner);
    ~MainHost() override;
    QWidget* client() const { return clientArea; }
    QToolBar* toolBar() const { return toolbar; }
    StatusBar* statusBar() const { return status; }
    PropertiesPanel* properties() const { return propertiesPanel; }
    OpenDialogs& dialogs() { return openDialogs; }
    bool propertiesShown() const;
    void showProperties(bool shown);
    // The eye-height choices and the seen-ground check follow the editor's.
    void showStance();
    // The status bar along the client area's foot, the properties right of the view.
    void placePanels(int editRight, int paneTop, int paneHeight);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    QAction* menuAction(const MenuItem& item, QMenu* menu);
    void buildToolBar();
    QAction* snapMenu(const MenuItem& item, QMenu* menu);
    QAction* eyeHeightMenu(const MenuItem& item, QMenu* menu);
    void reportMove();

    AppWindow& owner;
    QMenuBar* menuBar = nullptr;
    QWidget* clientArea = nullptr;
    QToolBar* toolbar = nullptr;
    StatusBar* status = nullptr;
    PropertiesPanel* propertiesPanel = nullptr;
    QAction* propertiesAction = nullptr;
    QAction* seenAction = nullptr;
    QList<QAction*> stanceActions;
    ViewLabels* viewLabels = nullptr;
    OpenDialogs openDialogs;
};

// The engine's window: a native child that Qt never paints.
class EditHost : public QWidget {
public:
    EditHost(AppWindow& owner, QWidget* parent);
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AppWindow& owner;
};

// The palette: a column the palette's procedure paints, and a vertical scroll bar.
class PaletteHost : public QWidget, public PaletteSurface {
public:
    PaletteHost(AppWindow& owner, QWidget* parent);
    ~PaletteHost() override;

    void repaint() override { QWidget::repaint(); }
    QPainter* activePainter() override { return painter; }
    void setScrollInfo(int minimum, int maximum, int page, int position) override;
    void setScrollPosition(int position) override;
    int scrollTrackPosition() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void scrolled(int action);

    AppWindow& owner;
    QScrollBar* scrollBar;
    QPainter* painter = nullptr;
};

// Translates a Qt key to the virtual-key code of a KeyDown message (0: none).
unsigned virtualKeyOf(int qtKey);
