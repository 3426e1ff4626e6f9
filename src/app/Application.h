#pragma once

#include <string>
#include <vector>

// Start-up, the main loop and shutdown; returns the process's exit code.
int runApplication(const std::vector<std::string>& arguments);
