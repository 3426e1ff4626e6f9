#include "tools/ToolSet.h"

ToolSet::ToolSet(EditorApp& editor)
    : groundHand(editor), rotateView(makeRotateViewTool(editor)),
      moveView(makeMoveViewTool(editor, groundHand)), moveObj(makeMoveObjTool(editor)),
      rotateObj(makeRotateObjTool(editor)), selectObj(makeSelectObjTool(editor)),
      createObj(makeCreateObjTool(editor)), cloneObj(makeCloneObjTool(editor)),
      tapeMeasure(makeTapeMeasureTool(editor)), lane(makeLaneTool(editor)) {}

ToolSet::~ToolSet() = default;

Tool* ToolSet::toolFor(std::int32_t command) const {
    switch (command) {
    case tool::RotateView:
        return rotateView.get();
    case tool::MoveView:
        return moveView.get();
    case tool::MoveObj:
        return moveObj.get();
    case tool::RotateObj:
        return rotateObj.get();
    case tool::SelectObj:
        return selectObj.get();
    case tool::CreateObj:
        return createObj.get();
    case tool::CloneObj:
        return cloneObj.get();
    case tool::TapeMeasure:
        return tapeMeasure.get();
    case tool::Lane:
        return lane.get();
    default:
        return nullptr;
    }
}
