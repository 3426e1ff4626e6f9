/*
 * Turns drags into camera movement. Rotate View passes on the step's pixel movement, while Move
 * View gives the cursor's place to the ground hand, which pans from the place it last held to the
 * new one.
 */
#include "tools/ToolSet.h"

#include <algorithm>

namespace {

// The camera turns by at most this much per step, whatever the jump.
constexpr float cameraStepLimit = 12.5f;

float limit(float value, float bound) {
    return std::clamp(value, -bound, bound);
}

class RotateView : public Tool {
public:
    using Tool::Tool;
    void press(const PointerEvent&) override {}
    void drag(const PointerEvent& event) override {
        // A step of 40 pixels turns by 12.5, one of -3 by -3.
        context.view.rotateCamera(limit(event.dx, cameraStepLimit),
                                  limit(event.dy, cameraStepLimit));
    }
    void release(const PointerEvent&) override {}
};

class MoveView : public Tool {
public:
    MoveView(ToolContext& context, GroundHand& hand) : Tool(context), hand(hand) {}
    void press(const PointerEvent& event) override { hand.holdAt(event.at); }
    void drag(const PointerEvent& event) override { hand.dragTo(event.at); }
    void release(const PointerEvent&) override {}

private:
    // Owned by the ToolSet, which declares it before the tools and so destroys it after them.
    GroundHand& hand;
};

} // namespace

void GroundHand::dragTo(ViewPoint at) {
    const ViewPoint from = held;
    // Each step pans from where the last one ended, so the held place must move on every time.
    held = at;
    view.panView(from, at);
}

std::unique_ptr<Tool> makeRotateViewTool(ToolContext& context) {
    return std::make_unique<RotateView>(context);
}

std::unique_ptr<Tool> makeMoveViewTool(ToolContext& context, GroundHand& hand) {
    return std::make_unique<MoveView>(context, hand);
}
