/*
 * Examines a glTF model, as text or binary, and returns why it must be refused, or an empty
 * string. A binary file is first reduced to its JSON chunk; the JSON is then parsed and checked
 * for required mesh compression, skins without usable bind matrices and malformed image types, in
 * that order. The first problem found is the one reported.
 */
#include "GltfCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// The caller must make sure that four bytes remain at `at`. Copying them avoids reading through a
// pointer that may not be aligned.
std::uint32_t wordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

// A .glb file's JSON chunk; none when its lengths pass its end.
std::optional<std::string> binaryJson(const std::string& bytes) {
    // A 12-byte header (magic, version, length), then chunks of a length, a type and the data.
    if (bytes.size() < 20 || wordAt(bytes, 8) > bytes.size())
        return std::nullopt;
    std::size_t at = 12;
    std::optional<std::string> json;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = wordAt(bytes, at);
        // The loop's condition keeps this subtraction from going below zero. With 100 bytes and a
        // chunk at 12, at most 80 bytes of data fit.
        if (length > bytes.size() - at - 8)
            return std::nullopt;
        // The first JSON chunk is kept, but the walk goes on so that the lengths of the later
        // chunks are checked too.
        if (!json && bytes.compare(at + 4, 4, "JSON") == 0)
            json = bytes.substr(at + 8, length);
        at += 8 + length;
    }
    return json;
}

// Looks at required extensions only: a file that merely lists compression as used is not refused
// here. Null means no such requirement.
const char* compressionRequired(const QJsonObject& root) {
    for (const QJsonValue extension : root.value("extensionsRequired").toArray()) {
        const QString name = extension.toString();
        if (name == "KHR_draco_mesh_compression")
            return "Draco";
        if (name.endsWith("_meshopt_compression"))
            return "meshopt";
    }
    return nullptr;
}

// The element `index` of the root's array `name`, when there is one.
std::optional<QJsonObject> element(const QJsonObject& root, const char* name,
                                   const QJsonValue& index) {
    const QJsonArray array = root.value(name).toArray();
    // toInt(-1) yields -1 for a number that is not whole, so an index of 1.5 is refused like a
    // negative one. A missing array is empty and has no valid index.
    if (!index.isDouble() || index.toInt(-1) < 0 || index.toInt(-1) >= array.size())
        return std::nullopt;
    return array.at(index.toInt()).toObject();
}

// Each joint's inverse bind matrix: float 4 by 4 matrices, as many as the
// joints, lying within their buffer view and it within its buffer.
bool hasBindPose(const QJsonObject& root, const QJsonObject& skin) {
    const auto accessor = element(root, "accessors", skin.value("inverseBindMatrices"));
    if (!accessor || accessor->value("type").toString() != "MAT4" ||
        accessor->value("componentType").toInt() != 5126 ||
        accessor->value("count").toDouble() < skin.value("joints").toArray().size())
        return false;
    const auto view = element(root, "bufferViews", accessor->value("bufferView"));
    if (!view)
        return false;
    const auto buffer = element(root, "buffers", view->value("buffer"));
    // A matrix takes 16 floats of 4 bytes, so 2 matrices at offset 16 need a view of at least 144
    // bytes. An absent offset reads as 0, and doubles keep huge counts from overflowing.
    const double matrices =
        accessor->value("byteOffset").toDouble() + accessor->value("count").toDouble() * 64;
    return buffer && view->value("byteLength").toDouble() >= matrices &&
           buffer->value("byteLength").toDouble() >=
               view->value("byteOffset").toDouble() + view->value("byteLength").toDouble();
}

} // namespace

std::string gltfRefusal(const std::string& bytes) {
    std::string json = bytes;
    if (bytes.compare(0, 4, "glTF") == 0) {
        const auto chunk = binaryJson(bytes);
        if (!chunk)
            return "is a binary glTF whose lengths pass its end: it is cut short or damaged";
        json = *chunk;
    }
    QJsonParseError error{};
    // fromRawData does not copy, so `json` has to stay alive and unchanged while it is parsed.
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(json.data(), static_cast<int>(json.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return "cannot be read: its JSON is damaged (" + error.errorString().toStdString() +
               " at byte " + std::to_string(error.offset) + ")";
    const QJsonObject root = document.object();
    if (const char* compression = compressionRequired(root))
        return std::string("is compressed with ") + compression +
               ", which the kit builder cannot read: export it again without mesh compression";
    for (const QJsonValue skin : root.value("skins").toArray())
        if (!hasBindPose(root, skin.toObject()))
            return "has a skin without a bind pose (its inverse bind matrices): export it again "
                   "with them";
    // An image without a type passes; "image/png" passes as well, while a bare "png" is refused
    // for want of a slash.
    for (const QJsonValue image : root.value("images").toArray())
        if (image.toObject().contains("mimeType") &&
            !image.toObject().value("mimeType").toString().contains('/'))
            return "names an image type that is none: \"" +
                   image.toObject().value("mimeType").toString().toStdString() + "\"";
    return {};
}
