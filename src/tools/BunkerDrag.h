#pragma once

#include "tools/ToolContext.h"

#include <cstdint>
#include <optional>
#include <vector>

// Selecting under the cursor, as the object tools do on a press. Each returns
// the bunker there, which a group move then follows (the context's anchor).
// Select Obj's click: the bunker there alone, or nothing when it was the only
// one selected.
std::optional<BunkerId> selectAt(ToolContext& context, ViewPoint at);
// Shift+click: the bunker there joins the selection or leaves it.
std::optional<BunkerId> toggleAt(ToolContext& context, ViewPoint at);
// The bunker there is selected unless it is selected already; never deselects.
std::optional<BunkerId> pickAt(ToolContext& context, ViewPoint at);

// The selected bunkers as values, in the layout's order.
std::vector<Bunker> selectedBunkers(const LayoutDocument& document);
// A ground point snapped to the step every tool follows; `free` (Ctrl held): as it is.
Vec3 snappedUnless(bool free, const Vec3& ground, const ToolContext& context);

// One drag of the selected bunkers: moved after the one pressed on (the anchor)
// or turned about their centre, always from where the drag started, so
// snapping never accumulates. One gesture: one command.
class BunkerDrag {
public:
    explicit BunkerDrag(ToolContext& context) : context(context) {}

    // A new gesture.
    void begin();
    // Whether this drag's gesture is the latest one begun.
    bool isLatest() const { return gesture_ == context.latestGesture(); }
    std::uint32_t gesture() const { return gesture_; }
    // The selection (or, with none, the bunker under the cursor) after the
    // anchor to the ground under `at`; Ctrl (`free`) ignores the snap.
    void moveTo(ViewPoint at, bool free);
    // `dx` pixels of turn; Shift (`snapHeadings`) lands the anchor on a
    // multiple of the heading snap.
    void turnBy(float dx, bool snapHeadings);
    // The readout of the drag ends with it.
    void end();

private:
    struct Start {
        std::vector<BunkerId> ids;
        std::vector<BunkerPose> poses;
        double turned = 0;
        // The layout as this drag left it: changed since (an undo), the drag
        // goes on from where the bunkers stand now.
        std::uint64_t revision = 0;
    };
    const Start& startFor(const std::vector<BunkerId>& ids);
    std::size_t anchorIndexIn(const std::vector<BunkerId>& ids) const;

    ToolContext& context;
    std::uint32_t gesture_ = 0;
    std::optional<Start> start;
};
