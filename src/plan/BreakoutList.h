#pragma once

#include "plan/PlanOptions.h"
#include "plan/SideList.h"

#include <vector>

// The Breakouts page's list: each run in the players' order ("H1", "6.2 s to
// Snake 1"), its exposures under it without a name ("exposed to A3 from 0.9 s
// to 1.7 s"), or that it has none.
std::vector<SideListRow> breakoutListOf(const SheetBreakout& breakout);
