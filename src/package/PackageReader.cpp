/*
 * Extracts a layout package into a fresh folder. The archive's entries are checked first, then the
 * wanted ones are read into memory, then the lanes file, manifest and layout are checked; the
 * folder is touched only after that, so a package refused by these checks leaves nothing on disk.
 * The steps share one error string, and some of them take its being empty as success, so it has to
 * be empty when each starts. The result gives the paths of the files written and the models the
 * kit lacks.
 */
#include "package/LayoutPackage.h"
#include "package/PackageKit.h"
#include "package/PackageManifest.h"
#include "package/ZipFiles.h"

#include <zip.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string mebibytes(std::size_t bytes) {
    // The shift divides by 1048576 and drops the remainder, so 1572864 bytes read as 1 MiB.
    return std::to_string(bytes >> 20) + " MiB";
}

// A name that reaches outside the folder it would be extracted into.
bool isUnsafe(const std::string& name) {
    // Backslashes and drive letters such as "C:" are refused as well as a leading slash, whatever
    // system this runs on. An empty name is refused too, and checkEntries passes one when libzip
    // gives no name.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        (name.size() > 1 && name[1] == ':'))
        return true;
    // Each part between slashes is compared whole, so "a/../b" is refused while "a..b" passes. For
    // the last part `end` is npos, and compare cuts the length down to what is left of the name;
    // after a trailing slash that is an empty part.
    for (std::size_t start = 0;;) {
        const std::size_t end = name.find('/', start);
        if (name.compare(start, end - start, "..") == 0)
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

bool isLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // For an entry made on Unix the upper 16 bits of the attributes are the file's mode:
    // 0xA1FF0000 shifts down to octal 120777, whose type bits are those of a symbolic link.
    return zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
           system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Every entry's name and size, before anything is read; false with `error` set.
bool checkEntries(zip_t* archive, std::string& error) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // Capping the count first bounds both the loop and the set of names.
    if (count < 0 || static_cast<std::size_t>(count) > packageFormat::mostEntries) {
        error = "the package holds more than " + std::to_string(packageFormat::mostEntries) +
                " entries";
        return false;
    }
    std::set<std::string> names;
    std::size_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* named = zip_get_name(archive, i, 0);
        const std::string name = named ? named : "";
        zip_stat_t stat;
        // The order of the tests matters: `stat` is read only once zip_stat_index has filled it in
        // and its size is known to be valid, and the total grows only by entries that passed the
        // tests before it. The name is judged first, before it is looked up or remembered.
        if (isUnsafe(name))
            error = "the entry name \"" + name + "\" is unsafe";
        else if (isLink(archive, i))
            error = "the entry " + name + " is a link";
        else if (!names.insert(name).second)
            error = "two entries are named " + name;
        else if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            error = "the size of the entry " + name + " is unknown";
        else if (stat.size > packageFormat::largestEntry)
            error =
                "the entry " + name + " is larger than " + mebibytes(packageFormat::largestEntry);
        else if ((total += stat.size) > packageFormat::largestTotal)
            error =
                "the package's entries come to more than " + mebibytes(packageFormat::largestTotal);
        // The chain above sets `error` at the first broken rule, so this test relies on the caller
        // passing in an empty string.
        if (!error.empty())
            return false;
    }
    return true;
}

// The entry's bytes, empty when it is absent; false with `error` set when a
// needed entry is absent or one is damaged.
bool readEntry(const ZipReader& zip, const std::string& what, const char* name, bool needed,
               std::string& bytes, std::string& error) {
    const std::string named = what + " (" + name + ")";
    // Absence is settled here because ZipReader::read returns nothing for an absent entry and for
    // a damaged one alike.
    if (zip_name_locate(zip.archive(), name, 0) < 0) {
        if (needed)
            error = "the package holds no " + named;
        return !needed;
    }
    std::optional<std::string> read = zip.read(name, packageFormat::largestEntry);
    if (!read)
        error = "the package's " + named + " is damaged";
    else
        bytes = std::move(*read);
    return read.has_value();
}

