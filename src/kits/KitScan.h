#pragma once

#include <string>

class FieldKit;

// Loads every kit file (".tvk" anywhere in its name) in the folder and, depth
// first, in its sub-folders. False when a listing broke off.
bool scanKitFolder(FieldKit& kit, const std::string& folder);
