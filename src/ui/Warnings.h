#pragma once

#include "model/FootprintChecks.h"
#include "shapes/Footprint.h"

struct EditorParts;

// Checks the layout anew and rings in the view the bunkers whose centre is off
// the field or that stand on another bunker, and more lightly those partly over
// a line; what it found.
LayoutWarnings checkLayout(EditorParts& editor, FootprintSource& footprints);