// The layout keeps the name it was packed with when that is a plain file name.
std::string layoutFileName(const std::string& packed) {
    const std::string ending = ".field";
    // The name comes from the manifest and becomes part of a path: "Snake.field" is kept, while
    // ".field", "a/b.field" and "notes.txt" give way to the fixed entry name. The first test also
    // keeps the subtraction of the sizes below from wrapping round, so it has to come before it.
    const bool plain = packed.size() > ending.size() && packed.size() < 256 &&
                       packed.front() != '.' &&
                       packed.compare(packed.size() - ending.size(), ending.size(), ending) == 0 &&
                       packed.find_first_of("/\\") == std::string::npos &&
                       std::none_of(packed.begin(), packed.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return plain ? packed : packageFormat::layoutEntry;
}

bool isFreshFolder(const fs::path& folder, std::string& error) {
    std::error_code code;
    // A missing folder is made with its parents, an empty one is taken as it is, and a file or a
    // filled folder is refused. When the file system reports a failure, its message replaces the
    // one about the folder not being empty.
    if (!fs::exists(folder, code))
        fs::create_directories(folder, code);
    else if (!fs::is_directory(folder, code) || !fs::is_empty(folder, code))
        error = "the folder to extract into is not empty: " + folder.string();
    if (code)
        error = "the folder to extract into cannot be made: " + code.message();
    return error.empty();
}

// Never through a file or link that is there already; a file left half written is removed.
bool writeNewFile(const fs::path& path, const std::string& bytes) {
    // The "x" asks for a file that does not exist yet, so fopen fails on a path in use. Nothing
    // has been made at that point, so nothing is removed either.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose writes out what is still buffered, so a full disk may show only here. It stands first
    // in the condition so that the file is closed even after a short write.
    if (std::fclose(file) == 0 && written)
        return true;
    std::remove(path.c_str());
    return false;
}

// The entries' bytes between reading and writing, where empty means there is nothing to write.
// `underlayEntry` is set only along with `underlay` and becomes the name of its file.
struct Extracted {
    std::string field, companion, kit;
    std::string underlayEntry, underlay;
};

bool extract(const fs::path& folder, const std::string& layoutName, const Extracted& bytes,
             LayoutPackageRead& result) {
    const fs::path layout = folder / layoutName;
    // `kept` refers to the result's own path strings, so a path is recorded as soon as its file is
    // written. After a failure the paths that are set are therefore the files made here: if the
    // kit fails, the layout and lanes file are removed and their paths emptied. The folder itself
    // stays.
    const struct {
        const std::string& bytes;
        fs::path path;
        std::string& kept;
    } files[] = {{bytes.field, layout, result.layoutPath},
                 {bytes.companion, layout.string() + ".lanes", result.companionPath},
                 {bytes.kit, folder / packageFormat::kitEntry, result.kitPath},
                 {bytes.underlay, folder / bytes.underlayEntry, result.underlayPath}};
    for (const auto& file : files) {
        // An empty part gets no file and leaves its path in the result empty.
        if (file.bytes.empty())
            continue;
        if (!writeNewFile(file.path, file.bytes)) {
            result.error = "cannot write " + file.path.string();
            for (const auto& written : files)
                if (!written.kept.empty()) {
                    std::remove(written.kept.c_str());
                    written.kept.clear();
                }
            return false;
        }
        file.kept = file.path.string();
    }
    return true;
}

// A package's underlay names the picture's own entry (which may have been left
// out) and nothing else: a crafted companion could otherwise have the editor
// read, draw and pack again any file.
bool underlayNamesItsEntry(const Extracted& bytes, std::string& error) {
    if (bytes.companion.empty())
        return true;
    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray::fromStdString(bytes.companion)).object();
    const QJsonValue underlay = root.value(QStringLiteral("underlay"));
    if (underlay.isUndefined())
        return true;
    // An underlay that is no object, or whose image is no string, gives an empty name, which
    // matches none of the names below and is refused.
    const std::string image =
        underlay.toObject().value(QStringLiteral("image")).toString().toStdString();
    // The bare stem is what writeLayoutPackage puts in when the picture's type is not one it
    // packs.
    if (image == packageFormat::underlayStem)
        return true;
    for (const char* extension : packageFormat::underlayExtensions)
        if (image == packageFormat::underlayStem + std::string(extension))
            return true;
    error =
        "the package's lanes file names an underlay picture outside the package (" + image + ")";
    return false;
}

} // namespace

// Each early return leaves the reason in `result.error`; `read` is set to true only at the very
// end.
LayoutPackageRead readLayoutPackage(const std::string& path, const std::string& destinationFolder) {
    LayoutPackageRead result;
    std::string& error = result.error;
    const std::unique_ptr<ZipReader> zip = ZipReader::openFile(path, error);
    if (!zip || !checkEntries(zip->archive(), error))
        return result;
    std::string manifestBytes;
    Extracted bytes;
    if (!readEntry(*zip, "manifest", packageFormat::manifestEntry, true, manifestBytes, error) ||
        !readEntry(*zip, "layout", packageFormat::layoutEntry, true, bytes.field, error) ||
        !readEntry(*zip, "lanes file", packageFormat::companionEntry, false, bytes.companion,
                   error) ||
        !readEntry(*zip, "kit", packageFormat::kitEntry, false, bytes.kit, error))
        return result;
    // The first extension whose entry holds bytes wins, and the entries after it are not read. An
    // entry with no bytes does not count as found, so the search goes on past it.
    for (const char* extension : packageFormat::underlayExtensions) {
        const std::string entry = packageFormat::underlayStem + std::string(extension);
        if (bytes.underlay.empty() &&
            !readEntry(*zip, "underlay", entry.c_str(), false, bytes.underlay, error))
            return result;
        if (!bytes.underlay.empty() && bytes.underlayEntry.empty())
            bytes.underlayEntry = entry;
    }
    if (!underlayNamesItsEntry(bytes, error))
        return result;
    const std::optional<PackageManifest> manifest = decodeManifest(manifestBytes, error);
    if (!manifest)
        return result;
    std::vector<std::string> models;
    if (!modelsOfLayout(bytes.field, models, error)) {
        error = "the package's layout cannot be read: " + error;
        return result;
    }
    if (!isFreshFolder(destinationFolder, error))
        return result;
    if (!extract(destinationFolder, layoutFileName(manifest->layoutName), bytes, result))
        return result;
    // Models the kit lacks are no failure: they are listed for the caller while `read` still
    // becomes true.
    result.missingModels = modelsLacking(bytes.kit, models);
    result.read = true;
    return result;
}
