#pragma once

#include "model/Layout.h"

#include <cstddef>
#include <vector>

// The order bunkers are numbered in on every page of a sheet: the left half of
// the page (the scene's -x end) from its back line forward to the 50, then the
// bunkers on the 50, then the right half from its back line forward; bunkers
// as far from the back line (within a hundredth of a unit) go from the top
// sideline of the page down, then in the layout's order.
std::vector<std::size_t> numberingOrder(const Layout& layout);

// Each bunker's number (from 1) in that order, indexed as the layout's bunkers.
std::vector<std::size_t> bunkerNumbers(const Layout& layout);
