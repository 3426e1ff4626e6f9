#pragma once

#include "model/KitsUsed.h"

#include <string>
#include <vector>

class KitShelf;
struct AppPaths;

// The kit on the shelf that provides a model, named as a layout records it.
KitOfModel kitOnShelf(const KitShelf& kits);

// Loads the kits a layout names that are not on the shelf, from the kit folders
// (beside the program and the user's) or the layout's own folder, and makes
// them first in resolving the layout's model names. A kit found nowhere is left
// to the placeholders.
void loadKitsOfLayout(KitShelf& kits, const AppPaths& paths, const std::string& layoutPath,
                      const std::vector<KitReference>& recorded);
