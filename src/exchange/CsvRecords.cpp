/*
 * Splits comma-separated text into records and builds record lines from fields. One pass moves
 * `at` forward over the text while `line` counts the line breaks passed, those inside quotes
 * included, so that records and errors can name their line. Reading stops at the first malformed
 * quoted field and returns the error with no records. `csvLine` joins what `csvField` returns,
 * which quotes the values the reader would otherwise split, trim or take for a comment.
 */
#include "exchange/CsvRecords.h"

#include "exchange/ExchangeText.h"

CsvRecords readCsvRecords(std::string_view text) {
    text = withoutByteOrderMark(text);
    CsvRecords read;
    int line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        const int startLine = line;
        // A '#' opens a comment only as the very first character of a record; after a blank or in
        // a later field it is plain data.
        if (text[at] == '#') {
            const std::size_t end = text.find('\n', at);
            const std::string_view comment =
                text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
            read.comments.push_back({startLine, {std::string(trimmed(comment))}});
            at = end == std::string_view::npos ? text.size() : end + 1;
            ++line;
            continue;
        }
        CsvRecord record{startLine, {}};
        std::string field;
        bool quotedField = false, ended = false;
        while (!ended) {
            // The end of the text closes a record as a line break does, so a last line without one
            // is kept, and `a,` yields two fields, the second empty.
            if (at >= text.size()) {
                ended = true;
            } else if (text[at] == '"' && trimmed(field).empty() && !quotedField) {
                // A quoted field: to its closing quote, "" standing for one.
                field.clear();
                quotedField = true;
                ++at;
                for (;;) {
                    if (at >= text.size()) {
                        read.error =
                            "line " + std::to_string(startLine) + ": a quoted field is not closed";
                        read.records.clear();
                        return read;
                    }
                    if (text[at] == '"') {
                        // `"a""b"` reads as a"b: a pair adds one quote and is stepped over whole,
                        // while a single quote ends the field.
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            field += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    if (text[at] == '\n')
                        ++line;
                    field += text[at++];
                }
                continue;
            } else if (text[at] == ',') {
                record.fields.push_back(quotedField ? field : std::string(trimmed(field)));
                field.clear();
                quotedField = false;
                ++at;
                continue;
            } else if (text[at] == '\n') {
                ++line;
                ++at;
                ended = true;
            } else {
                // Spaces and the CR of a CRLF may follow a closing quote and are dropped, so `"a"
                // ,b` gives a and b; anything else here would be lost silently, so it is refused.
                if (quotedField && text[at] != '\r' && text[at] != ' ') {
                    read.error = "line " + std::to_string(line) +
                                 ": text follows a quoted field's closing quote";
                    read.records.clear();
                    return read;
                }
                if (!quotedField)
                    field += text[at];
                ++at;
                continue;
            }
        }
        record.fields.push_back(quotedField ? field : std::string(trimmed(field)));
        // A line of just `""` stays a record with one empty field; only an unquoted empty line is
        // dropped.
        const bool blank = record.fields.size() == 1 && record.fields[0].empty() && !quotedField;
        if (!blank)
            read.records.push_back(std::move(record));
    }
    return read;
}

std::string csvField(const std::string& value) {
    const bool plain = value.find_first_of(",\"\r\n") == std::string::npos &&
                       trimmed(value).size() == value.size() &&
                       (value.empty() || value.front() != '#');
    if (plain)
        return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + csvField(fields[i]);
    return line + "\n";
}
