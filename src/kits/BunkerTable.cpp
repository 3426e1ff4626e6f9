/*
 * Reads and writes the table that gives a kit's models their codes, families and real sizes. The
 * text is split into lines, blank and "#" lines are dropped, and the rest go one by one to a
 * reader that takes the first as the header and each later one as a row. Lengths are converted to
 * meters on the way in and written as meters on the way out. The first problem ends the reading
 * and is reported with its line number.
 */
#include "kits/BunkerTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Stands in the same order as the Column values below, which index this array; a new column must
// be added to both at the same place.
const char* const columnNames[] = {"model",  "code", "family",           "long",         "short",
                                   "height", "unit", "footprint_source", "height_source"};
enum Column { Model, Code, Family, Long, Short, Height, Unit, FootprintSource, HeightSource };
constexpr std::size_t columnCount = std::size(columnNames);

// A length in the file is multiplied by the factor of its row's unit, so 10 in become 0.254 m.
const struct {
    const char* name;
    double meters;
} units[] = {{"ft", 0.3048}, {"in", 0.0254}, {"m", 1}, {"cm", 0.01}};

// Used both ways: the reader turns the word into the value, and sizeSourceName turns the value
// into the word.
const struct {
    const char* name;
    SizeSource source;
} sources[] = {
    {"measured", SizeSource::Measured},
    {"listed", SizeSource::Listed},
    {"estimate", SizeSource::Estimate},
};

constexpr std::size_t longestCode = 8;
// A value quoted in a message is cut here: a message box is no place for a page.
constexpr std::size_t longestQuote = 40;

std::string trimmed(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    // In a text of blanks alone the forward search stops at the end and the backward one at the
    // beginning, so `first` lies behind `last` and the result is empty.
    return first < last ? std::string(first, last) : std::string();
}

// Every comma separates, as there is no quoting. Empty values are kept: "a,,b" gives three fields
// and "a," gives two, which lets the reader compare the count with the header.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(trimmed(line.substr(start, comma - start)));
    fields.push_back(trimmed(line.substr(start)));
    return fields;
}

std::string quoted(const std::string& value) {
    if (value.size() <= longestQuote)
        return "\"" + value + "\"";
    return "\"" + value.substr(0, longestQuote) + "...\"";
}

// Characters, not bytes: a code may be written in any script.
std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. Leaving them
        // out counts an "é", which takes two bytes, once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Digits with at most one decimal point, a sign allowed (so that "-2" is told
// as a size below 0, not as a non-number); no exponent, no "inf".
std::optional<double> numberOf(const std::string& text) {
    // The sign is taken off first, because from_chars does not accept a plus. "-2" is read as 2
    // and negated at the end, "+.5" gives 0.5, and "1.2.3" or a lone "." is refused.
    std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::string digits = text.substr(at);
    const bool wellFormed =
        std::any_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        std::all_of(digits.begin(), digits.end(),
                    [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) &&
        std::count(digits.begin(), digits.end(), '.') <= 1;
    double value = 0;
    if (!wellFormed ||
        std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc() ||
        !std::isfinite(value))
        return std::nullopt;
    return text[0] == '-' ? -value : value;
}

// Carries the state between lines: where each column stands, how many fields a row must have and
// the table so far. Lines must come in file order, and none may follow once readLine has returned
// false.
class TableReader {
public:
    BunkerTable table;

    // False once the table is found wrong.
    bool readLine(int number, const std::string& line) {
        this->number = number;
        const std::vector<std::string> fields = fieldsOf(line);
        if (!hasHeader)
            return readHeader(fields);
        // An exact match is required, since readRow uses the positions from the header without
        // checking them again.
        if (fields.size() != headerSize)
            return fail(std::to_string(fields.size()) + " values where the header names " +
                        std::to_string(headerSize));
        BunkerRow row;
        row.line = number;
        return readRow(fields, row);
    }
    // Returns false in every case, so that a check can report its problem and leave in one
    // statement.
    bool fail(const std::string& problem) {
        table.error =
            std::string(bunkerTableName) + " line " + std::to_string(number) + ": " + problem;
        table.rows.clear();
        return false;
    }
    bool hasHeader = false;

private:
    bool readHeader(const std::vector<std::string>& fields) {
        // The number of fields is one past the last valid position and serves as the mark for a
        // column not found yet.
        std::fill(std::begin(at), std::end(at), fields.size());
        // Columns may stand in any order: with "code,model,..." the model's position becomes 1.
        // Names that are not known are passed over, but their fields still count towards the
        // length of each row.
        for (std::size_t i = 0; i < fields.size(); ++i)
            for (std::size_t column = 0; column < columnCount; ++column)
                if (fields[i] == columnNames[column]) {
                    if (at[column] != fields.size())
                        return fail("the column " + fields[i] + " is named twice");
                    at[column] = i;
                }
        std::string missing;
        // Collects all absent columns, so that one message names them together.
        for (std::size_t column = 0; column < columnCount; ++column)
            if (at[column] == fields.size())
                missing += (missing.empty() ? "" : ", ") + std::string(columnNames[column]);
        if (!missing.empty())
            return fail("the header lacks the columns " + missing);
        // Set only when the whole header is good; from then on lines are read as rows.
        hasHeader = true;
        headerSize = fields.size();
        return true;
    }

    bool readRow(const std::vector<std::string>& fields, BunkerRow& row) {
        const auto field = [&](Column column) -> const std::string& { return fields[at[column]]; };
        row.model = field(Model);
        if (row.model.empty())
            return fail("the model is empty");
        // The first row's line number was stored with it, so the message can point to both places.
        if (const auto earlier = table.rowOf.find(row.model); earlier != table.rowOf.end())
            return fail("the model " + row.model + " is named twice (first on line " +
                        std::to_string(table.rows[earlier->second].line) + ")");
        BunkerFacts& facts = row.facts;
        facts.code = field(Code);
        if (facts.code.empty())
            return fail("the code is empty");
        if (characterCount(facts.code) > longestCode)
            return fail("the code is longer than 8 characters: " + quoted(facts.code));
        if (facts.code.find_first_of(" \t") != std::string::npos)
            return fail("the code holds a blank: " + quoted(facts.code));
        facts.family = field(Family);
        // The unit belongs to the row, so one table may mix feet and centimeters. It covers all
        // three lengths of that row.
        const auto unit = std::find_if(std::begin(units), std::end(units),
                                       [&](const auto& u) { return field(Unit) == u.name; });
        if (unit == std::end(units))
            return fail("unknown unit " + quoted(field(Unit)) + " (ft, in, m or cm)");
        const std::pair<Column, double*> lengths[] = {
            {Long, &facts.longSide}, {Short, &facts.shortSide}, {Height, &facts.height}};
        for (const auto& [column, length] : lengths) {
            const std::optional<double> value = numberOf(field(column));
            if (!value)
                return fail(std::string(columnNames[column]) +
                            " is not a number: " + quoted(field(column)));
            // Zero is refused as well as negative sizes, because a length of 0 stands for an item
            // the table does not name.
            if (*value <= 0)
                return fail(std::string(columnNames[column]) +
                            " must be more than 0: " + quoted(field(column)));
            *length = *value * unit->meters;
        }
        const std::pair<Column, SizeSource*> known[] = {{FootprintSource, &facts.footprintSource},
                                                        {HeightSource, &facts.heightSource}};
        for (const auto& [column, source] : known) {
            const std::string& written = field(column); // a lambda cannot take a binding in C++17
            // The words must match exactly, so "Measured" with a capital is refused.
            const auto found = std::find_if(std::begin(sources), std::end(sources),
                                            [&](const auto& s) { return written == s.name; });
            if (found == std::end(sources))
                return fail("unknown " + std::string(columnNames[column]) + " " +
                            quoted(field(column)) + " (measured, listed or estimate)");
            *source = found->source;
        }
        // The size before the row is added is the index the row will get. The name also has to be
        // copied here, before the row is moved away.
        table.rowOf.emplace(row.model, table.rows.size());
        table.rows.push_back(std::move(row));
        return true;
    }

    int number = 0;
    std::size_t headerSize = 0;
    std::size_t at[columnCount] = {};
};

} // namespace

