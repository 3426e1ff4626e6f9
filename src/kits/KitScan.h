#pragma once

#include <string>
#include <vector>

// Adds to `found` every kit file (".tvk" anywhere in its name) in the folder
// and, depth first, in its sub-folders, each folder in name order, and to
// `messages` what the user is told of folders it could not read. False when a
// listing broke off.
bool scanKitFolder(const std::string& folder, std::vector<std::string>& found,
                   std::vector<std::string>& messages);
