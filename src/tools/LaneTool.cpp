#include "tools/BunkerDrag.h"
#include "tools/ToolSet.h"

#include "model/FieldCoordinates.h"

#include <cmath>
#include <utility>

namespace {

// A click this close to a lane (in the layout's unit, on the ground) selects it;
// a press this close to the seen-from marker takes it.
constexpr double reachUnits = 1.0;

// The distance of a ground point from the segment between two others.
double distanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double lengthSquared = dx * dx + dz * dz;
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / lengthSquared : 0;
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

// A press and drag draws a lane; a click selects the lane there. A press on the
// seen-from marker drags the marker instead, and the shading follows.
class LaneTool : public Tool {
public:
    using Tool::Tool;
    void press(const PointerEvent& event) override {
        toggle = event.shift;
        pressedAt = event.at;
        draggingSeenPoint = grabsSeenPoint(event.at);
        if (draggingSeenPoint)
            return;
        if (const auto at = laneEndAt(event.at, event.ctrl))
            context.lanes.drawLane(Lane{0, *at, *at, context.lanes.stance()});
    }
    void drag(const PointerEvent& event) override {
        const auto at = laneEndAt(event.at, event.ctrl);
        if (!at)
            return;
        if (draggingSeenPoint) {
            // A new layout took the marker away (New, Open): the drag holds nothing.
            draggingSeenPoint = context.lanes.seenFrom().has_value();
            if (draggingSeenPoint)
                context.lanes.showSeenFrom(*at);
            return;
        }
        auto lane = context.lanes.drawingLane();
        if (!lane)
            return;
        lane->to = *at;
        context.readout.setActivity("Lane " +
                                    context.lanes.laneText({*lane, context.lanes.traced(*lane)}) +
                                    " (" + stanceName(lane->stance) + ")");
        context.lanes.drawLane(*lane);
    }
    // A lane's reading stays, as a tape's does.
    bool keepsReading() const override { return context.lanes.drawingLane().has_value(); }
    void release(const PointerEvent&) override {
        if (!std::exchange(draggingSeenPoint, false) && !keepLane())
            selectLaneAt(pressedAt);
    }

private:
    std::optional<Vec3> laneEndAt(ViewPoint at, bool free) const {
        const auto ground = context.picking.planePointAt(at);
        if (!ground)
            return std::nullopt;
        const Vec3 point{ground->x, 0, ground->z};
        return snappedUnless(free, point, context);
    }

    double reach() const {
        return reachUnits * sceneLengthOfUnit(context.document.layout().dimensions);
    }

    bool grabsSeenPoint(ViewPoint at) const {
        const auto& seen = context.lanes.seenFrom();
        const auto ground = context.picking.planePointAt(at);
        return seen && ground && std::hypot(ground->x - seen->x, ground->z - seen->z) <= reach();
    }

    // True when the press drew a lane, kept in the document.
    bool keepLane() {
        const auto lane = context.lanes.takeDrawnLane();
        if (!lane)
            return false;
        // A click without a drag draws no lane.
        if (lane->from.x == lane->to.x && lane->from.z == lane->to.z) {
            context.lanes.refresh();
            return false;
        }
        // Not selected: a stance chosen next is for the next lane, not this one.
        // The status bar keeps its reading, as it keeps a tape's.
        context.document.addLane(*lane);
        return true;
    }

    // The lane there becomes the selection (with Shift it joins or leaves it); a
    // click far from every lane selects none.
    void selectLaneAt(ViewPoint at) {
        LayoutDocument& document = context.document;
        std::optional<LaneId> nearest;
        if (const auto ground = context.picking.planePointAt(at)) {
            const Vec3 point{ground->x, 0, ground->z};
            double best = reach();
            for (const Lane& lane : document.lanes()) {
                const double distance = distanceToSegment(point, lane.from, lane.to);
                if (distance <= best) {
                    best = distance;
                    nearest = lane.id;
                }
            }
        }
        LaneSelection chosen = toggle ? document.laneSelection() : LaneSelection{};
        if (nearest && toggle && chosen.count(*nearest))
            chosen.erase(*nearest);
        else if (nearest)
            chosen.insert(*nearest);
        document.setLaneSelection(std::move(chosen));
    }

    bool toggle = false;
    bool draggingSeenPoint = false;
    ViewPoint pressedAt;
};

} // namespace

std::unique_ptr<Tool> makeLaneTool(ToolContext& context) {
    return std::make_unique<LaneTool>(context);
}
