/*
 * Reads the inventory text in one pass: each line is trimmed, split at its single comma, unquoted
 * and checked before its row is kept. The first bad line ends the read with an error and no rows,
 * so a caller never gets part of a file.
 */
#include "plan/InventoryFile.h"

#include "plan/Lowercase.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

constexpr int mostOfACode = 100000;

std::string trimmed(const std::string& text) {
    // Taken as unsigned char because std::isspace is undefined for the negative values a plain
    // char can hold.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    // On text of spaces alone this lands at the start, before `begin`, hence the check below.
    const auto end = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return begin < end ? std::string(begin, end) : std::string();
}

bool isHeader(const std::string& code) {
    return lowercased(code) == "code";
}

// A field as a spreadsheet writes it: spaces around it, and one pair of
// double quotes around that.
std::string fieldOf(const std::string& text) {
    const std::string field = trimmed(text);
    // Without the size check a lone quote would count as its own pair.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        return trimmed(field.substr(1, field.size() - 2));
    return field;
}

InventoryRead failed(int line, const std::string& why) {
    return {{}, "line " + std::to_string(line) + ": " + why};
}

} // namespace

InventoryRead readInventory(const std::string& text) {
    InventoryRead read;
    // A byte order mark, as spreadsheets write one.
    const bool marked = text.rfind("\xEF\xBB\xBF", 0) == 0;
    std::istringstream lines(marked ? text.substr(3) : text);
    std::string raw;
    bool first = true;
    // Skipped lines are counted too, so an error names the line an editor shows.
    for (int number = 1; std::getline(lines, raw); ++number) {
        // Trimming also drops the carriage return that getline leaves on CRLF lines.
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos || line.find(',', comma + 1) != std::string::npos)
            return failed(number, "a row is a code and a count: \"" + line + "\"");
        const std::string code = fieldOf(line.substr(0, comma));
        const std::string count = fieldOf(line.substr(comma + 1));
        const bool header = first && isHeader(code);
        // Cleared by the first row that is not skipped, header or not; a later "code,count" fails
        // on its count.
        first = false;
        if (header)
            continue;
        if (code.empty())
            return failed(number, "the code is empty");
        const bool digits =
            !count.empty() && count.find_first_not_of("0123456789") == std::string::npos;
        if (!digits) {
            const bool negative = count.size() > 1 && count[0] == '-' &&
                                  count.find_first_not_of("0123456789", 1) == std::string::npos;
            return failed(number, negative ? "the count is negative: " + count
                                           : "the count is not a whole number: \"" + count + "\"");
        }
        // Length is tested first so that stoi cannot overflow: six digits reach at most 999999.
        // 100000 itself passes.
        if (count.size() > 6 || std::stoi(count) > mostOfACode)
            return failed(number, "the count is more than " + std::to_string(mostOfACode));
        const int value = std::stoi(count);
        read.rows.push_back({code, value});
    }
    return read;
}
