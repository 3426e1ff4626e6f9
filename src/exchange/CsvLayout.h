#pragma once

#include "exchange/ExchangeRead.h"
#include "exchange/ModelCatalogue.h"

#include <optional>
#include <string_view>

// A layout as a table, one row per bunker, under the header
//   number,code,model,along,across,heading,unit,label
// `along` and `across` from the 50 and the centre line in the row's unit (yd, m
// or ft), `heading` in degrees as the status bar gives it. Columns stand in any
// order; along, across, heading, unit and model or code are needed, other
// columns are passed over. The field's size rides in a comment line before the
// header, "# field 120x150:ft" (with " grid WxL" when the grid differs).

constexpr const char* csvLayoutHeader = "number,code,model,along,across,heading,unit,label";

// The layout the table holds. Rows are taken in the order of their numbers (in
// the file's order without them); a model is named as `ModelCatalogue::named`
// takes it, or by its code when the model is empty; one no kit has is kept by
// the name written, with a warning. The field is `field` when given, else the
// comment's, else the default exchange field.
ExchangeRead readCsvLayout(std::string_view text, const ModelCatalogue& catalogue,
                           const std::optional<FieldDimensions>& field);

// The table of the layout in its unit, its field in the comment line. Refused for
// a layout whose unit is none of yd, m, ft.
ExchangeWritten writeCsvLayout(const Layout& layout, const ModelCatalogue& catalogue);
