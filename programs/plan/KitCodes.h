#pragma once

#include <string>
#include <vector>

// The codes the bunker tables of the kits in an engine's resource group give
// (each once, in no set order); a kit without a table, or one that does not
// read, gives none.
std::vector<std::string> kitCodes(const std::string& group);
