#pragma once

#include "platform/Message.h"
#include "shell/WindowPlacement.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QToolBar;

enum class WindowKind { Main, Edit, Palette };

// One of the program's three windows: its parameters, recorded at static
// construction, and the Qt widget that `create` makes for it.
class AppWindow {
public:
    AppWindow(WindowKind kind, bool restoresDisplay, WindowPlacement& placement,
              const char* className, const char* title, int menuId, int iconId);

    bool create(WindowProc procedure);
    bool destroy();
    void applyRect(bool repaint);

    // Hands a message to the window procedure at once.
    std::intptr_t send(const Message& message);
    std::intptr_t send(std::uint32_t id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        return send(Message{id, wParam, lParam});
    }

    QWidget* widget() const { return window; }
    // Where child panes go: the main window's client area, below its menu bar.
    QWidget* clientArea() const;
    QToolBar* toolBar() const { return toolbar; }
    std::uintptr_t nativeHandle() const;

    const WindowKind kind;
    WindowProc windowProc = nullptr;
    bool restoresDisplay;
    WindowPlacement& placement;
    int &x, &y, &width, &height;
    const char* className;
    const char* title;
    int menuId;
    int iconId;
    AppWindow* parent = nullptr;

private:
    QPointer<QWidget> window;
    QToolBar* toolbar = nullptr;
};

extern AppWindow mainWindow;
extern AppWindow editWindow;
extern AppWindow paletteWindow;
