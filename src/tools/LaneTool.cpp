#include "tools/ToolSet.h"

#include "view/EditorApp.h"

namespace {

// A press and drag draws a lane; a click selects the lane there. A press on the
// seen-from marker drags the marker instead, and the shading follows.
class LaneTool : public Tool {
public:
    void press(const InputState& input) override {
        toggle = input.shift;
        pressX = input.x;
        pressY = input.y;
        if (!editorApp.grabSeenPointAt(input.x, input.y))
            editorApp.startLaneAt(input.x, input.y);
    }
    void drag(const InputState& input) override { editorApp.laneTo(input.x, input.y); }
    void release() override {
        if (!editorApp.finishLane())
            editorApp.selectLaneAt(pressX, pressY, toggle);
    }

private:
    bool toggle = false;
    float pressX = 0, pressY = 0;
};

} // namespace

Tool& laneTool() {
    static LaneTool tool;
    return tool;
}
