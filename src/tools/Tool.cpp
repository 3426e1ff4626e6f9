#include "tools/ToolSet.h"

#include "shell/ShellState.h"

Tool* toolFor(std::int32_t command) {
    switch (command) {
    case tool::RotateView:
        return &rotateViewTool();
    case tool::MoveView:
        return &moveViewTool();
    case tool::MoveObj:
        return &moveObjTool();
    case tool::RotateObj:
        return &rotateObjTool();
    case tool::SelectObj:
        return &selectObjTool();
    case tool::CreateObj:
        return &createObjTool();
    case tool::CloneObj:
        return &cloneObjTool();
    case tool::TapeMeasure:
        return &tapeMeasureTool();
    case tool::Lane:
        return &laneTool();
    default:
        return nullptr;
    }
}
