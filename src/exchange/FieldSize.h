#pragma once

#include "model/FieldDimensions.h"

#include <optional>
#include <string>

// A field's size as the exchange formats and tarvex-layout write it:
// "WIDTHxLENGTH:UNIT" in whole units ("120x150:ft"; yd, m or ft), and the grid
// when it differs from the field: "120x150:ft grid 100x140".

// The tournament field other tools assume: 120 ft wide, 150 ft long.
FieldDimensions defaultExchangeField();

// The field the text names; nothing, with the reason in `error`, for another text.
std::optional<FieldDimensions> fieldSizeIn(const std::string& text, std::string& error);
// The text that reads back as these dimensions; empty for a unit not yd, m or ft.
std::string fieldSizeText(const FieldDimensions& dimensions);

// The unit an abbreviation ("yd", "m", "ft") or a unit's name names, letter case
// aside; null for another text.
const struct FieldUnit* unitNamed(const std::string& text);
