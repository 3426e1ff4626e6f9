#include "tools/ToolSet.h"

#include "model/FieldCoordinates.h"
#include "model/GridLines.h"
#include "model/UnderlayCalibration.h"
#include "model/Units.h"

#include <cmath>

namespace {

// A pin dropped this near a grid line or the field's edge (in grid steps) lands on it.
constexpr double lineReach = 0.25;
// A press this near a pin (in parts of the field's longer side) takes that pin.
constexpr double pinReach = 0.02;

// The nearest of the grid's lines and the field's edges along one axis, when near.
double snappedToLines(double value, std::uint32_t fieldExtent, std::uint32_t gridExtent,
                      std::uint32_t step) {
    std::vector<double> lines = gridLineOffsets(gridExtent, step);
    const double half = fieldExtent / 2.0;
    lines.push_back(-half);
    lines.push_back(half);
    double best = value, nearest = lineReach * step;
    for (double line : lines)
        if (std::abs(line - value) <= nearest) {
            nearest = std::abs(line - value);
            best = line;
        }
    return best;
}

// Pins the underlay: press on a point of the picture (or on a pin), drag it to
// where it stands on the field (onto a grid line, a crossing or a corner when
// near one; anywhere with Ctrl) and let go. One pin moves it, two turn and scale
// it, three or four fit a sheet that was photographed at a slant.
class UnderlayPinning : public Tool {
public:
    using Tool::Tool;
    void press(const PointerEvent& event) override {
        pinning = false;
        told = false;
        const std::optional<Underlay>& underlay = context.document.underlay();
        if (!underlay || underlay->hidden) {
            tell("No underlay is shown: import one from the File menu");
            return;
        }
        if (underlay->locked) {
            tell("The underlay is locked: unlock it in Edit > Underlay to pin it");
            return;
        }
        const auto ground = context.picking.planePointAt(event.at);
        std::string error;
        const auto placement = placementOf(*underlay, context.document.layout().dimensions, error);
        if (!placement) {
            tell(error + " Type its pins again in Edit > Underlay > Calibrate Underlay.");
            return;
        }
        if (!ground)
            return;
        const GroundPoint at{ground->x, ground->z};
        if (const UnderlayPin* pin = pinNear(*underlay, at)) {
            image = pin->image;
        } else {
            const auto point = placement->unmap(at);
            if (!point || !(point->x >= 0 && point->y >= 0 && point->x <= underlay->imageWidth &&
                            point->y <= underlay->imageHeight)) {
                tell("Press on the underlay to pin a point of it");
                return;
            }
            image = *point;
        }
        pinsBefore = underlay->pins;
        gesture = context.newGesture();
        pinning = true;
        drag(event);
    }
    void drag(const PointerEvent& event) override {
        if (!pinning || !context.document.underlay())
            return;
        const auto ground = context.picking.planePointAt(event.at);
        if (!ground)
            return;
        const FieldDimensions& d = context.document.layout().dimensions;
        FieldPoint point = fieldPointOf(*ground, d);
        if (!event.ctrl) {
            const std::uint32_t step = gridStepOf(d);
            point.along = snappedToLines(point.along, d.fieldLength, d.gridLength, step);
            point.across = snappedToLines(point.across, d.fieldWidth, d.gridWidth, step);
        }
        const Vec3 scene = scenePointOf(point, d);
        Underlay pinned = *context.document.underlay();
        pinned.pins = withPin(pinsBefore, {image, {scene.x, scene.z}});
        std::string error;
        if (!placementOf(pinned, d, error)) {
            context.readout.setActivity(error);
            return;
        }
        context.readout.setActivity("Pin at " + fieldPointText(point, d));
        context.document.setUnderlay("Pin Underlay", pinned, gesture);
    }
    void release(const PointerEvent& event) override {
        drag(event);
        pinning = false;
    }
    // What was said about a press that pinned nothing stays until the next press.
    bool keepsReading() const override { return pinning || told; }

private:
    void tell(const std::string& text) {
        context.readout.setActivity(text);
        told = true;
    }
    const UnderlayPin* pinNear(const Underlay& underlay, const GroundPoint& at) const {
        const FieldDimensions& d = context.document.layout().dimensions;
        const double reach =
            pinReach * sceneLengthOfUnit(d) * std::max(d.fieldLength, d.fieldWidth);
        for (const UnderlayPin& pin : underlay.pins)
            if (std::hypot(pin.ground.x - at.x, pin.ground.z - at.z) <= reach)
                return &pin;
        return nullptr;
    }

    bool pinning = false;
    bool told = false;
    ImagePoint image;
    std::vector<UnderlayPin> pinsBefore;
    std::uint32_t gesture = 0;
};

} // namespace

std::unique_ptr<Tool> makeUnderlayTool(ToolContext& context) {
    return std::make_unique<UnderlayPinning>(context);
}
