#pragma once

#include "ScenePickingStandIn.h"
#include "ScriptedPlatform.h"

#include "tools/EditGestures.h"

#include <gtest/gtest.h>

#include <cmath>

// The tools on a document and a picking stand-in, fed the events of a 600 by
// 600 view as the edit view hands them over: no engine, no window.
class Tools : public ::testing::Test {
protected:
    void SetUp() override {
        platform.tick = 1000;
        gestures.setViewSize(600, 600);
    }

    static ViewPointer pointer(float x, float z, bool left, bool shift = false, bool ctrl = false) {
        const ViewPoint at = PickingStandIn::viewOf(x, z);
        return {static_cast<int>(std::lround(at.x * 600)),
                static_cast<int>(std::lround(at.y * 600)),
                shift,
                ctrl,
                left,
                false};
    }
    void press(float x, float z, bool shift = false, bool ctrl = false) {
        gestures.leftPress(pointer(x, z, true, shift, ctrl));
    }
    // Steps 10 ms apart: quick enough to carry their deltas.
    void dragTo(float x, float z, bool shift = false, bool ctrl = false) {
        platform.tick += 10;
        gestures.move(pointer(x, z, true, shift, ctrl));
    }
    void release(float x, float z, bool ctrl = false) {
        gestures.leftRelease(pointer(x, z, false, false, ctrl));
    }
    BunkerId add(float x, float z) {
        return document.addBunkers("Place", {Bunker{0, "Can.mesh", {x, 0, z}, {}}}, false).front();
    }
    const Bunker& bunker(BunkerId id) const { return *document.layout().find(id); }

    ScriptedPlatform platform;
    LayoutDocument document;
    PickingStandIn scene{document};
    EditState edits{document};
    Readout& readout = edits.readout;
    Tapes& tapes = edits.tapes;
    LaneStudy& lanes = edits.lanes;
    EditSettings& settings = edits.settings;
    ToolContext context{document, scene, scene, scene, edits};
    EditGestures gestures{context};
};
