#pragma once

#include <string>

// Where the program lives, found once at start-up: its home folder (the
// executable with its engine files, the log, tmp/, the user guide, the artwork)
// and the folder of field kits beside it.
struct AppPaths {
    std::string home;
    std::string fieldKits;
};

// Makes the home folder the process's current folder, where the engine's
// relative paths and the file dialogs start; nothing while it is not known.
void enterHomeDir(const AppPaths& paths);
