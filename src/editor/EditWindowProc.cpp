#include "editor/EditWindowProc.h"

#include "platform/Platform.h"
#include "shell/ShellState.h"
#include "shell/WindowPlacement.h"
#include "view/EditorApp.h"

#include <algorithm>
#include <cmath>

std::uint16_t lastMouseX = 0;
std::uint16_t lastMouseY = 0;
std::uint32_t lastDragTick = 0;

namespace {

constexpr float stepLimit = 50;
constexpr float cameraStepLimit = 12.5f;
// A left drag step later than this after the previous one moves by no delta.
constexpr std::uint32_t dragPause = 50;
// A band smaller than this (a fraction of the view) is a click, not a band.
constexpr float smallestBand = 0.004f;

// The modifiers held at the last left press.
std::uintptr_t pressModifiers = 0;

// Where a drag of the view holds the ground, in view fractions.
float handX = 0, handY = 0;

void holdAt(std::intptr_t lParam) {
    // Signed: a drag that leaves the view above or to the left goes on smoothly.
    const auto x = static_cast<std::int16_t>(lowWord(lParam));
    const auto y = static_cast<std::int16_t>(highWord(lParam));
    handX = static_cast<float>(x) / static_cast<float>(editPlacement.width);
    handY = static_cast<float>(y) / static_cast<float>(editPlacement.height);
}

// The ground point held follows the cursor.
void dragView(std::intptr_t lParam) {
    const float fromX = handX, fromY = handY;
    holdAt(lParam);
    editorApp.panView(fromX, fromY, handX, handY);
}

// Select Obj's rubber band, in view fractions, while one is drawn.
struct Band {
    bool active = false;
    bool adds = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
} band;

void startBand(float x, float y, bool adds) {
    band = Band{true, adds, x, y, x, y};
}

float limit(float value, float bound) {
    return std::clamp(value, -bound, bound);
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
    dx = limit(dx, stepLimit);
    dy = limit(dy, stepLimit);
    return true;
}

void leftDragStep(float dx, float dy, std::intptr_t lParam) {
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
        dispatchClick();
        clickArmed = false;
    }
    if (band.active) {
        band.x1 = cursorX;
        band.y1 = cursorY;
        editorApp.showSelectionBand(band.x0, band.y0, band.x1, band.y1);
        return;
    }
    switch (currentTool) {
    case tool::RotateObj:
        editorApp.rotateSelected(dx, dy);
        break;
    case tool::MoveObj:
    case tool::CloneObj:
    case tool::CreateObj:
        editorApp.moveSelectedTo(cursorX, cursorY);
        break;
    case tool::TapeMeasure:
        editorApp.measureTo(cursorX, cursorY);
        break;
    case tool::RotateView:
        editorApp.rotateCamera(limit(dx, cameraStepLimit), limit(dy, cameraStepLimit));
        break;
    case tool::MoveView:
        dragView(lParam);
        break;
    default:
        break;
    }
}

void rightDragStep(std::intptr_t lParam) {
    dragView(lParam);
    dragState = 0;
}

// Shift and Ctrl as the drag goes: Ctrl ignores the snap, Shift snaps headings.
void takeModifiers(std::uintptr_t modifiers) {
    editorApp.snapIgnored = (modifiers & mk::Control) != 0;
    editorApp.snapHeadings = (modifiers & mk::Shift) != 0;
}

void onMouseMove(std::uintptr_t modifiers, std::intptr_t lParam) {
    takeModifiers(modifiers);
    if (editPlacement.width > 0 && editPlacement.height > 0)
        editorApp.hoverAt(
            static_cast<float>(static_cast<std::int16_t>(lowWord(lParam))) /
                static_cast<float>(editPlacement.width),
            static_cast<float>(static_cast<std::int16_t>(highWord(lParam))) /
                static_cast<float>(editPlacement.height));
    const bool left = platform().isDown(InputKey::LeftButton);
    const bool right = !left && platform().isDown(InputKey::RightButton);
    if (!left && !right)
        return;
    float dx = 0, dy = 0;
    if (!startDragStep(lParam, dx, dy))
        return;
    if (left)
        leftDragStep(dx, dy, lParam);
    else
        rightDragStep(lParam);
}

} // namespace

void dispatchClick() {
    updateCursorPosition(false);
    const float x = cursorX, y = cursorY;
    const bool shift = (pressModifiers & mk::Shift) != 0;
    switch (currentTool) {
    case tool::SelectObj:
        if (!editorApp.bunkerAt(x, y))
            startBand(x, y, shift);
        else if (shift)
            editorApp.toggleAt(x, y);
        else
            editorApp.selectAt(x, y);
        break;
    case tool::RotateObj:
    case tool::MoveObj:
        if (shift)
            editorApp.toggleAt(x, y);
        else
            editorApp.pickAt(x, y);
        break;
    case tool::CreateObj:
        editorApp.createBunkerAt(x, y);
        break;
    case tool::TapeMeasure:
        editorApp.startMeasureAt(x, y);
        break;
    case tool::CloneObj:
        if (shift) {
            editorApp.toggleAt(x, y);
            break;
        }
        editorApp.pickAt(x, y);
        editorApp.cloneSelected();
        editorApp.moveSelectedTo(x, y);
        break;
    default:
        break;
    }
}

void leftButtonReleased() {
    editorApp.endDrag();
    if (!band.active)
        return;
    const Band done = band;
    band = Band{};
    editorApp.hideSelectionBand();
    if (std::abs(done.x1 - done.x0) < smallestBand && std::abs(done.y1 - done.y0) < smallestBand) {
        editorApp.redrawIfEnabled();
        return;
    }
    editorApp.selectInRect(done.x0, done.y0, done.x1, done.y1, done.adds);
}

std::intptr_t editWindowProc(const Message& message) {
    switch (message.id) {
    case msg::Close:
        platform().postQuit();
        break;
    case msg::LButtonDown:
        pressModifiers = message.wParam;
        takeModifiers(message.wParam);
        holdAt(message.lParam);
        editorApp.beginGesture();
        if (platform().isDown(InputKey::LeftButton) && clickArmed) {
            dispatchClick();
            clickArmed = false;
        }
        break;
    case msg::RButtonDown:
        holdAt(message.lParam);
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
