#pragma once

#include "log/LogFile.h"

#include <string>

// The program's home folder (where it runs from, with its log and tmp/) and
// the folder of field kits beside it, found once at start-up; the log there.
extern std::string homeDir;
extern std::string fieldKitDir;
extern LogFile logFile;

// Forgets both folders (tests call this).
void resetShellState();

// Makes the home directory the process's current directory.
void enterHomeDir();
