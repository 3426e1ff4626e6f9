#pragma once

#include "tools/ToolContext.h"

// What a tool is told of the mouse at each step of a left-button gesture.
struct PointerEvent {
    // The cursor, in fractions of the view; beyond 0..1 when a drag has left it.
    ViewPoint at;
    // Pixels moved since the previous step, limited per step; none after a pause.
    float dx = 0, dy = 0;
    bool shift = false;
    bool ctrl = false;
};

// One of the toolbar's tools: a left press, the steps of its drag, the release.
// A tool keeps the state of its own gesture and changes the layout through the
// document's commands.
class Tool {
public:
    explicit Tool(ToolContext& context) : context(context) {}
    virtual ~Tool() = default;
    virtual void press(const PointerEvent& event) = 0;
    virtual void drag(const PointerEvent& event) = 0;
    virtual void release(const PointerEvent& event) = 0;
    // Whether the status bar keeps the gesture's reading once it ends.
    virtual bool keepsReading() const { return false; }

protected:
    ToolContext& context;
};

// The ground the hand holds, shared by Move View and a right drag: the ground
// point held stays under the cursor.
class GroundHand {
public:
    explicit GroundHand(ViewControl& view) : view(view) {}
    void holdAt(ViewPoint at) { held = at; }
    void dragTo(ViewPoint at);

private:
    ViewControl& view;
    ViewPoint held;
};
