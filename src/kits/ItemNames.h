#pragma once

#include "kits/FieldKit.h"

#include <cstddef>
#include <string>
#include <vector>

struct FieldDimensions;

// The name a kit's item goes by in the editor: its family as the sport says it
// ("Small dorito") when the kit's table gives one, else its name in the kit.
// Two items of one family in a kit are told apart by their names ("Small
// dorito (Red)").
std::string shownName(const FieldKit& kit, std::size_t index);
// The same among a kit's items read without loading the kit.
std::string shownName(const std::vector<KitItem>& items, std::size_t index);

// The same with the item's code before it ("SD \u00B7 Small dorito") when it has one.
std::string caption(const FieldKit& kit, std::size_t index);

// The kit's items in the palette's order: each family together, where its
// first item stands; items without a family where they stand.
std::vector<std::size_t> familyOrder(const FieldKit& kit);

// The item's size as its kit's table gives it, in the layout's unit, with where
// the figures come from: "5.2 \u00D7 4.5 ft, 5.0 ft high (footprint measured,
// height listed)"; empty without one.
std::string trueSizeText(const BunkerFacts& facts, const FieldDimensions& dimensions);
