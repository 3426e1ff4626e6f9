#include "tools/Tapes.h"

#include "model/FieldCoordinates.h"

#include <cmath>

namespace {
constexpr double pi = 3.14159265358979323846;
} // namespace

std::vector<Measurement> Tapes::shown() const {
    std::vector<Measurement> shown = kept_;
    if (drawing_)
        shown.push_back(*drawing_);
    return shown;
}

void Tapes::draw(const Measurement& tape) {
    drawing_ = tape;
    emit changed();
}

void Tapes::finish() {
    if (!drawing_)
        return;
    // A click without a drag measures nothing worth keeping; bunkers that touch
    // are a gap of 0 worth keeping.
    if (drawing_->gap || drawing_->from.x != drawing_->to.x || drawing_->from.z != drawing_->to.z)
        kept_.push_back(*drawing_);
    drawing_.reset();
    emit changed();
}

void Tapes::clear() {
    if (empty())
        return;
    kept_.clear();
    drawing_.reset();
    emit changed();
}

std::string measurementText(const Measurement& tape, const FieldDimensions& d) {
    const FieldPoint from = fieldPointOf(tape.from, d), to = fieldPointOf(tape.to, d);
    const double along = to.along - from.along, across = to.across - from.across;
    const double length = groundDistance(tape.from, tape.to, d);
    if (tape.gap)
        return "gap " + lengthText(length, d);
    // The 50-yard line runs across the field: a tape along it is at 0 degrees.
    const double angle = length > 0 ? std::atan2(std::abs(along), std::abs(across)) * 180 / pi : 0;
    return lengthText(length, d) + " at " + degreesText(angle) + " to the 50";
}
