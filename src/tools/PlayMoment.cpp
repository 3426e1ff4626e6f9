/*
 * Holds the shown moment within the timeline: non-finite input is ignored, and `moved` follows
 * only a real change after clamping.
 */
#include "tools/PlayMoment.h"

#include "model/Play.h"

#include <algorithm>
#include <cmath>

void PlayMoment::setSeconds(double seconds) {
    if (!std::isfinite(seconds))
        return;
    seconds = std::clamp(seconds, 0.0, playLimits::timelineSeconds);
    if (seconds == seconds_)
        return;
    seconds_ = seconds;
    emit moved();
}
