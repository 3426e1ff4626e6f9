#pragma once

#include "tools/Tool.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct ToolEntry;

// The toolbar's tools, one object each, working on one context.
class ToolSet {
public:
    explicit ToolSet(ToolContext& context);
    ~ToolSet();

    // The tool of a registry entry.
    Tool* toolFor(const ToolEntry& entry) const;
    GroundHand& hand() { return groundHand; }

private:
    GroundHand groundHand;
    // One tool per registry entry, in the registry's order.
    std::vector<std::unique_ptr<Tool>> tools;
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
std::unique_ptr<Tool> makeUnderlayTool(ToolContext& context);
std::unique_ptr<Tool> makePlayTool(ToolContext& context);

// Create Obj's press, and the palette's drag into the view: the chosen model
// placed on the ground under `at` (or the bunker there selected), under
// `gesture`; the bunker placed or selected, if any.
std::optional<BunkerId> placeChosenModelAt(ToolContext& context, ViewPoint at, bool free,
                                           std::uint32_t gesture);
