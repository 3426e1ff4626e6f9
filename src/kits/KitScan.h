#pragma once

#include <string>

// Loads every kit file (".tvk" anywhere in its name) in the folder and, depth
// first, in its sub-folders. False when a listing broke off.
bool scanKitFolder(const std::string& folder);
