#include "ui/MainWindowProc.h"

#include "platform/Platform.h"
#include "shell/ShellState.h"
#include "ui/AppWindow.h"
#include "ui/MainMenu.h"
#include "view/EditorApp.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace {

constexpr int paletteTop = 32;
constexpr int editLeft = 170;
constexpr int paneBottomMargin = 50;
constexpr int editWidthMargin = 168 + 18;

void requestQuit() {
    quitRequested = true;
    platform().postQuit();
}

QAction* toolButton(std::uint32_t commandId) {
    if (!mainWindow.toolBar())
        return nullptr;
    for (QAction* action : mainWindow.toolBar()->actions())
        if (action->isCheckable() && action->data().toUInt() == commandId)
            return action;
    return nullptr;
}

void selectTool(std::uint32_t commandId) {
    if (QAction* previous = toolButton(static_cast<std::uint32_t>(currentTool)))
        previous->setChecked(false);
    currentTool = static_cast<std::int32_t>(commandId);
    if (QAction* chosen = toolButton(commandId))
        chosen->setChecked(true);
    if (mainWindow.toolBar())
        mainWindow.toolBar()->update();
}

void onPaint() {
    // Qt repaints the palette and the toolbar after their parent by itself;
    // asking for it here would paint the client area again, for ever.
    if (renderingEnabled)
        editorApp.redraw();
}

void onKeyDown(std::uintptr_t key) {
    if (key == vk::Escape)
        requestQuit();
}

void onCommand(std::uint32_t id) {
    if (isToolCommand(id)) {
        selectTool(id);
        return;
    }
    switch (id) {
    case command::Exit:
        requestQuit();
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
    editWindow.width = clientWidth - editWidthMargin;
    editWindow.height = clientHeight - paneBottomMargin;
    editWindow.applyRect(true);
}

std::intptr_t mainWindowProc(const Message& message) {
    switch (message.id) {
    case msg::Create:
        mainWindow.send(msg::Paint);
        break;
    case msg::Destroy:
    case msg::Close:
        requestQuit();
        break;
    case msg::Move:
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
