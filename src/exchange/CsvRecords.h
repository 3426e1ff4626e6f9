#pragma once

#include <string>
#include <string_view>
#include <vector>

// Comma-separated text as spreadsheets write it: fields in double quotes may hold
// commas, quotes (doubled) and line breaks; LF or CRLF; a byte order mark allowed.
struct CsvRecord {
    int line = 0; // where the record starts, from 1
    std::vector<std::string> fields;
};

struct CsvRecords {
    // Blank lines are left out; a line starting with '#' is a comment, kept with its text.
    std::vector<CsvRecord> records;
    std::vector<CsvRecord> comments; // the whole line as the one field
    std::string error;               // "line 3: a quoted field is not closed"
};

CsvRecords readCsvRecords(std::string_view text);

// The field as a record writes it: quoted when it holds a comma, a quote, a
// line break, or blanks or a '#' a reader could take for something else.
std::string csvField(const std::string& value);
std::string csvLine(const std::vector<std::string>& fields);
