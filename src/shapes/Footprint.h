#pragma once

#include "model/Geometry.h"
#include "model/GroundShape.h"
#include "model/Outline.h"

#include <QColor>

#include <string>
#include <vector>

// A model seen from above, in scene lengths at the bunkers' scale: the corners
// of its convex outline on the ground, each with its height so that a tilted
// bunker can still be turned in three dimensions; and its true footprint, the
// ground its triangles cover (the notches of a plus or a zig-zag wall empty).
struct Footprint {
    std::vector<Vec3> outline;
    GroundShape ground;
    QColor colour;
    std::string kitName;
    std::string kitAuthor;
    // The model's code from its kit's bunker table ("SD"); empty when the kit names none.
    std::string code = {};
    // Its family there, as the table writes it ("small dorito"); empty when it names none.
    std::string family = {};
};

// Where the sheet finds the footprint of each model; null for a model that no
// kit provides. Implementations compute each footprint once.
class FootprintSource {
public:
    virtual ~FootprintSource() = default;
    virtual const Footprint* footprint(const std::string& mesh) = 0;
};
