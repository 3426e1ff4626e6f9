#pragma once

#include <cstdint>

// Shows the splash picture, centred and on top, for `ms` milliseconds.
void showSplash(std::uint32_t ms);
