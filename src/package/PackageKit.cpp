/*
 * Builds one kit archive from several for a list of models, and tells which models a layout names
 * or a kit lacks. Packing goes through the kits in order, each supplying the models still wanted,
 * and gathers entries that refer to the open source archives until the new archive is written at
 * the end. Packing and checking read kits through the same function, so both count a model as
 * present only when it has a record and a mesh.
 */
#include "package/PackageKit.h"

#include "kits/BunkerTable.h"
#include "kits/KitInfo.h"
#include "model/FieldCodec.h"
#include "package/LayoutPackage.h"
#include "package/ZipFiles.h"

#include <zip.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

constexpr const char* infoEntry = "info.txt";

// The archive is held by pointer, so its zip handle stays the same when this struct is moved, and
// entries gathered from it remain usable.
struct KitModels {
    std::unique_ptr<ZipReader> archive;
    std::vector<KitRecord> records; // those whose mesh the archive holds
    BunkerTable table = {};         // empty when the kit has none, or one that does not read
};

// The kit's records with a mesh in it; nothing for an archive that is no kit.
std::optional<KitModels> kitModels(std::unique_ptr<ZipReader> archive) {
    if (!archive)
        return std::nullopt;
    const std::optional<std::string> info = archive->read(infoEntry, packageFormat::largestEntry);
    KitHeader header;
    if (!info || !readKitHeader(*info, header))
        return std::nullopt;
    KitModels kit{std::move(archive), {}};
    // Taken from the kit, since the parameter was emptied by the move above.
    zip_t* const zip = kit.archive->archive();
    // Records without their mesh are dropped here, so finding a record later is proof enough that
    // the mesh can be copied.
    const KitInfoError error = readKitRecords(*info, [&](KitRecord& record) {
        if (zip_name_locate(zip, record.modelName.c_str(), 0) >= 0)
            kit.records.push_back(std::move(record));
    });
    // An error in the info rejects the whole kit, including records already collected.
    if (error != KitInfoError::None)
        return std::nullopt;
    // The table is optional: one that is absent or does not read leaves the default, and the kit
    // still counts.
    if (const auto table = kit.archive->read(bunkerTableName, largestBunkerTable))
        if (BunkerTable read = readBunkerTable(*table); read.read())
            kit.table = std::move(read);
    return kit;
}

const KitRecord* recordOf(const KitModels& kit, const std::string& model) {
    for (const KitRecord& record : kit.records)
        if (record.modelName == model)
            return &record;
    return nullptr;
}

// The entries of the kit being made, each name once.
class KitEntries {
public:
    // The clash list belongs to the caller and must outlive this object.
    explicit KitEntries(std::vector<std::string>& clashes) : clashes_(clashes) {}

    // Copies the entry, as it is compressed, when the source holds it; a name taken
    // already keeps its entry (another with other contents is a clash).
    void copy(const ZipReader& source, const std::string& name) {
        // A source's info.txt is not copied, because the new kit gets its own.
        if (name.empty() || name == infoEntry)
            return;
        zip_t* const zip = source.archive();
        const zip_int64_t index = zip_name_locate(zip, name.c_str(), 0);
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Size and checksum must both be known, as clashes are judged by them. An entry that is
        // absent or too large is passed over without an error.
        if (index < 0 || zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_CRC) ||
            stat.size > packageFormat::largestEntry)
            return;
        // An emplace on a taken name changes nothing and returns the entry already there. If two
        // kits hold "a.png" with different checksums, the first stays and the name is listed once
        // as a clash, however many more differ.
        const auto [known, added] = byName_.emplace(name, Contents{stat.size, stat.crc});
        if (added)
            items_.push_back({name, {}, true, zip, static_cast<std::uint64_t>(index)});
        else if ((known->second.size != stat.size || known->second.crc != stat.crc) &&
                 std::find(clashes_.begin(), clashes_.end(), name) == clashes_.end())
            clashes_.push_back(name);
    }
    std::vector<ZipItem>& items() { return items_; }

private:
    struct Contents {
        zip_uint64_t size;
        zip_uint32_t crc;
    };
    std::vector<ZipItem> items_;
    std::map<std::string, Contents> byName_;
    std::vector<std::string>& clashes_;
};

void copyModel(const ZipReader& source, const KitRecord& record, KitEntries& entries) {
    entries.copy(source, record.modelName);
    entries.copy(source, record.imageName);
    entries.copy(source, record.materialName);
    // Textures are looked up in the same archive as the script that names them, not in the other
    // kits.
    if (const auto script = source.read(record.materialName, packageFormat::largestEntry))
        for (const std::string& texture : texturesNamedIn(*script))
            entries.copy(source, texture);
}

} // namespace

