#pragma once

#include "tools/Tool.h"
#include "tools/ToolCommands.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The toolbar's tools, one object each, working on one context.
class ToolSet {
public:
    explicit ToolSet(ToolContext& context);
    ~ToolSet();

    // The tool of a toolbar command, or null.
    Tool* toolFor(std::int32_t command) const;
    GroundHand& hand() { return groundHand; }

private:
    GroundHand groundHand;
    // Each toolbar command with its tool.
    std::vector<std::pair<std::int32_t, std::unique_ptr<Tool>>> tools;
};

std::unique_ptr<Tool> makeRotateViewTool(ToolContext& context);
std::unique_ptr<Tool> makeMoveViewTool(ToolContext& context, GroundHand& hand);
std::unique_ptr<Tool> makeMoveObjTool(ToolContext& context);
std::unique_ptr<Tool> makeRotateObjTool(ToolContext& context);
std::unique_ptr<Tool> makeSelectObjTool(ToolContext& context);
std::unique_ptr<Tool> makeCreateObjTool(ToolContext& context);
std::unique_ptr<Tool> makeCloneObjTool(ToolContext& context);
std::unique_ptr<Tool> makeTapeMeasureTool(ToolContext& context);
std::unique_ptr<Tool> makeLaneTool(ToolContext& context);

// Create Obj's press, and the palette's drag into the view: the chosen model
// placed on the ground under `at` (or the bunker there selected), under
// `gesture`; the bunker placed or selected, if any.
std::optional<BunkerId> placeChosenModelAt(ToolContext& context, ViewPoint at, bool free,
                                           std::uint32_t gesture);
