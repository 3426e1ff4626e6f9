#pragma once

#include "shell/AppPaths.h"

#include <cstdint>

// Shows the splash picture, centred and on top, for `ms` milliseconds.
void showSplash(const AppPaths& paths, std::uint32_t ms);