bool packModels(const std::vector<std::string>& models, const std::vector<std::string>& kitPaths,
                const std::string& name, const std::string& author, PackedKit& kit,
                std::string& error) {
    // Shrinks with each kit. For models A, B and C, a first kit holding A and C leaves only B to
    // ask of the second, which is how the earliest kit wins.
    std::vector<std::string> wanted = models;
    std::vector<KitRecord> records;
    std::vector<BunkerRow> rows; // the codes and sizes travel with their models
    KitEntries entries(kit.clashingEntries);
    // Open until the kit is written: its entries are copied from them then.
    std::vector<KitModels> sources;
    for (const std::string& path : kitPaths) {
        if (wanted.empty())
            break;
        std::string ignored;
        // The reason for a failed opening is dropped: the kit is skipped and its models stay
        // wanted from the later ones.
        std::optional<KitModels> opened = kitModels(ZipReader::openFile(path, ignored));
        if (!opened)
            continue;
        sources.push_back(std::move(*opened));
        // Valid only until the next push_back, which may move the elements, so it is taken afresh
        // for each kit.
        const KitModels* source = &sources.back();
        std::vector<std::string> stillWanted;
        for (const std::string& model : wanted) {
            const KitRecord* record = recordOf(*source, model);
            if (!record) {
                stillWanted.push_back(model);
                continue;
            }
            copyModel(*source->archive, *record, entries);
            records.push_back(*record);
            const std::string stem = modelStem(record->modelName);
            // A model without a row in its kit's table is still packed, only without these facts.
            if (const BunkerFacts* facts = source->table.find(stem))
                rows.push_back({0, stem, *facts});
        }
        wanted.swap(stillWanted);
    }
    // Models found nowhere do not make the call fail; they are reported here.
    kit.missingModels = wanted;
    std::vector<ZipItem>& items = entries.items();
    // Inserted last but placed first, since the records are complete only after the kits have been
    // searched.
    items.insert(items.begin(), {infoEntry, writeKitInfo({"1", name, author, "none"}, records)});
    if (!rows.empty())
        items.push_back({bunkerTableName, writeBunkerTable(rows)});
    std::optional<std::string> bytes = zipToBytes(items, error);
    if (!bytes)
        return false;
    kit.bytes = std::move(*bytes);
    return true;
}

std::vector<std::string> modelsLacking(const std::string& kitBytes,
                                       const std::vector<std::string>& models) {
    std::string ignored;
    // Empty bytes, or bytes that are no kit, make every model count as lacking.
    const std::optional<KitModels> kit =
        kitBytes.empty() ? std::nullopt : kitModels(ZipReader::openBytes(kitBytes, ignored));
    std::vector<std::string> lacking;
    for (const std::string& model : models)
        if (!kit || !recordOf(*kit, model))
            lacking.push_back(model);
    return lacking;
}

std::vector<std::string> texturesNamedIn(const std::string& materialScript) {
    std::vector<std::string> names;
    std::istringstream lines(materialScript);
    for (std::string line; std::getline(lines, line);) {
        // Drops a trailing comment: "texture a.png // old" yields a.png. Without "//", find gives
        // npos and the whole line is kept.
        std::istringstream words(line.substr(0, line.find("//")));
        std::string keyword, texture;
        if (!(words >> keyword >> texture) || keyword != "texture")
            continue;
        // The length test keeps a lone quote from passing as both ends, which would make size() -
        // 2 wrap around.
        if (texture.size() > 1 && texture.front() == '"' && texture.back() == '"')
            texture = texture.substr(1, texture.size() - 2);
        if (std::find(names.begin(), names.end(), texture) == names.end())
            names.push_back(texture);
    }
    return names;
}

bool modelsOfLayout(const std::string& fieldBytes, std::vector<std::string>& models,
                    std::string& error) {
    const FieldRead read = decodeField(fieldBytes, FieldDimensions{});
    if (read.status != FieldReadStatus::Ok) {
        error = fieldReadMessage(read.status);
        return false;
    }
    // The set only tells whether a name is new; the order comes from appending to the caller's
    // list, which is not cleared first.
    std::set<std::string> seen;
    // A record the file ends inside may hold part of a name.
    for (const FieldRecordRead& record : read.records)
        if (record.complete && seen.insert(record.bunker.mesh).second)
            models.push_back(record.bunker.mesh);
    return true;
}
