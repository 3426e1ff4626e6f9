#pragma once

#include <string>

// Loads the kit as the editor does, on an engine without a display, and prints
// every message the editor would show, then any model or thumbnail that cannot
// be read. True when there was nothing to say.
bool checkKit(const std::string& kitPath);
