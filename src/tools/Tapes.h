#pragma once

#include "model/FieldDimensions.h"
#include "model/Geometry.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

// A tape on the ground. Between the outlines of two bunkers it measures their
// gap: its ends are then the outlines' nearest points.
struct Measurement {
    Vec3 from, to;
    bool gap = false;
};

// The tape measure's tapes: those kept until cleared, and the one being drawn.
class Tapes : public QObject {
    Q_OBJECT
public:
    const std::vector<Measurement>& kept() const { return kept_; }
    const std::optional<Measurement>& drawing() const { return drawing_; }
    // The kept tapes, then the one being drawn.
    std::vector<Measurement> shown() const;
    bool empty() const { return kept_.empty() && !drawing_; }

    void draw(const Measurement& tape);
    // The tape drawn is kept, unless it measures nothing.
    void finish();
    void clear();

signals:
    void changed();

private:
    std::vector<Measurement> kept_;
    std::optional<Measurement> drawing_;
};

// "10.0 yd at 90.0° to the 50", or "gap 3.2 yd"
std::string measurementText(const Measurement& tape, const FieldDimensions& dimensions);
