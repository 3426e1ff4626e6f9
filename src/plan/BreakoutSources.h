#pragma once

// The Breakouts page's runs and exposures, made the same way by the editor's
// export and by tarvex-plan.

#include "lanes/LaneSight.h"
#include "model/Layout.h"
#include "plan/PlanOptions.h"
#include "shapes/Footprint.h"

// Every player's run among the layout's solids, and every stretch where an
// opponent can hit the runner; a cover bunker named by its label, else by its
// code and its number on the sheet.
SheetBreakout sheetBreakoutOf(const Layout& layout, const TriangleSource& trianglesOf,
                              FootprintSource& footprints);
