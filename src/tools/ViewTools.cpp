#include "tools/ToolSet.h"

#include "view/EditorApp.h"

#include <algorithm>

namespace {

// The camera turns by at most this much per step, whatever the jump.
constexpr float cameraStepLimit = 12.5f;

float limit(float value, float bound) {
    return std::clamp(value, -bound, bound);
}

} // namespace

void GroundHand::holdAt(float x, float y) {
    handX = x;
    handY = y;
}

void GroundHand::dragTo(float x, float y) {
    const float fromX = handX, fromY = handY;
    holdAt(x, y);
    editor.panView(fromX, fromY, handX, handY);
}

namespace {

class RotateView : public Tool {
public:
    using Tool::Tool;
    void press(const InputState&) override {}
    void drag(const InputState& input) override {
        editor.rotateCamera(limit(input.dx, cameraStepLimit), limit(input.dy, cameraStepLimit));
    }
};

class MoveView : public Tool {
public:
    MoveView(EditorApp& editor, GroundHand& hand) : Tool(editor), hand(hand) {}
    void press(const InputState&) override {}
    void drag(const InputState& input) override { hand.dragTo(input.x, input.y); }

private:
    GroundHand& hand;
};

} // namespace

std::unique_ptr<Tool> makeRotateViewTool(EditorApp& editor) {
    return std::make_unique<RotateView>(editor);
}

std::unique_ptr<Tool> makeMoveViewTool(EditorApp& editor, GroundHand& hand) {
    return std::make_unique<MoveView>(editor, hand);
}
