#include "tools/BunkerDrag.h"
#include "tools/ToolSet.h"

#include "model/FieldCoordinates.h"
#include "model/Outline.h"
#include "model/OutlineGap.h"

#include <cmath>
#include <limits>

namespace {

// A tape's end within this many units of a bunker's centre takes the centre.
constexpr double centreReach = 1.5;

struct TapeEnd {
    Vec3 point;
    // The bunker the end is on.
    std::optional<BunkerId> bunker;
};

// A press starts a tape, the drag draws it (with Shift, between two bunkers'
// outlines, their gap), the release keeps it.
class TapeMeasure : public Tool {
public:
    using Tool::Tool;
    void press(const PointerEvent& event) override {
        measuring = false;
        const auto at = tapeEnd(event.at, true, event.ctrl);
        if (!at)
            return;
        start = *at;
        measuring = true;
        show({at->point, at->point});
    }
    void drag(const PointerEvent& event) override {
        if (!measuring)
            return;
        const bool gap = event.shift && start.bunker;
        const auto at = tapeEnd(event.at, gap, event.ctrl);
        if (!at)
            return;
        std::optional<Measurement> between;
        if (gap && at->bunker)
            between = gapBetween(*start.bunker, *at->bunker);
        // Off a bunker, Shift measures from end to end as without it.
        show(between ? *between : Measurement{start.point, at->point});
    }
    bool keepsReading() const override { return measuring; }
    void release(const PointerEvent&) override {
        if (measuring)
            context.tapes.finish();
        measuring = false;
    }

private:
    void show(const Measurement& tape) {
        context.readout.setActivity(measurementText(tape, context.document.layout().dimensions));
        context.tapes.draw(tape);
    }

    // The outline of a bunker where it stands; none when its model's is not known.
    std::optional<std::vector<Vec3>> outlineOf(const Bunker& bunker) const {
        const OutlineSource& outlines = context.settings.modelOutlines;
        const std::vector<Vec3>* outline = outlines ? outlines(bunker.mesh) : nullptr;
        if (!outline || outline->empty())
            return std::nullopt;
        return placedOutline(*outline, poseOf(bunker));
    }

    // The ground point under the cursor for a tape's end: a bunker's centre near
    // it, else snapped to the step. It is on the bunker whose centre it took,
    // else (when `findBunker`: outlines cost a pass over every bunker) on the
    // one whose outline holds the ground under the cursor.
    std::optional<TapeEnd> tapeEnd(ViewPoint at, bool findBunker, bool free) const {
        const auto ground = context.picking.planePointAt(at);
        if (!ground)
            return std::nullopt;
        const Vec3 point{ground->x, 0, ground->z};
        const FieldDimensions& d = context.document.layout().dimensions;
        const double reach = centreReach * sceneLengthOfUnit(d);
        double nearest = std::numeric_limits<double>::max();
        std::optional<TapeEnd> centre;
        std::optional<BunkerId> under;
        for (const Bunker& bunker : context.document.layout().bunkers()) {
            const double distance =
                std::hypot(bunker.position.x - point.x, bunker.position.z - point.z);
            if (distance < nearest && distance <= reach) {
                nearest = distance;
                centre = TapeEnd{{bunker.position.x, 0, bunker.position.z}, bunker.id};
            }
            if (findBunker && !under)
                if (const auto outline = outlineOf(bunker))
                    if (outlineGap({point}, *outline)->distance == 0)
                        under = bunker.id;
        }
        if (centre)
            return centre;
        return TapeEnd{snappedUnless(free, point, context), under};
    }

    std::optional<Measurement> gapBetween(BunkerId a, BunkerId b) const {
        const Bunker* first = context.document.layout().find(a);
        const Bunker* second = context.document.layout().find(b);
        if (!first || !second || a == b)
            return std::nullopt;
        const auto outlineA = outlineOf(*first), outlineB = outlineOf(*second);
        if (!outlineA || !outlineB)
            return std::nullopt;
        const auto gap = outlineGap(*outlineA, *outlineB);
        return Measurement{gap->from, gap->to, true};
    }

    bool measuring = false;
    TapeEnd start;
};

} // namespace

std::unique_ptr<Tool> makeTapeMeasureTool(ToolContext& context) {
    return std::make_unique<TapeMeasure>(context);
}
