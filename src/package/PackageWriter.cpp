#include "package/LayoutPackage.h"
#include "package/PackageKit.h"
#include "package/PackageManifest.h"
#include "package/ZipFiles.h"

#include "kits/KitInfo.h"

LayoutPackageWritten writeLayoutPackage(const LayoutPackageSource& source,
                                        const std::string& path) {
    LayoutPackageWritten result;
    if (!fitsKitInfo(source.kitName) || !fitsKitInfo(source.kitAuthor)) {
        result.error = "a kit's name and author hold none of : , < > or a line break";
        return result;
    }
    std::vector<std::string> models;
    if (!modelsOfLayout(source.fieldBytes, models, result.error)) {
        result.error = "the layout cannot be read: " + result.error;
        return result;
    }
    PackedKit kit;
    if (!packModels(models, source.kitPaths, source.kitName, source.kitAuthor, kit, result.error)) {
        result.error = "the kit cannot be made: " + result.error;
        return result;
    }
    const PackageManifest manifest{packageFormat::version, source.layoutName, source.kitName};
    std::vector<ZipItem> items{{packageFormat::manifestEntry, encodeManifest(manifest)},
                               {packageFormat::layoutEntry, source.fieldBytes}};
    if (!source.companionBytes.empty())
        items.push_back({packageFormat::companionEntry, source.companionBytes});
    // The kit is compressed already.
    items.push_back({packageFormat::kitEntry, std::move(kit.bytes), false});
    // Nothing is written that a reader would refuse.
    for (const ZipItem& item : items)
        if (item.bytes.size() > packageFormat::largestEntry) {
            result.error = "the package's " + item.name + " would be larger than " +
                           std::to_string(packageFormat::largestEntry >> 20) + " MiB";
            return result;
        }
    if (!zipToFile(items, path, result.error))
        return result;
    result.written = true;
    result.missingModels = std::move(kit.missingModels);
    result.clashingEntries = std::move(kit.clashingEntries);
    return result;
}
