/*
 * Makes one tool per registry entry and finds it again by the entry's position.
 */
#include "tools/ToolSet.h"

#include "tools/ToolRegistry.h"

ToolSet::ToolSet(ToolContext& context) : groundHand(context.view) {
    for (const ToolEntry& entry : toolRegistry())
        tools.push_back(entry.make(context, groundHand));
}

ToolSet::~ToolSet() = default;

Tool* ToolSet::toolFor(const ToolEntry& entry) const {
    // The entry must be the registry's own element, not a copy: its distance from the first is the
    // index.
    const auto index = static_cast<std::size_t>(&entry - toolRegistry().data());
    return index < tools.size() ? tools[index].get() : nullptr;
}
