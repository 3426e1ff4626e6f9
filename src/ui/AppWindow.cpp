/*
 * Defines the program's three windows as global objects, and makes, shows, messages and destroys
 * the Qt widget behind each. The objects exist from static construction on but have no widget
 * until create, so the methods that use it allow for null.
 */
#include "ui/AppWindow.h"

#include "ui/HostWidgets.h"
#include "ui/LayoutFiles.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QToolBar>

AppWindow mainWindow(WindowKind::Main, false, mainPlacement, "TVDClass", "Tarvex", 106, 101);
AppWindow editWindow(WindowKind::Edit, true, editPlacement, "TVDEditClass", "Viewport", 0, 0);
AppWindow paletteWindow(WindowKind::Palette, true, palettePlacement, "TVDToolClass", "Field Kit", 0,
                        0);

// The x, y, width and height members are references into the placement: a change through either
// shows in both, and the placement must outlive the window.
AppWindow::AppWindow(WindowKind kind, bool restoresDisplay, WindowPlacement& placement,
                     const char* className, const char* title, int menuId, int iconId)
    : kind(kind), restoresDisplay(restoresDisplay), placement(placement), x(placement.x),
      y(placement.y), width(placement.width), height(placement.height), className(className),
      title(title), menuId(menuId), iconId(iconId) {}

bool AppWindow::create(WindowProc procedure) {
    if (!procedure)
        return false;
    // Stored before anything is sent, since send delivers through it and answers 0 while it is
    // null.
    windowProc = procedure;
    switch (kind) {
    case WindowKind::Main: {
        auto* host = new MainHost(*this);
        window = host;
        toolbar = host->toolBar();
        updateMainWindowTitle();
        break;
    }
    // The parent must be set and created before its pane; otherwise the pane's widget is made with
    // a null parent.
    case WindowKind::Edit:
        window = new EditHost(*this, parent ? parent->clientArea() : nullptr);
        break;
    case WindowKind::Palette:
        window = new PaletteHost(*this, parent ? parent->clientArea() : nullptr);
        break;
    }
    // Both branches send Create before showing the window. A pane already has its recorded
    // rectangle by then, while the main window gets its size only afterwards, from the screen.
    if (kind == WindowKind::Main) {
        send(msg::Create);
        // Without a window manager nothing would maximize it: take the screen.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            window->setGeometry(screen->availableGeometry());
        window->showMaximized();
        window->raise();
        window->activateWindow();
    } else {
        window->setGeometry(x, y, width, height);
        send(msg::Create);
        window->show();
    }
    return true;
}

QWidget* AppWindow::clientArea() const {
    // The cast gives null for a pane and before create, so a pane answers with its own widget and
    // an uncreated window with null.
    if (auto* host = dynamic_cast<MainHost*>(window.data()))
        return host->client();
    return window;
}

std::uintptr_t AppWindow::nativeHandle() const {
    return window ? static_cast<std::uintptr_t>(window->winId()) : 0;
}

std::intptr_t AppWindow::send(const Message& message) {
    return windowProc ? windowProc(message) : 0;
}

bool AppWindow::destroy() {
    // Destroying the main window has already taken its child panes with it.
    delete window.data();
    window = nullptr;
    // A plain pointer, unlike the QPointer above it, so it does not clear itself when the toolbar
    // goes with its window.
    toolbar = nullptr;
    return true;
}

void AppWindow::applyRect(bool repaint) {
    if (!window)
        return;
    window->setGeometry(x, y, width, height);
    if (repaint)
        window->update();
}