const char* sizeSourceName(SizeSource source) {
    for (const auto& known : sources)
        if (known.source == source)
            return known.name;
    return "unknown";
}

// The pointer leads into `rows`, so it holds only while the table exists and its rows are not
// changed.
const BunkerFacts* BunkerTable::find(const std::string& model) const {
    const auto found = rowOf.find(model);
    return found == rowOf.end() ? nullptr : &rows[found->second].facts;
}

// Cuts the folder at either kind of slash and then the last extension: "kit/big.can.obj" gives
// "big.can". A name whose only dot comes first, like ".obj", stays whole.
std::string modelStem(const std::string& modelFile) {
    const std::size_t folder = modelFile.find_last_of("/\\");
    std::string stem = folder == std::string::npos ? modelFile : modelFile.substr(folder + 1);
    const std::size_t dot = stem.rfind('.');
    return dot == std::string::npos || dot == 0 ? stem : stem.substr(0, dot);
}

// The unit column is "m" in every row, so a table read in feet is written back in meters.
std::string writeBunkerTable(const std::vector<BunkerRow>& rows) {
    std::string text = "model,code,family,long,short,height,unit,footprint_source,height_source\n";
    // The shortest digits that read back as the same length, never an exponent
    // (which the reader does not take): a tiny length is not written as 0.
    const auto number = [](double value) {
        char digits[1100]; // the longest finite double in fixed notation, and more
        const auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
        return std::string(digits, end.ptr);
    };
    for (const BunkerRow& row : rows) {
        const BunkerFacts& f = row.facts;
        text += row.model + "," + f.code + "," + f.family + "," + number(f.longSide) + "," +
                number(f.shortSide) + "," + number(f.height) + ",m," +
                sizeSourceName(f.footprintSource) + "," + sizeSourceName(f.heightSource) + "\n";
    }
    return text;
}

BunkerTable readBunkerTable(const std::string& text) {
    TableReader reader;
    // Checked before any line is split, so an oversized text costs no parsing.
    if (text.size() > largestBunkerTable) {
        reader.table.error = std::string(bunkerTableName) + " is larger than 1 MiB";
        return reader.table;
    }
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first column name and the header would seem to
    // lack that column.
    std::size_t start = text.compare(0, 3, byteOrderMark) == 0 ? 3 : 0;
    // Skipped lines are counted too, so that a message gives the number an editor shows.
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Takes off the carriage return of Windows line ends, which trimmed() does not treat as a
        // blank and which would otherwise cling to the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = end + 1;
        const std::string content = trimmed(line);
        if (content.empty() || content[0] == '#')
            continue;
        if (!reader.readLine(number, line))
            return reader.table;
    }
    // Reached when the text is empty or holds nothing but blank and "#" lines. A header with no
    // rows below it is no error and gives an empty table.
    if (!reader.hasHeader)
        reader.table.error = std::string(bunkerTableName) + " has no header line";
    return reader.table;
}
