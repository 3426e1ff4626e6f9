#include "editor/EditWindowProc.h"

#include "platform/Platform.h"
#include "shell/ShellState.h"
#include "shell/WindowPlacement.h"
#include "tools/Tool.h"
#include "view/EditorApp.h"

#include <algorithm>
#include <utility>

std::uint16_t lastMouseX = 0;
std::uint16_t lastMouseY = 0;
std::uint32_t lastDragTick = 0;

namespace {

constexpr float stepLimit = 50;
// A left drag step later than this after the previous one moves by no delta.
constexpr std::uint32_t dragPause = 50;

// The modifiers held at the last left press.
std::uintptr_t pressModifiers = 0;
// The event point of the last message, in view fractions (signed: a drag that
// leaves the view above or to the left goes on smoothly).
float pointX = 0, pointY = 0;
// The tool that took the last press: it hears of the release.
Tool* pressedTool = nullptr;

void takePoint(std::intptr_t lParam) {
    pointX = static_cast<float>(static_cast<std::int16_t>(lowWord(lParam))) /
             static_cast<float>(editPlacement.width);
    pointY = static_cast<float>(static_cast<std::int16_t>(highWord(lParam))) /
             static_cast<float>(editPlacement.height);
}

// Shift and Ctrl as the drag goes: Ctrl ignores the snap, Shift snaps headings.
void takeModifiers(std::uintptr_t modifiers) {
    editorApp.snapIgnored = (modifiers & mk::Control) != 0;
    editorApp.snapHeadings = (modifiers & mk::Shift) != 0;
}

InputState inputAt(float dx, float dy, std::uintptr_t modifiers) {
    InputState input;
    input.x = cursorX;
    input.y = cursorY;
    input.pointX = pointX;
    input.pointY = pointY;
    input.dx = dx;
    input.dy = dy;
    input.shift = (modifiers & mk::Shift) != 0;
    input.ctrl = (modifiers & mk::Control) != 0;
    return input;
}

// The current tool's press at the cursor.
void pressTool() {
    updateCursorPosition(false);
    pressedTool = toolFor(currentTool);
    if (pressedTool)
        pressedTool->press(inputAt(0, 0, pressModifiers));
}

// Shared start of a drag step: false when the step ends here.
bool startDragStep(std::intptr_t lParam, float& dx, float& dy) {
    const std::uint16_t px = lowWord(lParam), py = highWord(lParam);
    if (px == lastMouseX && py == lastMouseY)
        return false;
    dx = static_cast<float>(px) - static_cast<float>(lastMouseX);
    dy = static_cast<float>(py) - static_cast<float>(lastMouseY);
    lastMouseX = px;
    lastMouseY = py;
    updateCursorPosition(false);
    if (cursorX <= 0)
        return false;
    dx = std::clamp(dx, -stepLimit, stepLimit);
    dy = std::clamp(dy, -stepLimit, stepLimit);
    return true;
}

void leftDragStep(float dx, float dy, std::uintptr_t modifiers) {
    const std::uint32_t now = platform().tickMs();
    if (now > lastDragTick + dragPause)
        dx = dy = 0;
    lastDragTick = now;
    if (dragState == 1) {
        // The bunker a palette drag places, and its moves, are one change.
        editorApp.beginGesture();
        editorApp.createBunkerAt(cursorX, cursorY);
        dragState = 2;
        return;
    }
    if (dragState == 2) {
        editorApp.moveSelectedTo(cursorX, cursorY);
        return;
    }
    if (clickArmed) {
        pressTool();
        clickArmed = false;
    }
    if (Tool* current = toolFor(currentTool))
        current->drag(inputAt(dx, dy, modifiers));
}

void onMouseMove(std::uintptr_t modifiers, std::intptr_t lParam) {
    takeModifiers(modifiers);
    if (editPlacement.width > 0 && editPlacement.height > 0) {
        takePoint(lParam);
        editorApp.hoverAt(pointX, pointY);
    }
    const bool left = platform().isDown(InputKey::LeftButton);
    const bool right = !left && platform().isDown(InputKey::RightButton);
    if (!left && !right)
        return;
    float dx = 0, dy = 0;
    if (!startDragStep(lParam, dx, dy))
        return;
    if (left) {
        leftDragStep(dx, dy, modifiers);
    } else {
        // Whatever the tool, a right drag moves the view.
        dragGroundTo(pointX, pointY);
        dragState = 0;
    }
}

} // namespace

void leftButtonReleased() {
    editorApp.endDrag();
    if (Tool* tool = std::exchange(pressedTool, nullptr))
        tool->release();
}

std::intptr_t editWindowProc(const Message& message) {
    switch (message.id) {
    case msg::Close:
        platform().postQuit();
        break;
    case msg::LButtonDown:
        pressModifiers = message.wParam;
        takeModifiers(message.wParam);
        takePoint(message.lParam);
        holdGroundAt(pointX, pointY);
        editorApp.beginGesture();
        if (platform().isDown(InputKey::LeftButton) && clickArmed) {
            pressTool();
            clickArmed = false;
        }
        break;
    case msg::RButtonDown:
        takePoint(message.lParam);
        holdGroundAt(pointX, pointY);
        if (platform().isDown(InputKey::RightButton) && rightClickArmed) {
            editorApp.selectNone();
            rightClickArmed = false;
        }
        break;
    case msg::MouseMove:
        onMouseMove(message.wParam, message.lParam);
        break;
    default:
        break;
    }
    return 0;
}
