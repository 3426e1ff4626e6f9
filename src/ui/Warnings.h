#pragma once

#include "model/FootprintChecks.h"
#include "shapes/Footprint.h"

struct EditorParts;

// Checks the layout anew and marks in the view the bunkers that stand partly off
// the field or on another bunker; what it found.
LayoutWarnings checkLayout(EditorParts& editor, FootprintSource& footprints);
