/*
 * Lists the models of the kits in some folders by opening each kit's archive and reading its text
 * entries. readKitItems builds one kit's items and adds the facts of its bunker table;
 * kitModelNames then names them and puts them into one catalogue. A kit that fails is reported
 * whole, and none of its items are added.
 */
#include "KitNames.h"

#include "kits/BunkerTable.h"
#include "kits/ItemNames.h"
#include "kits/KitInfo.h"
#include "kits/KitScan.h"
#include "package/LayoutPackage.h"
#include "package/ZipFiles.h"

#include <unordered_map>

namespace {

// The kit's items with their facts; false for a file that is no kit.
bool readKitItems(const std::string& path, std::vector<KitItem>& items) {
    std::string error;
    const std::unique_ptr<ZipReader> archive = ZipReader::openFile(path, error);
    // Without an archive this is empty too, so one test below covers both failures.
    const auto info = archive ? archive->read("info.txt", packageFormat::largestEntry)
                              : std::optional<std::string>();
    KitHeader header;
    if (!info || !readKitHeader(*info, header))
        return false;
    // Items are appended as records are read, so a late error leaves some behind; the caller drops
    // the list when this returns false.
    const KitInfoError read = readKitRecords(*info, [&](KitRecord& record) {
        items.push_back({record.name,
                         record.label,
                         record.imageName,
                         record.modelName,
                         record.materialName,
                         {},
                         {}});
    });
    if (read != KitInfoError::None)
        return false;
    // The table is optional: without it, or without a row for a model, an item keeps empty facts.
    if (const auto text = archive->read(bunkerTableName, largestBunkerTable)) {
        const BunkerTable table = readBunkerTable(*text);
        for (KitItem& item : items)
            if (const BunkerFacts* facts = table.find(modelStem(item.modelName)))
                item.facts = *facts;
    }
    return true;
}

} // namespace

ModelCatalogue kitModelNames(const std::vector<std::string>& folders,
                             std::vector<std::string>& refused) {
    ModelCatalogue catalogue;
    for (const std::string& folder : folders) {
        std::vector<std::string> kits, messages;
        scanKitFolder(folder, kits, messages);
        for (const std::string& kit : kits) {
            std::vector<KitItem> items;
            if (!readKitItems(kit, items)) {
                refused.push_back(kit);
                continue;
            }
            // shownName gets the whole list and a position, so it is called once all the kit's
            // items and their facts are in place.
            for (std::size_t i = 0; i < items.size(); ++i)
                catalogue.add(
                    {items[i].modelName, shownName(items, i), items[i].facts.code, items[i].label});
        }
    }
    return catalogue;
}
