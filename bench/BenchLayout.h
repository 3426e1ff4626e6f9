#pragma once

#include "kits/FieldKit.h"
#include "model/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Bunkers of the kit in a square grid over the middle of the field.
inline std::vector<Bunker> gridOfBunkers(const FieldKit& kit, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(count)));
    const float spacing = std::min(4.0f, 240.0f / static_cast<float>(side));
    std::vector<Bunker> bunkers;
    for (int i = 0; i < count; ++i)
        bunkers.push_back({0,
                           kit.item(i % kit.itemCount())->modelName,
                           {1250 - side * spacing / 2 + (i % side) * spacing, 0,
                            1250 - side * spacing / 2 + (i / side) * spacing},
                           {}});
    return bunkers;
}
