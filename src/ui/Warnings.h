#pragma once

#include "model/FootprintChecks.h"
#include "plan/EngineFootprints.h"
#include "plan/EngineSolids.h"

#include <OgreResourceGroupManager.h>

class EditorApp;

// The footprints and the triangles of the models the editor's kits hold: each
// read once, when first asked for.
struct ModelShapes {
    EngineFootprints footprints{Ogre::RGN_DEFAULT};
    EngineSolids solids{Ogre::RGN_DEFAULT};
};

// Checks the layout anew and marks in the view the bunkers that stand partly off
// the field or on another bunker; what it found.
LayoutWarnings checkLayout(EditorApp& editor, FootprintSource& footprints);
