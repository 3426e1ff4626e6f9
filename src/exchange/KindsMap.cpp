/*
 * Turns the text of a kind-to-model mapping into checked rows, resolves those rows to mesh names,
 * and answers the reverse question when a layout is written. readKindsMap yields the rows,
 * KindModels resolves them against the catalogue, and KindsForModels inverts that table and hands
 * out numbers for meshes outside it. The two directions also meet in the missing-model names: one
 * function builds a mesh name from a kind and the other gets the kind back, so a kind without a
 * model keeps its number through a read and a write.
 */
#include "exchange/KindsMap.h"

#include "exchange/CsvRecords.h"
#include "exchange/ExchangeText.h"

#include <charconv>
#include <set>

namespace {

constexpr const char* missingPrefix = "kind-";
constexpr const char* missingSuffix = ".mesh";

// The whole trimmed text must be consumed, so "7" gives 7 while "7a", "7.5" and "+7" give nothing.
// A minus sign is parsed and the negative number then refused by the range test.
std::optional<Kind> kindIn(std::string_view text) {
    text = trimmed(text);
    Kind kind = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kind);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || kind < 0 ||
        kind > largestKind)
        return std::nullopt;
    return kind;
}

std::string lineText(int line) {
    return "line " + std::to_string(line) + ": ";
}

} // namespace

KindsMapRead readKindsMap(std::string_view text) {
    KindsMapRead read;
    CsvRecords records = readCsvRecords(text);
    if (!records.error.empty()) {
        read.error = records.error;
        return read;
    }
    std::set<Kind> seen;
    for (std::size_t i = 0; i < records.records.size(); ++i) {
        const CsvRecord& record = records.records[i];
        const std::optional<Kind> kind = kindIn(record.fields[0]);
        // A first row that is no number names the columns.
        if (i == 0 && !numberIn(record.fields[0]))
            continue;
        // Rows gathered before the bad one are dropped, so a caller sees either an error or rows,
        // not both.
        const auto refuse = [&](const std::string& why) {
            read.error = lineText(record.line) + why;
            read.rows.clear();
            return read;
        };
        if (record.fields.size() < 2 || record.fields.size() > 3)
            return refuse("a row is kind,model[,heading offset], not " +
                          std::to_string(record.fields.size()) + " fields");
        // Tested after the header skip, so a first row whose kind is numeric but out of range is
        // refused here and not taken for column names.
        if (!kind)
            return refuse("the kind \"" + record.fields[0] + "\" is not a whole number from 0 to " +
                          std::to_string(largestKind));
        if (!seen.insert(*kind).second)
            return refuse("kind " + std::to_string(*kind) + " is mapped twice");
        KindRow row{*kind, record.fields[1], 0, record.line};
        // A blank third field counts as no offset and leaves 0.
        if (record.fields.size() == 3 && !trimmed(record.fields[2]).empty()) {
            const std::optional<double> offset = numberIn(record.fields[2]);
            if (!offset || *offset < -360 || *offset > 360)
                return refuse("the heading offset \"" + record.fields[2] +
                              "\" is not a number of degrees from -360 to 360");
            row.headingOffset = *offset;
        }
        read.rows.push_back(std::move(row));
    }
    return read;
}

std::string missingModelOf(Kind kind) {
    return missingPrefix + std::to_string(kind) + missingSuffix;
}

std::optional<Kind> kindOfMissingModel(const std::string& mesh) {
    const std::string_view name(mesh);
    const std::size_t prefix = std::char_traits<char>::length(missingPrefix);
    const std::size_t suffix = std::char_traits<char>::length(missingSuffix);
    // The strict length test demands at least one character between prefix and suffix and keeps
    // the subtraction below from wrapping. "kind-7.mesh" has 11 characters against 10 for both
    // ends, which leaves "7".
    if (name.size() <= prefix + suffix || name.substr(0, prefix) != missingPrefix ||
        name.substr(name.size() - suffix) != missingSuffix)
        return std::nullopt;
    const std::string_view digits = name.substr(prefix, name.size() - prefix - suffix);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return kindIn(digits);
}

KindModels::KindModels(const std::vector<KindRow>& rows, const ModelCatalogue& catalogue,
                       std::vector<std::string>& warnings) {
    for (const KindRow& row : rows) {
        const std::string name(trimmed(row.model));
        std::string mesh;
        if (name.empty()) {
            mesh = missingModelOf(row.kind);
        } else if (const CatalogueModel* model = catalogue.named(name)) {
            mesh = model->mesh;
        } else {
            // The written name serves as the mesh, so bunkers of this kind find their way back to
            // it on export.
            mesh = name;
            warnings.push_back(lineText(row.line) + "no kit has the model \"" + name + "\": kind " +
                               std::to_string(row.kind) +
                               " is kept as a missing model of that name");
        }
        byKind_[row.kind] = {mesh, row.headingOffset};
    }
}

const KindModel* KindModels::find(Kind kind) const {
    const auto found = byKind_.find(kind);
    return found == byKind_.end() ? nullptr : &found->second;
}

// The map is walked in ascending kind order and emplace keeps the first entry, so the smallest
// kind wins a shared mesh. With kinds 3 and 8 on one mesh, it is written as 3 with the offset of
// 3, and next_ becomes 9.
KindsForModels::KindsForModels(const KindModels& kinds) {
    for (const auto& [kind, model] : kinds.byKind()) {
        byMesh_.emplace(model.mesh, std::make_pair(kind, model.headingOffset));
        next_ = std::max(next_, kind + 1);
    }
}

bool KindsForModels::isTaken(Kind kind) const {
    for (const auto& [mesh, taken] : byMesh_)
        if (taken.first == kind)
            return true;
    return false;
}

// A number chosen here is stored by mesh, so later bunkers of that mesh get the same kind and the
// warning is given once.
std::pair<Kind, double> KindsForModels::kindOf(const std::string& mesh,
                                               std::vector<std::string>& warnings) {
    if (const auto found = byMesh_.find(mesh); found != byMesh_.end())
        return found->second;
    Kind kind = 0;
    if (const std::optional<Kind> missing = kindOfMissingModel(mesh)) {
        kind = *missing;
    } else {
        // Past the largest kind a reader takes, the first kind no model has.
        if (next_ > largestKind)
            next_ = 1;
        // This matters after the restart from 1: with kinds 1 and 2147483647 mapped to different
        // meshes, next_ starts at 2147483648, goes back to 1, finds it taken and settles on 2.
        while (isTaken(next_))
            ++next_;
        kind = next_;
        warnings.push_back("the mapping has no kind for the model \"" + mesh +
                           "\": it is written as kind " + std::to_string(kind));
    }
    next_ = std::max(next_, kind + 1);
    byMesh_.emplace(mesh, std::make_pair(kind, 0.0));
    return {kind, 0.0};
}
