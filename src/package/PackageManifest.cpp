/*
 * Turns a manifest into JSON and back. Decoding checks in turn that the bytes parse, that they
 * hold an object and that the version is the one this program writes, and only then reads the two
 * names.
 */
#include "package/PackageManifest.h"

#include "package/LayoutPackage.h"

#include <QJsonDocument>
#include <QJsonObject>

std::string encodeManifest(const PackageManifest& manifest) {
    const QJsonObject object{{"version", manifest.version},
                             {"layout", QString::fromStdString(manifest.layoutName)},
                             {"kit", QString::fromStdString(manifest.kitName)}};
    return QJsonDocument(object).toJson().toStdString();
}

std::optional<PackageManifest> decodeManifest(const std::string& bytes, std::string& error) {
    QJsonParseError parse;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &parse);
    const std::string named =
        "the package's manifest (" + std::string(packageFormat::manifestEntry) + ")";
    if (parse.error != QJsonParseError::NoError) {
        error = named + " is not JSON: " + parse.errorString().toStdString();
        return std::nullopt;
    }
    if (!document.isObject()) {
        error = named + " is not a JSON object";
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue version = object.value("version");
    // A version that is missing or no number becomes -1 here. The comparison is between doubles,
    // so a fractional version is refused rather than rounded to a match.
    if (version.toDouble(-1) != packageFormat::version) {
        error = named + " is of version " +
                (version.isDouble() ? QString::number(version.toDouble()).toStdString()
                                    : std::string("(none)")) +
                "; this Tarvex reads version " + std::to_string(packageFormat::version);
        return std::nullopt;
    }
    // A name that is missing or no string reads as empty and is no error; for the layout's name,
    // layoutFileName then falls back to the fixed entry name.
    return PackageManifest{packageFormat::version, object.value("layout").toString().toStdString(),
                           object.value("kit").toString().toStdString()};
}
