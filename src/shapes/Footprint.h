#pragma once

#include "model/Geometry.h"
#include "model/Outline.h"

#include <QColor>

#include <string>
#include <vector>

// A model seen from above: the corners of its outline on the ground, in scene
// lengths at the bunkers' scale, each with its height so that a tilted bunker
// can still be turned in three dimensions.
struct Footprint {
    std::vector<Vec3> outline;
    QColor colour;
    std::string kitName;
    std::string kitAuthor;
};

// Where the sheet finds the footprint of each model; null for a model that no
// kit provides. Implementations compute each footprint once.
class FootprintSource {
public:
    virtual ~FootprintSource() = default;
    virtual const Footprint* footprint(const std::string& mesh) = 0;
};
