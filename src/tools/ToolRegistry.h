#pragma once

#include "tools/Tool.h"

#include <memory>
#include <string_view>
#include <vector>

// The toolbar's groups of tools, set apart on it by separators.
enum class ToolGroup { View, Object, Measure };

// How a tool is made; the ground hand is the one a right drag shares.
using ToolFactory = std::unique_ptr<Tool> (*)(ToolContext& context, GroundHand& hand);

// One toolbar tool: its name as the toolbar's tooltip and the status bar say
// it, its picture in the toolbar's strip, its group, and its factory.
struct ToolEntry {
    const char* name;
    int image;
    ToolGroup group;
    ToolFactory make;
};

// Every tool, in the toolbar's order: a new tool is one class and one line here.
const std::vector<ToolEntry>& toolRegistry();
// The tool of that name, or null.
const ToolEntry* findTool(std::string_view name);
