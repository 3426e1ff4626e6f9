#pragma once

#include "exchange/ModelCatalogue.h"

#include <string>
#include <vector>

// The models of every kit in the folders, by the names the editor gives them,
// read from each kit's info.txt and bunker table without an engine. Kits that
// cannot be read are named in `refused`.
ModelCatalogue kitModelNames(const std::vector<std::string>& folders,
                             std::vector<std::string>& refused);
