#pragma once

#include "tools/BunkerDrag.h"
#include "tools/ToolRegistry.h"
#include "tools/ToolSet.h"

#include <cstdint>

// A point of the edit view in its pixels (beyond its edges while a drag has
// left it), the buttons held and the modifiers.
struct ViewPointer {
    int x = 0;
    int y = 0;
    bool shift = false;
    bool ctrl = false;
    bool leftHeld = false;
    bool rightHeld = false;
};

// What the mouse does in the edit view: the current tool's press, drag and
// release, a right drag that moves the view whatever the tool, and the drag
// that places the palette's item. The view widget hands it its events.
class EditGestures {
public:
    explicit EditGestures(ToolContext& context) : context(context), tools(context) {}

    const ToolEntry& tool() const { return *currentTool; }
    void setTool(const ToolEntry& entry) { currentTool = &entry; }
    void setViewSize(int width, int height);

    void leftPress(const ViewPointer& at);
    void leftRelease(const ViewPointer& at);
    void rightPress(const ViewPointer& at);
    void move(const ViewPointer& at);
    // The wheel zooms about the cursor, whatever the tool and whatever is held.
    void wheel(const ViewPointer& at, float notches);

    // The palette took a left press on an item: the drag that follows into the
    // view places it, until the button is let go. False while a gesture is under
    // way (the press is not taken).
    bool takePalettePress();
    void endPlacing() { placing = Placing::No; }
    bool isPlacing() const { return placing != Placing::No; }

private:
    enum class Placing { No, Pending, Moving };

    ViewPoint pointOf(const ViewPointer& at) const;
    PointerEvent eventAt(const ViewPointer& at, float dx = 0, float dy = 0) const;
    bool startDragStep(const ViewPointer& at, float& dx, float& dy);
    void leftDragStep(const ViewPointer& at, float dx, float dy);
    void placeStep(const ViewPointer& at);

    ToolContext& context;
    ToolSet tools;
    const ToolEntry* currentTool = findTool("Move View");
    int viewWidth = 0;
    int viewHeight = 0;
    Placing placing = Placing::No;
    // The palette's drag: the bunker it placed and its moves are one change.
    BunkerDrag placed{context};
    // The pixel of the last drag step, and when it was taken.
    int lastX = 0;
    int lastY = 0;
    std::uint32_t lastDragTick = 0;
    // The tool that took the left press: its drag steps and its release.
    Tool* pressedTool = nullptr;
};
