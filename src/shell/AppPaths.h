#pragma once

#include <string>

// Where the program lives, found once at start-up: its home folder (the
// executable with its engine files, the log, tmp/, the user guide, the artwork)
// the folder of field kits beside it, and the user's own kit folder. Every file
// of the program is named from these: the process's current folder is never
// changed.
struct AppPaths {
    std::string home;
    std::string fieldKits;
    std::string userKits;
};

// The user's kit folder: "tarvex/fieldkits" in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share); empty when neither is known.
std::string userKitFolder();
