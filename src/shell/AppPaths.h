#pragma once

#include <string>

// Where the program lives, found once at start-up: its home folder (the
// executable with its engine files, the user guide, the artwork), the folder of
// field kits beside it, the user's own kit folder, and the folders it writes
// to. Every file of the program is named from these: the process's current
// folder is never changed.
struct AppPaths {
    std::string home;
    std::string fieldKits;
    std::string userKits;
    // The logs and tmp/ (recovery copies, the autosave, files extracted from
    // kits): the home itself when it can be written, else the user's state folder.
    std::string writable;
    // The renderer setting: the home itself, else the user's config folder.
    std::string settings;
};

// The user's kit folder: "tarvex/fieldkits" in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share); empty when neither is known.
std::string userKitFolder();
