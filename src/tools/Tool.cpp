/*
 * Builds the tools, each paired with its command id, and finds one again by searching those pairs.
 * Move View alone is also given the set's ground hand, so it pans with the same hand that others
 * reach through the set.
 */
#include "tools/ToolSet.h"

ToolSet::ToolSet(ToolContext& context) : groundHand(context.view) {
    tools.emplace_back(tool::RotateView, makeRotateViewTool(context));
    tools.emplace_back(tool::MoveView, makeMoveViewTool(context, groundHand));
    tools.emplace_back(tool::MoveObj, makeMoveObjTool(context));
    tools.emplace_back(tool::RotateObj, makeRotateObjTool(context));
    tools.emplace_back(tool::SelectObj, makeSelectObjTool(context));
    tools.emplace_back(tool::CreateObj, makeCreateObjTool(context));
    tools.emplace_back(tool::CloneObj, makeCloneObjTool(context));
    tools.emplace_back(tool::TapeMeasure, makeTapeMeasureTool(context));
    tools.emplace_back(tool::Lane, makeLaneTool(context));
}

ToolSet::~ToolSet() = default;

// An id that no tool was stored under gives null, so callers must check.
Tool* ToolSet::toolFor(std::int32_t command) const {
    for (const auto& [id, tool] : tools)
        if (id == command)
            return tool.get();
    return nullptr;
}
