/*
 * Reads a layout from a CSV table and writes one out as such a table. Reading finds the columns
 * from the header, settles the field's size, turns each record into a Row, and places the bunkers
 * in a Layout only once every row has passed. The first error ends the reading with a message and
 * no layout, while warnings gather alongside a good result. Writing puts the field's size in a
 * comment line that the reader understands, then numbers the bunkers in the layout's order.
 */
#include "exchange/CsvLayout.h"

#include "exchange/CsvRecords.h"
#include "exchange/ExchangeText.h"
#include "exchange/FieldSize.h"
#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"
#include "model/Units.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

namespace {

// Written by writeCsvLayout and looked for by fieldOfComments, which takes what follows as the
// size; the trailing space is part of the match.
constexpr const char* fieldComment = "# field ";
// Digits enough that a round trip lands within a thousandth of a millimetre.
constexpr int lengthDecimals = 5;
constexpr int headingDecimals = 4;

// The order must match columnNames, as a name's position there serves as its Column. Along, Across
// and Heading must also stay next to each other in this order, because readRow stores their values
// at `column - Along`.
enum Column { Number, Code, Model, Along, Across, Heading, UnitColumn, Label, columnCount };
constexpr std::array<const char*, columnCount> columnNames = {
    "number", "code", "model", "along", "across", "heading", "unit", "label"};

using ColumnAt = std::array<std::optional<std::size_t>, columnCount>;

std::string lineText(int line) {
    return "line " + std::to_string(line) + ": ";
}

// Where each known column stands; a column named twice or a needed one absent is refused.
bool readHeader(const CsvRecord& header, ColumnAt& at, std::string& error) {
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        // Compared in lower case, so "Along" is found too. A column of an unknown name is passed
        // over, and its cells are not read.
        const std::string name = lowered(header.fields[i]);
        const auto known = std::find(columnNames.begin(), columnNames.end(), name);
        if (known == columnNames.end())
            continue;
        auto& column = at[static_cast<std::size_t>(known - columnNames.begin())];
        if (column) {
            error = lineText(header.line) + "the column \"" + name + "\" is named twice";
            return false;
        }
        column = i;
    }
    // Gathers all that is absent for one message: a header of only "number,along" is told it lacks
    // "across, heading, unit, model or code".
    std::string missing;
    for (Column needed : {Along, Across, Heading, UnitColumn})
        if (!at[needed])
            missing += std::string(missing.empty() ? "" : ", ") + columnNames[needed];
    if (!at[Model] && !at[Code])
        missing += std::string(missing.empty() ? "" : ", ") + "model or code";
    if (!missing.empty()) {
        error = lineText(header.line) + "the header lacks the columns " + missing +
                " (a layout's header is " + csvLayoutHeader + ")";
        return false;
    }
    return true;
}

// The field the comment lines name; the default when none does.
bool fieldOfComments(const std::vector<CsvRecord>& comments, FieldDimensions& field,
                     std::string& error) {
    // The first comment with the prefix decides, and other comments are ignored. One that has the
    // prefix but no readable size is an error, not a reason to take the default.
    for (const CsvRecord& comment : comments) {
        const std::string& text = comment.fields[0];
        if (text.rfind(fieldComment, 0) != 0)
            continue;
        const auto named = fieldSizeIn(text.substr(std::string(fieldComment).size()), error);
        if (!named) {
            error = lineText(comment.line) + error;
            return false;
        }
        field = *named;
        return true;
    }
    field = defaultExchangeField();
    return true;
}

struct Row {
    std::uint64_t number = 0; // 0: none written
    Bunker bunker;
};

// A row's bunker, or the reason it is refused.
bool readRow(const CsvRecord& record, const ColumnAt& at, const ModelCatalogue& catalogue, Row& row,
             std::vector<std::string>& warnings, std::string& error) {
    // An absent column reads like an empty cell. The index is good only because readCsvLayout has
    // already checked that the record has as many fields as the header.
    const auto field = [&](Column column) -> std::string {
        return at[column] ? record.fields[*at[column]] : std::string();
    };
    const auto refuse = [&](const std::string& why) {
        error = lineText(record.line) + why;
        return false;
    };
    if (const std::string number(trimmed(field(Number))); !number.empty()) {
        // The whole text must be used up, so "12a" is refused, as are "-1" and a number too large
        // for 64 bits. 0 is refused because Row uses it for no number.
        const auto [end, failed] =
            std::from_chars(number.data(), number.data() + number.size(), row.number);
        if (failed != std::errc() || end != number.data() + number.size() || row.number == 0)
            return refuse("the number \"" + number + "\" is not a whole number from 1");
    }
    const FieldUnit* unit = unitNamed(field(UnitColumn));
    if (!unit)
        return refuse("the unit \"" + field(UnitColumn) + "\" is not yd, m or ft");
    double values[3] = {};
    for (Column column : {Along, Across, Heading}) {
        const std::optional<double> value = numberIn(field(column));
        if (!value)
            return refuse(std::string(columnNames[column]) + " \"" + field(column) +
                          "\" is not a number");
        values[column - Along] = *value;
    }
    // The unit is the row's own, not the layout's, so one table may mix yards and meters.
    FieldDimensions inUnit;
    inUnit.unitScale = unit->scale;
    row.bunker.position = scenePointOf({values[0], values[1]}, inUnit);
    if (!withinReach(row.bunker.position.x, 0, row.bunker.position.z))
        return refuse("the bunker stands too far from the field to be shown");
    // Turned by a whole number of turns less: a heading of 1e300 still turns by a number.
    row.bunker.orientation = withHeading(Quat{}, std::fmod(values[2], 360.0));
    const std::string model(trimmed(field(Model))), code(trimmed(field(Code)));
    if (model.empty() && code.empty())
        return refuse("the row names no model and no code");
    // The model wins over the code, which is looked up only when the model is empty. An unknown
    // model can still serve as the mesh's name and is kept with a warning; an unknown code names
    // no mesh, so the row is refused.
    if (const CatalogueModel* found = catalogue.named(model.empty() ? code : model)) {
        row.bunker.mesh = found->mesh;
    } else if (!model.empty()) {
        row.bunker.mesh = model;
        warnings.push_back(lineText(record.line) + "no kit has the model \"" + model +
                           "\": its bunker is kept as a missing model");
    } else {
        return refuse("no kit has a model of the code \"" + code + "\"");
    }
    // Counts bytes, not letters: an accented letter in UTF-8 takes two or more.
    if (row.bunker.mesh.size() >= fieldFormat::meshNameSize)
        return refuse("the model's name is longer than 255 bytes");
    row.bunker.label = field(Label);
    return true;
}

} // namespace

