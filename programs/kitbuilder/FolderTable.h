#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The bunker table of a kit's source folder, as it goes into the archive.
struct FolderTable {
    bool ok = true;       // false: the problem is on stderr, nothing may be written
    bool present = false; // the folder has a table
    std::string bytes;    // the text read and checked
};

// Reads the folder's "bunkers.csv", if any, and checks that it reads and that
// each row names one of `models` (file names, an item per stem).
FolderTable readFolderTable(const std::filesystem::path& folder,
                            const std::vector<std::string>& models);
