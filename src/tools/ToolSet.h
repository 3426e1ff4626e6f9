#pragma once

#include "tools/Tool.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The toolbar's tools, one object each, working on one editor.
class ToolSet {
public:
    explicit ToolSet(EditorApp& editor);
    ~ToolSet();

    // The tool of a toolbar command, or null.
    Tool* toolFor(std::int32_t command) const;
    GroundHand& hand() { return groundHand; }

private:
    GroundHand groundHand;
    // Each toolbar command with its tool.
    std::vector<std::pair<std::int32_t, std::unique_ptr<Tool>>> tools;
};

std::unique_ptr<Tool> makeRotateViewTool(EditorApp& editor);
std::unique_ptr<Tool> makeMoveViewTool(EditorApp& editor, GroundHand& hand);
std::unique_ptr<Tool> makeMoveObjTool(EditorApp& editor);
std::unique_ptr<Tool> makeRotateObjTool(EditorApp& editor);
std::unique_ptr<Tool> makeSelectObjTool(EditorApp& editor);
std::unique_ptr<Tool> makeCreateObjTool(EditorApp& editor);
std::unique_ptr<Tool> makeCloneObjTool(EditorApp& editor);
std::unique_ptr<Tool> makeTapeMeasureTool(EditorApp& editor);
std::unique_ptr<Tool> makeLaneTool(EditorApp& editor);
