#pragma once

#include "model/FieldSides.h"
#include "model/Layout.h"
#include "plan/PlanOptions.h"
#include "shapes/Footprint.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One bunker as a field crew sets it up: lengths in the layout's unit.
struct SetupRow {
    std::size_t number = 0; // as on every page of the sheet
    std::size_t bunker = 0; // its index into the layout
    std::string code;       // "" when its kit names none
    std::string model;      // the mesh's name without ".mesh"
    std::string label;
    double fromFifty = 0;
    double fromSideline = 0; // from the nearer sideline, the one `sideline` names
    std::string sideline;
    std::string gridOffset; // "3.0 ft past line 6, 4.0 ft short of C"
    double heading = 0;     // degrees, as headingOf gives it
};

// How many bunkers of a code the layout needs (a model without a code is
// counted by its model's name) and, with an inventory, how many the crew has.
struct CodeCount {
    std::string code;
    bool byModel = false; // `code` is a model's name: its kit names no code
    std::size_t need = 0;
    std::optional<int> have = {};
    int shortBy() const { return have ? std::max(0, static_cast<int>(need) - *have) : 0; }
};

struct SetupTable {
    SidelineNames sidelines;
    std::vector<SetupRow> rows;             // in the numbering order
    std::vector<CodeCount> counts;          // by code, alphabetical
    bool withInventory = false;             // the counts say what is held and short
    std::vector<std::string> missingModels; // no kit has them: each once, in the layout's order
};

// The setup table of both halves. On the centre line a bunker is measured from
// the +z sideline.
SetupTable setupTableOf(const Layout& layout, FootprintSource& footprints,
                        const std::optional<std::vector<InventoryRow>>& inventory);

// The inventory's codes that neither the layout nor `alsoKnown` (the kits'
// codes) has in any case, each once, in the inventory's order.
std::vector<std::string> unknownCodes(const std::vector<InventoryRow>& inventory,
                                      const SetupTable& table,
                                      const std::vector<std::string>& alsoKnown);
