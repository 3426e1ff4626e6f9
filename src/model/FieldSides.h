#pragma once

#include "model/Layout.h"

#include <functional>
#include <string>

// What a crew and a publisher call each sideline. Where the layout's snake beams
// (code "SB") lie mostly along one sideline, that is the "snake side" and the
// other the "dorito side"; without beams, the small and medium doritos ("SD",
// "MD") decide the other way round. Otherwise the sideline at the scene's +z (the
// bottom of a sheet) is the "near side" and the other the "far side".
struct SidelineNames {
    std::string minusZ; // "far side", "snake side" or "dorito side"
    std::string plusZ;
    bool fromBunkers = false; // named after the layout's snake or doritos
};

// `codeOf` gives a model's code ("" when none is known).
SidelineNames sidelineNamesOf(const Layout& layout,
                              const std::function<std::string(const std::string& mesh)>& codeOf);
