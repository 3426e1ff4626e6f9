#pragma once

#include "document/LayoutDocument.h"
#include "model/FootprintChecks.h"
#include "tools/LaneStudy.h"
#include "tools/PlayMoment.h"
#include "tools/PlayStudy.h"
#include "tools/Readout.h"
#include "tools/ScenePicking.h"
#include "tools/Tapes.h"

#include <cstdint>
#include <optional>
#include <string>

// The model that placing puts on the field: the palette's chosen item, and
// whether the scene can draw a model at all.
class ModelChoice {
public:
    virtual ~ModelChoice() = default;
    virtual std::optional<std::string> chosenModel() const = 0;
    virtual bool canShow(const std::string& mesh) const = 0;
};

// Choices that every tool follows.
struct EditSettings {
    // Placed and moved bunkers and the tape's ends snap to this many units of
    // the layout (0: off), unless Ctrl is held during the drag.
    double snapStep = 0;
    // The models' outlines seen from above, for the tape's gaps.
    OutlineSource modelOutlines;
};

// What the tools leave for the views to show and follow, beside the document:
// the readout, the tapes, the lanes as traced, the play's runs and the choices
// every tool takes.
struct EditState {
    explicit EditState(const LayoutDocument& document) : lanes(document), plays(document, lanes) {}

    Readout readout;
    Tapes tapes;
    LaneStudy lanes;
    PlayStudy plays;
    EditSettings settings;
    // The moment of the play the timeline shows.
    PlayMoment moment;
};

// What the tools work on. Each part has one owner elsewhere; the tools keep
// only the state of their own gestures.
struct ToolContext {
    ToolContext(LayoutDocument& document, ScenePicking& picking, ViewControl& view,
                const ModelChoice& models, EditState& edits)
        : document(document), picking(picking), view(view), models(models), readout(edits.readout),
          tapes(edits.tapes), lanes(edits.lanes), plays(edits.plays), settings(edits.settings) {}

    LayoutDocument& document;
    ScenePicking& picking;
    ViewControl& view;
    const ModelChoice& models;
    Readout& readout;
    Tapes& tapes;
    LaneStudy& lanes;
    PlayStudy& plays;
    EditSettings& settings;
    // The bunker a group move follows: the last one pressed on, selected or
    // placed, whichever tool took the press; a press on the ground keeps it.
    std::optional<BunkerId> anchor;

    // Moves and turns under one gesture merge into one command: each press
    // (and each burst of keys) starts a new one.
    std::uint32_t newGesture() { return ++lastGesture; }
    std::uint32_t latestGesture() const { return lastGesture; }

private:
    std::uint32_t lastGesture = 0;
};
