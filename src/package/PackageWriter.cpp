/*
 * Builds a layout package as a list of entries in memory and hands the whole list to zipToFile.
 * The models are collected from the layout first, because the kit is made from them. Neither an
 * underlay that cannot be packed nor a missing model stops the package: both are reported in the
 * result beside a successful write.
 */
#include "package/LayoutPackage.h"
#include "package/PackageKit.h"
#include "package/PackageManifest.h"
#include "package/ZipFiles.h"

#include "kits/KitInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The underlay's entry: "underlay" with the image's own extension.
std::string underlayEntryOf(const std::string& image) {
    // The suffix is put in lower case before the comparison, so "Field.PNG" is looked up as
    // ".png". An extension not in the list gives an empty entry name, which the callers take as a
    // picture that cannot be packed.
    const std::string extension =
        "." + QFileInfo(QString::fromStdString(image)).suffix().toLower().toStdString();
    for (const char* known : packageFormat::underlayExtensions)
        if (extension == known)
            return packageFormat::underlayStem + extension;
    return {};
}

// The image's bytes, or empty with the reason in `leftOut`.
std::string underlayBytes(const std::string& image, const std::string& entry,
                          std::string& leftOut) {
    QFile file(QString::fromStdString(image));
    // A type that cannot be packed is turned away before the file is opened, and the size is asked
    // only of an open file. `leftOut` doubles as the sign of failure, so it has to come in empty.
    if (entry.empty())
        leftOut = image + " is not a PNG, JPEG or PDF";
    else if (!file.open(QIODevice::ReadOnly))
        leftOut = image + " cannot be read (" + file.errorString().toStdString() + ")";
    else if (file.size() > qint64(packageFormat::largestEntry))
        leftOut =
            image + " is larger than " + std::to_string(packageFormat::largestEntry >> 20) + " MiB";
    if (!leftOut.empty())
        return {};
    return file.readAll().toStdString();
}

// The companion with its underlay's image named as the package holds it.
std::string companionNaming(const std::string& companion, const std::string& entry) {
    QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(companion));
    QJsonObject root = json.object();
    QJsonObject underlay = root.value(QStringLiteral("underlay")).toObject();
    // With no underlay to rename, the text goes back byte for byte instead of being laid out anew
    // by a trip through the JSON classes.
    if (underlay.isEmpty())
        return companion;
    underlay.insert(QStringLiteral("image"), QString::fromStdString(entry));
    // `underlay` is a copy taken out of `root`, so the change counts only once it is inserted
    // again. Its other fields are carried over as they were.
    root.insert(QStringLiteral("underlay"), underlay);
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace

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
    std::string companion = source.companionBytes;
    // The lanes file is what names the picture, so without one the picture is not packed.
    if (!source.underlayImage.empty() && !companion.empty()) {
        std::string entry = underlayEntryOf(source.underlayImage);
        std::string bytes = underlayBytes(source.underlayImage, entry, result.underlayLeftOut);
        // A picture that can be read is packed under its entry name. One of a known type that is
        // unreadable or too large is left out but still named by that entry, and one of another
        // type is named by the bare stem. underlayNamesItsEntry accepts all three when the package
        // is read.
        if (entry.empty())
            entry = packageFormat::underlayStem;
        else if (result.underlayLeftOut.empty())
            items.push_back({entry, std::move(bytes)});
        companion = companionNaming(companion, entry);
    }
    if (!companion.empty())
        items.push_back({packageFormat::companionEntry, std::move(companion)});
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
    // Only the kit's bytes were moved into `items`; these lists are still whole.
    result.missingModels = std::move(kit.missingModels);
    result.clashingEntries = std::move(kit.clashingEntries);
    return result;
}
