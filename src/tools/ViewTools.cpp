#include "tools/ToolSet.h"

#include "view/EditorApp.h"

#include <algorithm>

namespace {

// The camera turns by at most this much per step, whatever the jump.
constexpr float cameraStepLimit = 12.5f;

// Where a drag of the view holds the ground, in view fractions.
float handX = 0, handY = 0;

float limit(float value, float bound) {
    return std::clamp(value, -bound, bound);
}

} // namespace

void holdGroundAt(float x, float y) {
    handX = x;
    handY = y;
}

// The ground point held follows the cursor.
void dragGroundTo(float x, float y) {
    const float fromX = handX, fromY = handY;
    holdGroundAt(x, y);
    editorApp.panView(fromX, fromY, handX, handY);
}

namespace {

class RotateView : public Tool {
public:
    void press(const InputState&) override {}
    void drag(const InputState& input) override {
        editorApp.rotateCamera(limit(input.dx, cameraStepLimit), limit(input.dy, cameraStepLimit));
    }
};

class MoveView : public Tool {
public:
    void press(const InputState&) override {}
    void drag(const InputState& input) override { dragGroundTo(input.pointX, input.pointY); }
};

} // namespace

Tool& rotateViewTool() {
    static RotateView tool;
    return tool;
}

Tool& moveViewTool() {
    static MoveView tool;
    return tool;
}
