#include "tools/EditGestures.h"

#include "model/FieldCoordinates.h"
#include "platform/Platform.h"
#include "tools/LayoutEditing.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float stepLimit = 50;
// A left drag step later than this after the previous one moves by no delta.
constexpr std::uint32_t dragPause = 50;

} // namespace

void EditGestures::setViewSize(int width, int height) {
    viewWidth = width;
    viewHeight = height;
}

ViewPoint EditGestures::pointOf(const ViewPointer& at) const {
    if (viewWidth <= 0 || viewHeight <= 0)
        return {};
    // Signed: a drag that leaves the view above or to the left goes on smoothly.
    return {static_cast<float>(at.x) / static_cast<float>(viewWidth),
            static_cast<float>(at.y) / static_cast<float>(viewHeight)};
}

PointerEvent EditGestures::eventAt(const ViewPointer& at, float dx, float dy) const {
    return {pointOf(at), dx, dy, at.shift, at.ctrl};
}

void EditGestures::leftPress(const ViewPointer& at) {
    if (isPlacing())
        return;
    // A press while the last one is held: its release never came (a dialog took it).
    if (pressedTool)
        leftRelease(at);
    // Every press is a gesture of its own: what went before merges with nothing after it.
    context.newGesture();
    tools.hand().holdAt(pointOf(at));
    // The drag's steps are counted from the press.
    lastX = at.x;
    lastY = at.y;
    pressedTool = tools.toolFor(*currentTool);
    if (pressedTool)
        pressedTool->press(eventAt(at));
}

void EditGestures::leftRelease(const ViewPointer& at) {
    placing = Placing::No;
    placed.end();
    Tool* tool = std::exchange(pressedTool, nullptr);
    if (!tool || !tool->keepsReading())
        context.readout.setActivity({});
    if (tool)
        tool->release(eventAt(at));
}

void EditGestures::rightPress(const ViewPointer& at) {
    tools.hand().holdAt(pointOf(at));
    selectNone(context.document);
}

bool EditGestures::startDragStep(const ViewPointer& at, float& dx, float& dy) {
    if (at.x == lastX && at.y == lastY)
        return false;
    dx = static_cast<float>(at.x - lastX);
    dy = static_cast<float>(at.y - lastY);
    lastX = at.x;
    lastY = at.y;
    // Left of the view (over the palette) no step is taken.
    if (at.x <= 0)
        return false;
    dx = std::clamp(dx, -stepLimit, stepLimit);
    dy = std::clamp(dy, -stepLimit, stepLimit);
    return true;
}

void EditGestures::placeStep(const ViewPointer& at) {
    if (placing == Placing::Pending) {
        placed.begin();
        placeChosenModelAt(context, pointOf(at), at.ctrl, placed.gesture());
        placing = Placing::Moving;
        return;
    }
    placed.moveTo(pointOf(at), at.ctrl);
}

void EditGestures::leftDragStep(const ViewPointer& at, float dx, float dy) {
    const std::uint32_t now = platform().tickMs();
    if (now > lastDragTick + dragPause)
        dx = dy = 0;
    lastDragTick = now;
    if (isPlacing())
        placeStep(at);
    else if (pressedTool)
        pressedTool->drag(eventAt(at, dx, dy));
}

void EditGestures::move(const ViewPointer& at) {
    if (viewWidth > 0 && viewHeight > 0) {
        std::optional<FieldPoint> cursor;
        if (const auto ground = context.picking.planePointAt(pointOf(at))) {
            const FieldDimensions& d = context.document.layout().dimensions;
            const FieldPoint point = fieldPointOf(*ground, d);
            if (isOnField(point, d))
                cursor = point;
        }
        context.readout.setCursor(cursor);
    }
    // The button is up though no release came (a dialog took it): the gesture ends.
    if (!at.leftHeld && (pressedTool || isPlacing()))
        leftRelease(at);
    const bool left = at.leftHeld;
    const bool right = !left && at.rightHeld;
    if (!left && !right)
        return;
    float dx = 0, dy = 0;
    if (!startDragStep(at, dx, dy))
        return;
    if (left) {
        leftDragStep(at, dx, dy);
    } else {
        // Whatever the tool, a right drag moves the view.
        tools.hand().dragTo(pointOf(at));
        placing = Placing::No;
    }
}

void EditGestures::wheel(const ViewPointer& at, float notches) {
    if (viewWidth > 0 && viewHeight > 0)
        context.view.zoomAt(pointOf(at), notches);
}

bool EditGestures::takePalettePress() {
    if (pressedTool || isPlacing())
        return false;
    placing = Placing::Pending;
    return true;
}
