#include "tools/ToolSet.h"

#include "view/EditorApp.h"

#include <cmath>

namespace {

// A band smaller than this (a fraction of the view) is a click, not a band.
constexpr float smallestBand = 0.004f;

class MoveObj : public Tool {
public:
    void press(const InputState& input) override {
        if (input.shift)
            editorApp.toggleAt(input.x, input.y);
        else
            editorApp.pickAt(input.x, input.y);
    }
    void drag(const InputState& input) override { editorApp.moveSelectedTo(input.x, input.y); }
};

class RotateObj : public MoveObj {
public:
    void drag(const InputState& input) override { editorApp.rotateSelected(input.dx, input.dy); }
};

// A click selects; a drag from empty ground draws a band that selects what it touches.
class SelectObj : public Tool {
public:
    void press(const InputState& input) override {
        if (!editorApp.bunkerAt(input.x, input.y))
            band = Band{true, input.shift, input.x, input.y, input.x, input.y};
        else if (input.shift)
            editorApp.toggleAt(input.x, input.y);
        else
            editorApp.selectAt(input.x, input.y);
    }
    void drag(const InputState& input) override {
        if (!band.active)
            return;
        band.x1 = input.x;
        band.y1 = input.y;
        editorApp.showSelectionBand(band.x0, band.y0, band.x1, band.y1);
    }
    void release() override {
        if (!band.active)
            return;
        const Band done = band;
        band = Band{};
        editorApp.hideSelectionBand();
        if (std::abs(done.x1 - done.x0) < smallestBand &&
            std::abs(done.y1 - done.y0) < smallestBand) {
            editorApp.redrawIfEnabled();
            return;
        }
        editorApp.selectInRect(done.x0, done.y0, done.x1, done.y1, done.adds);
    }

private:
    struct Band {
        bool active = false;
        bool adds = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    } band;
};

class CreateObj : public Tool {
public:
    void press(const InputState& input) override { editorApp.createBunkerAt(input.x, input.y); }
    void drag(const InputState& input) override { editorApp.moveSelectedTo(input.x, input.y); }
};

// A press copies the selection where it stands and takes the originals along.
class CloneObj : public Tool {
public:
    void press(const InputState& input) override {
        if (input.shift) {
            editorApp.toggleAt(input.x, input.y);
            return;
        }
        editorApp.pickAt(input.x, input.y);
        editorApp.cloneSelected();
        editorApp.moveSelectedTo(input.x, input.y);
    }
    void drag(const InputState& input) override { editorApp.moveSelectedTo(input.x, input.y); }
};

class TapeMeasure : public Tool {
public:
    void press(const InputState& input) override { editorApp.startMeasureAt(input.x, input.y); }
    void drag(const InputState& input) override { editorApp.measureTo(input.x, input.y); }
};

} // namespace

Tool& moveObjTool() {
    static MoveObj tool;
    return tool;
}

Tool& rotateObjTool() {
    static RotateObj tool;
    return tool;
}

Tool& selectObjTool() {
    static SelectObj tool;
    return tool;
}

Tool& createObjTool() {
    static CreateObj tool;
    return tool;
}

Tool& cloneObjTool() {
    static CloneObj tool;
    return tool;
}

Tool& tapeMeasureTool() {
    static TapeMeasure tool;
    return tool;
}
