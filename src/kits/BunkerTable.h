#pragma once

#include "kits/BunkerFacts.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// A kit's bunker table: "bunkers.csv" beside the models and in the archive.
constexpr char bunkerTableName[] = "bunkers.csv";
// A table of every bunker made is a few kilobytes: more is not a table.
constexpr std::size_t largestBunkerTable = 1u << 20;

struct BunkerRow {
    int line = 0; // where the row stands in the text, from 1
    std::string model;
    BunkerFacts facts;
};

// The rows in the order written, or the first problem found: "bunkers.csv
// line 4: height is not a number: "tall"" (then no rows).
struct BunkerTable {
    std::vector<BunkerRow> rows;
    std::string error;
    bool read() const { return error.empty(); }
    // The facts of the model of this name, or null.
    const BunkerFacts* find(const std::string& model) const;
    std::unordered_map<std::string, std::size_t> rowOf = {}; // by model
};

// What a table's `model` column names a kit's model by: its file's name without
// folder or extension ("MiniDorito" for "MiniDorito.mesh").
std::string modelStem(const std::string& modelFile);

// A table that reads back as these rows: lengths in meters, a header first.
std::string writeBunkerTable(const std::vector<BunkerRow>& rows);

// "measured", "listed", "estimate" as the table writes them; "unknown".
const char* sizeSourceName(SizeSource source);

// UTF-8 text (a byte order mark, LF or CRLF allowed), fields between commas
// and no quoting; blank lines and lines starting with '#' skipped; the first
// other line names the columns. Lengths come out in meters.
BunkerTable readBunkerTable(const std::string& text);
