#pragma once

#include "shapes/EngineFootprints.h"
#include "shapes/EngineSolids.h"

#include <OgreResourceGroupManager.h>

// The footprints and the triangles of the models the editor's kits hold: each
// read once, when first asked for.
struct ModelShapes {
    EngineFootprints footprints{Ogre::RGN_DEFAULT};
    EngineSolids solids{Ogre::RGN_DEFAULT};
};
