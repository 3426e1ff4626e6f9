#pragma once

#include "tools/ToolContext.h"

// What the tools leave for the views to show and follow, beside the document:
// the readout, the tapes, the lanes as traced and the choices every tool takes.
struct EditState {
    explicit EditState(const LayoutDocument& document) : lanes(document) {}

    Readout readout;
    Tapes tapes;
    LaneStudy lanes;
    EditSettings settings;
};
