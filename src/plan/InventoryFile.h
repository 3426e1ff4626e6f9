#pragma once

#include "plan/PlanOptions.h"

#include <string>
#include <vector>

// What a crew has, from a CSV file: rows "code,count" (spaces around a field
// and one pair of double quotes around it ignored), a header row "code,count"
// allowed first, blank lines and lines starting with '#' skipped, LF or CRLF,
// a byte order mark allowed. A code given twice is counted twice; codes match
// the layout's in any case.
struct InventoryRead {
    std::vector<InventoryRow> rows;
    std::string error; // "line 4: the count is not a whole number: "lots""; then no rows
    bool read() const { return error.empty(); }
};

InventoryRead readInventory(const std::string& text);

// A file of a crew's inventory is a few hundred bytes: far more is not one.
constexpr std::size_t largestInventory = 1u << 20;
