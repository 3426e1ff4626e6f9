#pragma once

// What the sheet draws from a layout's lanes and underlay, made the same way by
// the editor's export and by tarvex-plan.

#include "lanes/LaneSight.h"
#include "model/Layout.h"
#include "plan/PlanOptions.h"

#include <optional>
#include <string>
#include <vector>

// The layout's lanes traced through its bunkers' solids, each with its reading.
std::vector<SheetLane> sheetLanesOf(const Layout& layout, const TriangleSource& trianglesOf);

// The underlay drawn on a sheet: its picture read (PNG, JPEG or a PDF page) and
// placed by its pins. Nothing, with the reason in `warning`, when the layout has
// none, its pins place it nowhere or its picture cannot be read.
std::optional<SheetUnderlay> sheetUnderlayOf(const Layout& layout, std::string& warning);
