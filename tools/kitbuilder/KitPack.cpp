/*
 * Packs a folder of models and materials into a kit, a zip archive with an info.txt that lists the
 * items. packKit gathers the file names, adds each model with its thumbnail, then the materials
 * and the list, and renames the finished archive to its final name. ZipWriter owns the libzip
 * handle and drops the archive unless it was closed successfully.
 */
#include "KitPack.h"

#include "Thumbnail.h"

#include <zip.h>

#include <QBuffer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The names of one item's archive entries, as they will stand in info.txt.
struct PackedItem {
    std::string name;
    std::string mesh;
    std::string material;
    std::string thumbnail;
};

// Looks at the folder itself, not at subfolders, and matches the extension by exact case. The sort
// is needed because a directory is listed in no fixed order, and both the item order and the
// fallback material depend on it.
std::vector<std::string> filesEndingIn(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The fields of a line go name, thumbnail, mesh, material, which is not the order of PackedItem.
std::string infoText(const std::string& kitName, const std::vector<PackedItem>& items) {
    std::string text = "Version:1:Name:" + kitName + ":Author:Tarvex kit builder:Notes:none:\r\n";
    for (const PackedItem& item : items)
        text += "<" + item.name + "," + item.thumbnail + "," + item.mesh + "," + item.material +
                ">\r\n";
    return text;
}

class ZipWriter {
public:
    explicit ZipWriter(const std::string& path) {
        int error = 0;
        archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    }
    ~ZipWriter() {
        if (archive)
            zip_discard(archive);
    }
    // A copy would hold the same handle and discard it a second time.
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool isOpen() const { return archive != nullptr; }

    // The length of -1 means up to the end of the file.
    bool addFile(const std::string& entry, const fs::path& file) {
        return add(entry, zip_source_file(archive, file.c_str(), 0, -1));
    }
    bool addBytes(const std::string& entry, std::string bytes) {
        // Stored first, because the source points at these bytes and the parameter is gone once
        // this returns.
        kept.push_back(std::move(bytes));
        return add(entry, zip_source_buffer(archive, kept.back().data(), kept.back().size(), 0));
    }
    bool close() {
        const bool closed = zip_close(archive) == 0;
        // After a failed close libzip leaves the handle with the caller, so it stays set for the
        // destructor to discard. After a successful one it is already freed and must be forgotten.
        if (!closed)
            std::cerr << "tarvex-kit: " << zip_strerror(archive) << "\n";
        else
            archive = nullptr;
        return closed;
    }

private:
    bool add(const std::string& entry, zip_source_t* source) {
        if (!source)
            return false;
        // The archive takes over the source only on success, so a failed add has to free it here.
        const zip_int64_t index = zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                        9) == 0;
    }

    zip_t* archive = nullptr;
    std::vector<std::string> kept; // libzip reads added buffers only when closing
};

} // namespace

bool packKit(const std::string& folder, const std::string& output) {
    const fs::path source(folder);
    if (!fs::is_directory(source)) {
        std::cerr << "tarvex-kit: " << folder << " is not a folder\n";
        return false;
    }
    const std::vector<std::string> meshes = filesEndingIn(source, ".mesh");
    const std::vector<std::string> materials = filesEndingIn(source, ".material");
    // The check also makes sure that materials.front() below has an element.
    if (meshes.empty() || materials.empty()) {
        std::cerr << "tarvex-kit: " << folder << " needs at least one .mesh and one .material\n";
        return false;
    }
    // Written under another name, so that an earlier kit at the output path stays whole until the
    // new one is complete.
    const std::string temporary = output + ".partial";
    ZipWriter zip(temporary);
    if (!zip.isOpen()) {
        std::cerr << "tarvex-kit: cannot write " << temporary << "\n";
        return false;
    }
    std::vector<PackedItem> items;
    bool ok = true;
    for (const std::string& mesh : meshes) {
        const std::string stem = fs::path(mesh).stem().string();
        PackedItem item{stem, mesh, stem + ".material", stem + ".bmp"};
        // For rock.mesh this looks for rock.material. Without it the item gets the first material
        // by name, which may serve several items.
        if (!fs::exists(source / item.material))
            item.material = materials.front();
        if (fs::exists(source / item.thumbnail)) {
            // Once an add has failed, ok skips the later ones, and the failure is reported after
            // the loop.
            ok = ok && zip.addFile(item.thumbnail, source / item.thumbnail);
        } else {
            const QImage picture = drawMeshThumbnail((source / mesh).string());
            if (picture.isNull()) {
                std::cerr << "tarvex-kit: cannot read the model " << mesh << "\n";
                // Leaving here lets the ZipWriter discard the unfinished archive.
                return false;
            }
            QByteArray bitmap;
            QBuffer buffer(&bitmap);
            buffer.open(QIODevice::WriteOnly);
            picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
            ok = ok && zip.addBytes(item.thumbnail, bitmap.toStdString());
        }
        ok = ok && zip.addFile(mesh, source / mesh);
        items.push_back(item);
    }
    // Materials are added once each here, not per item, as items may share one.
    for (const std::string& material : materials)
        ok = ok && zip.addFile(material, source / material);
    // A path such as rocks/ keeps its trailing slash when normalized and so has no file name. The
    // parent path then yields rocks.
    const fs::path named = fs::absolute(source).lexically_normal();
    const std::string kitName =
        (named.has_filename() ? named : named.parent_path()).filename().string();
    ok = ok && zip.addBytes("info.txt", infoText(kitName, items));
    // The archive is closed only if every add succeeded.
    if (!ok || !zip.close()) {
        std::remove(temporary.c_str());
        std::cerr << "tarvex-kit: cannot write " << output << "\n";
        return false;
    }
    std::error_code error;
    // The error code turns a failed rename into a message and a false result instead of an
    // exception.
    fs::rename(temporary, output, error);
    if (error) {
        std::cerr << "tarvex-kit: cannot write " << output << ": " << error.message() << "\n";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
