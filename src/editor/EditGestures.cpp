/*
 * Turns the edit view's mouse events into tool calls, view moves and bunker placing. Events
 * refresh a shared point in view fractions, which the tools and the editor then receive. A press
 * that is taken disarms its button, and afterEvents polls the buttons to end the gesture and arm
 * them again; without that call no further press would be taken.
 */
#include "editor/EditGestures.h"

#include "platform/Platform.h"
#include "tools/Tool.h"
#include "view/EditorApp.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float stepLimit = 50;
// A left drag step later than this after the previous one moves by no delta.
constexpr std::uint32_t dragPause = 50;

// Shift and Ctrl as the drag goes: Ctrl ignores the snap, Shift snaps headings.
void takeModifiers(EditorApp& editor, const ViewPointer& at) {
    editor.snapIgnored = at.ctrl;
    editor.snapHeadings = at.shift;
}

} // namespace

void EditGestures::setViewSize(int width, int height) {
    viewWidth = width;
    viewHeight = height;
}

// Without a size the last point stays, and nothing divides by zero. In a view 800 wide, pixel 200
// gives 0.25 and pixel -80 gives -0.1.
void EditGestures::takePoint(const ViewPointer& at) {
    if (viewWidth <= 0 || viewHeight <= 0)
        return;
    pointX = static_cast<float>(at.x) / static_cast<float>(viewWidth);
    pointY = static_cast<float>(at.y) / static_cast<float>(viewHeight);
}

InputState EditGestures::inputAt(float dx, float dy, bool shift, bool ctrl) const {
    InputState input;
    input.x = pointX;
    input.y = pointY;
    input.dx = dx;
    input.dy = dy;
    input.shift = shift;
    input.ctrl = ctrl;
    return input;
}

void EditGestures::pressTool() {
    pressedTool = tools.toolFor(*currentTool);
    if (pressedTool)
        pressedTool->press(inputAt(0, 0, pressShift, pressCtrl));
}

void EditGestures::leftPress(const ViewPointer& at) {
    pressShift = at.shift;
    pressCtrl = at.ctrl;
    takeModifiers(editor, at);
    takePoint(at);
    tools.hand().holdAt(pointX, pointY);
    editor.beginGesture();
    if (platform().isDown(InputKey::LeftButton) && leftArmed) {
        pressTool();
        leftArmed = false;
    }
}

void EditGestures::rightPress(const ViewPointer& at) {
    takePoint(at);
    tools.hand().holdAt(pointX, pointY);
    if (platform().isDown(InputKey::RightButton) && rightArmed) {
        editor.selectNone();
        rightArmed = false;
    }
}

bool EditGestures::startDragStep(const ViewPointer& at, float& dx, float& dy) {
    if (at.x == lastX && at.y == lastY)
        return false;
    dx = static_cast<float>(at.x - lastX);
    dy = static_cast<float>(at.y - lastY);
    // Stored before the palette test, so a drag from -5 to 3 steps by 8 when it enters the view.
    lastX = at.x;
    lastY = at.y;
    // Left of the view (over the palette) no step is taken.
    if (at.x <= 0)
        return false;
    dx = std::clamp(dx, -stepLimit, stepLimit);
    dy = std::clamp(dy, -stepLimit, stepLimit);
    return true;
}

void EditGestures::leftDragStep(float dx, float dy, const ViewPointer& at) {
    const std::uint32_t now = platform().tickMs();
    // A press does not set lastX or lastY, so a new drag's first delta reaches back to the
    // previous drag; a pause drops it. After a step at 1000, one at 1050 keeps its delta and one
    // at 1051 loses it.
    if (now > lastDragTick + dragPause)
        dx = dy = 0;
    lastDragTick = now;
    if (placing == Placing::Pending) {
        // The bunker a palette drag places, and its moves, are one change.
        editor.beginGesture();
        editor.createBunkerAt(pointX, pointY);
        placing = Placing::Moving;
        return;
    }
    if (placing == Placing::Moving) {
        editor.moveSelectedTo(pointX, pointY);
        return;
    }
    // Still armed means no press was taken, so the tool gets one before its first drag, with the
    // last left press's modifiers.
    if (leftArmed) {
        pressTool();
        leftArmed = false;
    }
    if (Tool* current = tools.toolFor(*currentTool))
        current->drag(inputAt(dx, dy, at.shift, at.ctrl));
}

void EditGestures::move(const ViewPointer& at) {
    takeModifiers(editor, at);
    if (viewWidth > 0 && viewHeight > 0) {
        takePoint(at);
        editor.hoverAt(pointX, pointY);
    }
    const bool left = platform().isDown(InputKey::LeftButton);
    const bool right = !left && platform().isDown(InputKey::RightButton);
    if (!left && !right)
        return;
    float dx = 0, dy = 0;
    if (!startDragStep(at, dx, dy))
        return;
    if (left) {
        leftDragStep(dx, dy, at);
    } else {
        // Whatever the tool, a right drag moves the view.
        tools.hand().dragTo(pointX, pointY);
        placing = Placing::No;
    }
}

bool EditGestures::takePalettePress() {
    if (!leftArmed)
        return false;
    // Disarming keeps tools from being pressed meanwhile; the first drag step inside the view
    // creates the bunker.
    placing = Placing::Pending;
    leftArmed = false;
    return true;
}

void EditGestures::leftReleased() {
    editor.endDrag();
    // Cleared before the call, so one press gets one release, even if the current tool has changed
    // since.
    if (Tool* tool = std::exchange(pressedTool, nullptr))
        tool->release();
}

void EditGestures::afterEvents() {
    if (!platform().isDown(InputKey::LeftButton) && !leftArmed) {
        leftReleased();
        placing = Placing::No;
        leftArmed = true;
    }
    if (!platform().isDown(InputKey::RightButton) && !rightArmed)
        rightArmed = true;
}
