#pragma once

#include "model/GroundShape.h"
#include "plan/SheetFrame.h"

#include <QPainterPath>

// A placed footprint's ground on the page: every ring in one path, filled odd
// and even so that a ring's hole stays empty and the notches of a plus show.
QPainterPath groundOnPage(const GroundShape& placed, const SheetFrame& frame);
