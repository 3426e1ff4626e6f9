#include "tools/ToolSet.h"

#include "view/EditorApp.h"

namespace {

// A press and drag draws a lane; a click selects the lane there. A press on the
// seen-from marker drags the marker instead, and the shading follows.
class LaneTool : public Tool {
public:
    using Tool::Tool;
    void press(const InputState& input) override {
        toggle = input.shift;
        pressX = input.x;
        pressY = input.y;
        if (!editor.grabSeenPointAt(input.x, input.y))
            editor.startLaneAt(input.x, input.y);
    }
    void drag(const InputState& input) override { editor.laneTo(input.x, input.y); }
    void release() override {
        if (!editor.finishLane())
            editor.selectLaneAt(pressX, pressY, toggle);
    }

private:
    bool toggle = false;
    float pressX = 0, pressY = 0;
};

} // namespace

std::unique_ptr<Tool> makeLaneTool(EditorApp& editor) {
    return std::make_unique<LaneTool>(editor);
}
