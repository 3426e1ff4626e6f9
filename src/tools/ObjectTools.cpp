#include "tools/ToolSet.h"

#include "view/EditorApp.h"

#include <cmath>

namespace {

// A band smaller than this (a fraction of the view) is a click, not a band.
constexpr float smallestBand = 0.004f;

class MoveObj : public Tool {
public:
    using Tool::Tool;
    void press(const InputState& input) override {
        if (input.shift)
            editor.toggleAt(input.x, input.y);
        else
            editor.pickAt(input.x, input.y);
    }
    void drag(const InputState& input) override { editor.moveSelectedTo(input.x, input.y); }
};

class RotateObj : public MoveObj {
public:
    using MoveObj::MoveObj;
    void drag(const InputState& input) override { editor.rotateSelected(input.dx, input.dy); }
};

// A click selects; a drag from empty ground draws a band that selects what it touches.
class SelectObj : public Tool {
public:
    using Tool::Tool;
    void press(const InputState& input) override {
        if (!editor.bunkerAt(input.x, input.y))
            band = Band{true, input.shift, input.x, input.y, input.x, input.y};
        else if (input.shift)
            editor.toggleAt(input.x, input.y);
        else
            editor.selectAt(input.x, input.y);
    }
    void drag(const InputState& input) override {
        if (!band.active)
            return;
        band.x1 = input.x;
        band.y1 = input.y;
        editor.showSelectionBand(band.x0, band.y0, band.x1, band.y1);
    }
    void release() override {
        if (!band.active)
            return;
        const Band done = band;
        band = Band{};
        editor.hideSelectionBand();
        if (std::abs(done.x1 - done.x0) < smallestBand &&
            std::abs(done.y1 - done.y0) < smallestBand) {
            editor.redrawIfEnabled();
            return;
        }
        editor.selectInRect(done.x0, done.y0, done.x1, done.y1, done.adds);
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
    using Tool::Tool;
    void press(const InputState& input) override { editor.createBunkerAt(input.x, input.y); }
    void drag(const InputState& input) override { editor.moveSelectedTo(input.x, input.y); }
};

// A press copies the selection where it stands and takes the originals along.
class CloneObj : public Tool {
public:
    using Tool::Tool;
    void press(const InputState& input) override {
        if (input.shift) {
            editor.toggleAt(input.x, input.y);
            return;
        }
        editor.pickAt(input.x, input.y);
        editor.cloneSelected();
        editor.moveSelectedTo(input.x, input.y);
    }
    void drag(const InputState& input) override { editor.moveSelectedTo(input.x, input.y); }
};

class TapeMeasure : public Tool {
public:
    using Tool::Tool;
    void press(const InputState& input) override { editor.startMeasureAt(input.x, input.y); }
    void drag(const InputState& input) override { editor.measureTo(input.x, input.y, input.shift); }
};

} // namespace

std::unique_ptr<Tool> makeMoveObjTool(EditorApp& editor) {
    return std::make_unique<MoveObj>(editor);
}

std::unique_ptr<Tool> makeRotateObjTool(EditorApp& editor) {
    return std::make_unique<RotateObj>(editor);
}

std::unique_ptr<Tool> makeSelectObjTool(EditorApp& editor) {
    return std::make_unique<SelectObj>(editor);
}

std::unique_ptr<Tool> makeCreateObjTool(EditorApp& editor) {
    return std::make_unique<CreateObj>(editor);
}

std::unique_ptr<Tool> makeCloneObjTool(EditorApp& editor) {
    return std::make_unique<CloneObj>(editor);
}

std::unique_ptr<Tool> makeTapeMeasureTool(EditorApp& editor) {
    return std::make_unique<TapeMeasure>(editor);
}
