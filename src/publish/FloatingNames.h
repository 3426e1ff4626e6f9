#pragma once

#include "publish/PublishedViews.h"

#include <QImage>

#include <string>
#include <vector>

// A bunker's code or label and the top of the bunker it floats over.
struct FloatingName {
    Vec3 top;
    std::string text;
};

// Draws each name in a tag just above its bunker's top as `pose` sees it, sized
// to the picture; the nearest bunkers first, and a name left out where it would
// cover one already drawn, so that a crowded far end thins out.
void drawFloatingNames(QImage& picture, const ViewPose& pose,
                       const std::vector<FloatingName>& names);