ExchangeRead readCsvLayout(std::string_view text, const ModelCatalogue& catalogue,
                           const std::optional<FieldDimensions>& field) {
    ExchangeRead read;
    const CsvRecords records = readCsvRecords(text);
    if (!records.error.empty()) {
        read.error = records.error;
        return read;
    }
    if (records.records.empty()) {
        read.error = std::string("no header: a layout's header is ") + csvLayoutHeader;
        return read;
    }
    ColumnAt at;
    if (!readHeader(records.records.front(), at, read.error))
        return read;
    Layout layout;
    // A field given by the caller wins, and the comments are then not read at all, so a bad size
    // in them does no harm.
    if (field)
        layout.dimensions = *field;
    else if (!fieldOfComments(records.comments, layout.dimensions, read.error))
        return read;
    // The header is one of the records, hence the 1 less. Checked before any row is read.
    if (records.records.size() - 1 > exchangeFormat::mostBunkers) {
        read.error = tooManyBunkers(records.records.size() - 1, "the table");
        return read;
    }
    const std::size_t columns = records.records.front().fields.size();
    std::vector<Row> rows;
    // The line on which each number was first used. emplace leaves an existing entry alone, so a
    // repeated number can be reported with the earlier line.
    std::map<std::uint64_t, int> lineOfNumber;
    for (auto record = records.records.begin() + 1; record != records.records.end(); ++record) {
        if (record->fields.size() != columns) {
            read.error = lineText(record->line) + std::to_string(record->fields.size()) +
                         " fields where the header has " + std::to_string(columns);
            return read;
        }
        Row row;
        if (!readRow(*record, at, catalogue, row, read.warnings, read.error))
            return read;
        if (row.number) {
            const auto [earlier, added] = lineOfNumber.emplace(row.number, record->line);
            if (!added) {
                read.error = lineText(record->line) + "the number " + std::to_string(row.number) +
                             " is on line " + std::to_string(earlier->second) + " too";
                return read;
            }
        }
        rows.push_back(std::move(row));
    }
    // Without any numbers the rows keep the file's order. With some, rows without one count as 0
    // and come first, still in file order as the sort is stable: 3, none, 1, none becomes none,
    // none, 1, 3.
    if (!lineOfNumber.empty())
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.number < b.number; });
    for (const Row& row : rows) {
        const BunkerId id = layout.place(row.bunker.mesh, poseOf(row.bunker));
        layout.setLabel(id, row.bunker.label);
    }
    read.layout = std::move(layout);
    return read;
}

ExchangeWritten writeCsvLayout(const Layout& layout, const ModelCatalogue& catalogue) {
    ExchangeWritten written;
    // Looked up before anything is written, since each row must name a unit the reader knows.
    const FieldUnit* unit = fieldUnitOf(layout.dimensions.unitScale);
    if (!unit) {
        written.error = "the layout's unit is none of yd, m, ft";
        return written;
    }
    written.text = fieldComment + fieldSizeText(layout.dimensions) + "\n" + csvLayoutHeader + "\n";
    std::size_t number = 0;
    std::size_t raisedOrTilted = 0;
    for (const Bunker& bunker : layout.bunkers()) {
        const FieldPoint point = fieldPointOf(bunker.position, layout.dimensions);
        // The table has no column for them: said, not lost silently.
        const Quat level = withHeading({}, headingOf(bunker.orientation));
        const Quat& q = unitRotation(bunker.orientation);
        // `level` is the same heading without tilt. The product of two unit quaternions is the
        // cosine of half the angle between them, and its sign is dropped as q and -q are the same
        // turn. A tilt of 10 degrees gives cos 5° = 0.9962, off by 0.0038 and so tilted; below
        // about 0.16 degrees a bunker passes as level.
        const bool tilted =
            std::abs(std::abs(q.w * level.w + q.x * level.x + q.y * level.y + q.z * level.z) - 1) >
            1e-6;
        // Adds 1 at most, so a bunker both raised and tilted counts once.
        raisedOrTilted += bunker.position.y != 0 || tilted;
        // Numbers run from 1 in the layout's order. As the reader sorts by them, that order
        // survives even if the rows are rearranged in a spreadsheet.
        written.text += csvLine({std::to_string(++number), catalogue.codeOf(bunker.mesh),
                                 bunker.mesh, numberText(point.along, lengthDecimals),
                                 numberText(point.across, lengthDecimals),
                                 numberText(headingOf(bunker.orientation), headingDecimals),
                                 unit->abbreviation, bunker.label});
    }
    if (raisedOrTilted > 0)
        written.warnings.push_back(std::to_string(raisedOrTilted) +
                                   " bunkers stand raised or tilted, which a CSV table does not "
                                   "keep: they are written standing level on the ground");
    return written;
}
