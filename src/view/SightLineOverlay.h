#pragma once

#include "tools/MomentSights.h"

#include <QObject>

#include <vector>

class PlayStudy;
class PlayMoment;
class SceneView;

// The lines of sight between opponents who see each other at the timeline's
// moment, drawn eye to eye over the field: red where a ball can reach the
// runner then, amber where they only see each other. Redrawn when the moment
// moves, the play is studied again or the bunkers are traced again, each time
// one frame.
class SightLineOverlay : public QObject {
    Q_OBJECT
public:
    SightLineOverlay(SceneView& scene, const PlayStudy& study, const PlayMoment& moment);

    // The lines drawn last, for the labels and the tests.
    const std::vector<SightLine>& shown() const { return shown_; }
    void redraw();

private:
    SceneView& scene;
    const PlayStudy& study;
    const PlayMoment& moment;
    std::vector<SightLine> shown_;
};
