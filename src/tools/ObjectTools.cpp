#include "tools/ToolSet.h"

#include "tools/BunkerDrag.h"

#include <cmath>
#include <optional>

namespace {

// A band smaller than this (a fraction of the view) is a click, not a band.
constexpr float smallestBand = 0.004f;

// A press selects the bunker there (Shift: toggles it); the drag moves the selection.
class MoveObj : public Tool {
public:
    explicit MoveObj(ToolContext& context) : Tool(context), bunkers(context) {}
    void press(const PointerEvent& event) override {
        bunkers.begin();
        if (event.shift)
            toggleAt(context, event.at);
        else
            pickAt(context, event.at);
    }
    void drag(const PointerEvent& event) override { bunkers.moveTo(event.at, event.ctrl); }
    void release(const PointerEvent&) override { bunkers.end(); }

protected:
    BunkerDrag bunkers;
};

class RotateObj : public MoveObj {
public:
    using MoveObj::MoveObj;
    void drag(const PointerEvent& event) override { bunkers.turnBy(event.dx, event.shift); }
};

// A press copies the selection where it stands and takes the originals along.
class CloneObj : public MoveObj {
public:
    using MoveObj::MoveObj;
    void press(const PointerEvent& event) override {
        bunkers.begin();
        if (event.shift) {
            toggleAt(context, event.at);
            return;
        }
        pickAt(context, event.at);
        // The copies stand on the originals, which stay selected and follow the drag.
        context.document.addBunkers(QStringLiteral("Clone"), selectedBunkers(context.document),
                                    false);
        bunkers.moveTo(event.at, event.ctrl);
    }
};

// A press places the palette's item on the ground (or selects the bunker
// there); the drag moves it.
class CreateObj : public MoveObj {
public:
    using MoveObj::MoveObj;
    void press(const PointerEvent& event) override {
        bunkers.begin();
        placeChosenModelAt(context, event.at, event.ctrl, bunkers.gesture());
    }
};

} // namespace

std::optional<BunkerId> placeChosenModelAt(ToolContext& context, ViewPoint at, bool free,
                                           std::uint32_t gesture) {
    const auto model = context.models.chosenModel();
    if (!model)
        return std::nullopt;
    LayoutDocument& document = context.document;
    // A press on a bunker takes that one instead.
    document.clearSelection();
    if (const auto id = selectAt(context, at))
        return id;
    const auto ground = context.picking.groundPointAt(at);
    // A model no mounted kit provides makes no bunker.
    if (!ground || !context.models.canShow(*model))
        return std::nullopt;
    document.place(*model, BunkerPose{snappedUnless(free, *ground, context), {}}, gesture);
    context.anchor = *document.selection().begin();
    return context.anchor;
}

namespace {

// A click selects; a drag from empty ground draws a band that selects what it touches.
class SelectObj : public Tool {
public:
    using Tool::Tool;
    void press(const PointerEvent& event) override {
        band.reset();
        if (!context.picking.bunkerAt(event.at))
            band = Band{event.shift, event.at, event.at};
        else if (event.shift)
            toggleAt(context, event.at);
        else
            selectAt(context, event.at);
    }
    void drag(const PointerEvent& event) override {
        if (!band)
            return;
        band->to = event.at;
        context.view.showSelectionBand(band->from, band->to);
    }
    void release(const PointerEvent&) override {
        if (!band)
            return;
        const Band done = *band;
        band.reset();
        context.view.hideSelectionBand();
        if (std::abs(done.to.x - done.from.x) < smallestBand &&
            std::abs(done.to.y - done.from.y) < smallestBand)
            return;
        Selection chosen = done.adds ? context.document.selection() : Selection{};
        for (BunkerId id : context.picking.bunkersInRect(done.from, done.to))
            chosen.insert(id);
        context.document.setSelection(std::move(chosen));
    }

private:
    struct Band {
        bool adds = false;
        ViewPoint from, to;
    };
    std::optional<Band> band;
};

} // namespace

std::unique_ptr<Tool> makeMoveObjTool(ToolContext& context) {
    return std::make_unique<MoveObj>(context);
}

std::unique_ptr<Tool> makeRotateObjTool(ToolContext& context) {
    return std::make_unique<RotateObj>(context);
}

std::unique_ptr<Tool> makeSelectObjTool(ToolContext& context) {
    return std::make_unique<SelectObj>(context);
}

std::unique_ptr<Tool> makeCreateObjTool(ToolContext& context) {
    return std::make_unique<CreateObj>(context);
}

std::unique_ptr<Tool> makeCloneObjTool(ToolContext& context) {
    return std::make_unique<CloneObj>(context);
}
