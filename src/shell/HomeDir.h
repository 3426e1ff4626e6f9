#pragma once

#include <string>

// The executable's file name, probed in the candidate home directories.
extern const char* const executableName;

// The folder of the running executable when it is installed (see
// programFilesBeside); else the current directory when it holds the executable,
// else the folder of the running executable; empty when neither does. The
// current directory stays as it is.
std::string findHomeDir();

// The path without its last component and the separator before it; only
// separators from the third character on count, else the first two characters.
std::string parentDirectory(const std::string& path);
