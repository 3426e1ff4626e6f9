/*
 * Lists the toolbar's tools once, in order, each with the function that makes it. ToolSet walks
 * the list to build its tools and later turns an entry's position back into an index, so both uses
 * rely on the one list.
 */
#include "tools/ToolRegistry.h"

#include "tools/ToolSet.h"

namespace {

// Most tools need no hand.
template <std::unique_ptr<Tool> (*make)(ToolContext&)>
std::unique_ptr<Tool> handless(ToolContext& context, GroundHand&) {
    return make(context);
}

} // namespace

const std::vector<ToolEntry>& toolRegistry() {
    // Built on the first call and constant afterwards, so entry addresses stay valid for pointers
    // and for ToolSet's index arithmetic.
    static const std::vector<ToolEntry> tools = {
        {"Rotate View", 0, ToolGroup::View, handless<makeRotateViewTool>},
        {"Move View", 1, ToolGroup::View, makeMoveViewTool},
        {"Move Obj", 2, ToolGroup::Object, handless<makeMoveObjTool>},
        {"Rotate Obj", 3, ToolGroup::Object, handless<makeRotateObjTool>},
        {"Select Obj", 4, ToolGroup::Object, handless<makeSelectObjTool>},
        {"Create Obj", 5, ToolGroup::Object, handless<makeCreateObjTool>},
        {"Clone Obj", 6, ToolGroup::Object, handless<makeCloneObjTool>},
        {"Tape Measure", 7, ToolGroup::Measure, handless<makeTapeMeasureTool>},
        {"Lane", 8, ToolGroup::Measure, handless<makeLaneTool>},
        {"Pin Underlay", 9, ToolGroup::Measure, handless<makeUnderlayTool>},
        {"Play", 10, ToolGroup::Measure, handless<makePlayTool>},
    };
    return tools;
}

// The whole name must match, case included: "Lane" gives the entry at index 8, "lane" gives null.
const ToolEntry* findTool(std::string_view name) {
    for (const ToolEntry& entry : toolRegistry())
        if (name == entry.name)
            return &entry;
    return nullptr;
}
