#pragma once

#include "tools/ToolRegistry.h"
#include "tools/ToolSet.h"

#include <cstdint>

class EditorApp;

// A point of the edit view in its pixels (beyond its edges while a drag has
// left it), with the modifiers held.
struct ViewPointer {
    int x = 0;
    int y = 0;
    bool shift = false;
    bool ctrl = false;
};

// What the mouse does in the edit view: the current tool's press, drag and
// release, a right drag that moves the view whatever the tool, and the drag
// that places the palette's item. The view widget hands it its events; the
// buttons' state and the clock come from the platform.
class EditGestures {
public:
    explicit EditGestures(EditorApp& editor) : editor(editor), tools(editor) {}

    const ToolEntry& tool() const { return *currentTool; }
    void setTool(const ToolEntry& entry) { currentTool = &entry; }
    void setViewSize(int width, int height);

    void leftPress(const ViewPointer& at);
    void rightPress(const ViewPointer& at);
    void move(const ViewPointer& at);

    // The palette took a left press on an item: the drag that follows into the
    // view places it. False while a gesture is under way (the press is not taken).
    bool takePalettePress();
    // A palette press with the button already up places nothing.
    void cancelPlacing() { placing = Placing::No; }
    bool isPlacing() const { return placing != Placing::No; }

    // Once the pending input is handled: a button found up ends its gesture.
    void afterEvents();

private:
    enum class Placing { No, Pending, Moving };

    void takePoint(const ViewPointer& at);
    InputState inputAt(float dx, float dy, bool shift, bool ctrl) const;
    void pressTool();
    bool startDragStep(const ViewPointer& at, float& dx, float& dy);
    void leftDragStep(float dx, float dy, const ViewPointer& at);
    void leftReleased();

    EditorApp& editor;
    ToolSet tools;
    const ToolEntry* currentTool = findTool("Move View");
    int viewWidth = 0;
    int viewHeight = 0;
    // A press starts a gesture only when armed; the button's release re-arms it.
    bool leftArmed = true;
    bool rightArmed = true;
    Placing placing = Placing::No;
    // The modifiers held at the last left press.
    bool pressShift = false;
    bool pressCtrl = false;
    // The event point in view fractions (signed: a drag that leaves the view
    // above or to the left goes on smoothly).
    float pointX = 0;
    float pointY = 0;
    // The pixel of the last drag step, and when it was taken.
    int lastX = 0;
    int lastY = 0;
    std::uint32_t lastDragTick = 0;
    // The tool that took the last press: it hears of the release.
    Tool* pressedTool = nullptr;
};
