#pragma once

#include "model/Symmetry.h"

class EngineSolids;

// The own turn (see modelTurnOf) of each model the layout uses, read from its
// solid; a model that no kit has is left out, and so is only the same after a whole turn.
ModelTurns modelTurnsOf(const Layout& layout, EngineSolids& solids);
