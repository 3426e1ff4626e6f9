#pragma once

#include <string>

// Where a program's read-only files are: its home (the engine configuration,
// the media, the artwork, the guide) and the folder of the kits that come with
// it.
struct ProgramFiles {
    std::string home;
    std::string fieldKits;
    bool installed = false;
};

// The files of the program whose executable is in programFolder. Portable (the
// built and the staged program): the home is that folder and the kits are in
// ../fieldkits. Installed (/usr/bin beside /usr/share/tarvex): both are under
// ../share/tarvex, told by the engine configuration there while none stands
// beside the program.
ProgramFiles programFilesBeside(const std::string& programFolder);
