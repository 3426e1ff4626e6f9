#pragma once

#include "model/Layout.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The kit that provides a model, or none when no loaded kit has it.
using KitOfModel = std::function<std::optional<KitReference>(const std::string& mesh)>;

// The kits a layout's bunkers come from, in the order of the first bunker of
// each. Bunkers whose models no loaded kit has keep the kits the layout named
// before that are not loaded now: a missing kit is never forgotten.
std::vector<KitReference> kitsUsed(const Layout& layout, const KitOfModel& kitOf);
