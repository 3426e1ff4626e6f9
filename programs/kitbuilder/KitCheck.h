#pragma once

#include <string>

// Loads the kit as the editor does, on an engine without a display, and prints
// every message the editor would show (a bunker table that does not read among
// them), then for each item its code, family and size from the table, the
// model's size and a warning where they disagree, and any model or thumbnail
// that cannot be read. True when there was no error to report: size warnings
// are not errors.
bool checkKit(const std::string& kitPath);
