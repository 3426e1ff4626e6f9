#pragma once

#include "tools/Tool.h"

#include <memory>
#include <vector>

struct ToolEntry;

// The toolbar's tools, one object each, working on one editor.
class ToolSet {
public:
    explicit ToolSet(EditorApp& editor);
    ~ToolSet();

    // The tool of a registry entry.
    Tool* toolFor(const ToolEntry& entry) const;
    GroundHand& hand() { return groundHand; }

private:
    GroundHand groundHand;
    // One tool per registry entry, in the registry's order.
    std::vector<std::unique_ptr<Tool>> tools;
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
