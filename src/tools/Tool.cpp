#include "tools/ToolSet.h"

ToolSet::ToolSet(EditorApp& editor) : groundHand(editor) {
    tools.emplace_back(tool::RotateView, makeRotateViewTool(editor));
    tools.emplace_back(tool::MoveView, makeMoveViewTool(editor, groundHand));
    tools.emplace_back(tool::MoveObj, makeMoveObjTool(editor));
    tools.emplace_back(tool::RotateObj, makeRotateObjTool(editor));
    tools.emplace_back(tool::SelectObj, makeSelectObjTool(editor));
    tools.emplace_back(tool::CreateObj, makeCreateObjTool(editor));
    tools.emplace_back(tool::CloneObj, makeCloneObjTool(editor));
    tools.emplace_back(tool::TapeMeasure, makeTapeMeasureTool(editor));
    tools.emplace_back(tool::Lane, makeLaneTool(editor));
}

ToolSet::~ToolSet() = default;

Tool* ToolSet::toolFor(std::int32_t command) const {
    for (const auto& [id, tool] : tools)
        if (id == command)
            return tool.get();
    return nullptr;
}
