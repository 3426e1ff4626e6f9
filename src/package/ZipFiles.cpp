/*
 * Reads and writes zip archives through libzip. A ZipReader holds an open archive, from a path or
 * from bytes in memory, and gives out single entries. Both writers go through fillAndClose, which
 * adds the items and leaves the real work to zip_close, so the items and the archives they copy
 * from have to stay alive until the write returns. Failures come back as a message in `error`.
 */
#include "package/ZipFiles.h"

#include <zip.h>

namespace {

// Uses the error up: the text may belong to it, so it is copied before zip_error_fini frees it,
// and the caller must not finish the error again.
std::string messageOf(zip_error_t& error) {
    const std::string message = zip_error_code_zip(&error) == ZIP_ER_NOZIP
                                    ? "not a zip archive"
                                    : zip_error_strerror(&error);
    zip_error_fini(&error);
    return message;
}

bool addItems(zip_t* archive, const std::vector<ZipItem>& items) {
    for (const ZipItem& item : items) {
        // ZIP_FL_COMPRESSED takes the other entry's data as it is packed there, from offset 0 to
        // its end (-1). The last 0 of the buffer source leaves the bytes the item's own, so libzip
        // does not free them.
        zip_source_t* source =
            item.from ? zip_source_zip(archive, item.from, item.fromIndex, ZIP_FL_COMPRESSED, 0, -1)
                      : zip_source_buffer(archive, item.bytes.data(), item.bytes.size(), 0);
        if (!source)
            return false;
        const zip_int64_t index = zip_file_add(archive, item.name.c_str(), source, 0);
        if (index < 0) {
            // zip_file_add takes the source over only when it succeeds; after a failure it is
            // still ours to free.
            zip_source_free(source);
            return false;
        }
        if (item.from)
            continue; // kept as the other archive compressed it
        // The fastest deflate: a package is written while the user waits, and its
        // entries (meshes, padded layout records) shrink well at any level.
        constexpr zip_uint32_t fastest = 1;
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                     item.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     item.compressed ? fastest : 0) != 0)
            return false;
    }
    return true;
}

// Adds the items and closes the archive, or discards it; the items' bytes are
// read only while it closes.
bool fillAndClose(zip_t* archive, const std::vector<ZipItem>& items, std::string& error) {
    if (!addItems(archive, items) || zip_close(archive) != 0) {
        // The message is fetched before the discard, which frees the archive it belongs to. A
        // zip_close that fails leaves the archive open, so the discard is needed in both cases.
        error = zip_strerror(archive);
        zip_discard(archive);
        return false;
    }
    return true;
}

// Opens the source afresh to read back what the closed archive wrote into it; fewer bytes than its
// stated size count as a failure.
std::optional<std::string> wholeSource(zip_source_t* source) {
    zip_stat_t stat;
    if (zip_source_stat(source, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        zip_source_open(source) != 0)
        return std::nullopt;
    std::string bytes(stat.size, '\0');
    const zip_int64_t read = zip_source_read(source, bytes.data(), stat.size);
    zip_source_close(source);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        return std::nullopt;
    return bytes;
}

} // namespace

ZipReader::ZipReader(zip_t* archive, std::string bytes)
    : archive_(archive), bytes_(std::move(bytes)) {}

ZipReader::~ZipReader() {
    // Discarding closes the archive without writing anything, and does nothing for the null one
    // that a failed openBytes leaves. It runs before `bytes_` is destroyed, so the archive never
    // outlives the buffer it reads.
    zip_discard(archive_);
}

std::unique_ptr<ZipReader> ZipReader::openFile(const std::string& path, std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = messageOf(reason);
        return nullptr;
    }
    return std::unique_ptr<ZipReader>(new ZipReader(archive, {}));
}

std::unique_ptr<ZipReader> ZipReader::openBytes(std::string bytes, std::string& error) {
    // The reader is made first so that the bytes are in their final place before libzip is given a
    // pointer to them. Moving a short string afterwards would change the address of its
    // characters.
    std::unique_ptr<ZipReader> reader(new ZipReader(nullptr, std::move(bytes)));
    zip_error_t reason;
    zip_error_init(&reason);
    zip_source_t* source =
        zip_source_buffer_create(reader->bytes_.data(), reader->bytes_.size(), 0, &reason);
    if (source)
        reader->archive_ = zip_open_from_source(source, ZIP_RDONLY, &reason);
    if (!reader->archive_) {
        // An open that succeeds takes the source over, so it is freed only here; it may be null,
        // which zip_source_free accepts.
        zip_source_free(source);
        error = messageOf(reason);
        return nullptr;
    }
    zip_error_fini(&reason);
    return reader;
}

std::optional<std::string> ZipReader::read(const std::string& name, std::size_t limit) const {
    zip_stat_t stat;
    if (zip_stat(archive_, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > limit)
        return std::nullopt;
    // Opening by the index found above makes sure the entry read is the one whose size passed the
    // limit.
    zip_file_t* file = zip_fopen_index(archive_, stat.index, 0);
    if (!file)
        return std::nullopt;
    std::string bytes(stat.size, '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    // Reading past the stated end checks the size and the checksum.
    char beyond = 0;
    const bool whole = read >= 0 && static_cast<zip_uint64_t>(read) == stat.size &&
                       zip_fread(file, &beyond, 1) == 0;
    zip_fclose(file);
    if (!whole)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> zipToBytes(const std::vector<ZipItem>& items, std::string& error) {
    zip_error_t reason;
    zip_error_init(&reason);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &reason);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_TRUNCATE, &reason) : nullptr;
    if (!archive) {
        zip_source_free(source);
        error = messageOf(reason);
        return std::nullopt;
    }
    zip_error_fini(&reason);
    zip_source_keep(source); // its bytes are wanted after the archive closes
    std::optional<std::string> bytes;
    if (fillAndClose(archive, items, error)) {
        bytes = wholeSource(source);
        if (!bytes)
            error = "the archive could not be read back";
    }
    // Gives back the reference taken by zip_source_keep, on success and failure alike; the archive
    // has dropped its own by now.
    zip_source_free(source);
    return bytes;
}

bool zipToFile(const std::vector<ZipItem>& items, const std::string& path, std::string& error) {
    int code = 0;
    // An archive already at `path` is started again as empty, not added to.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = messageOf(reason);
        return false;
    }
    return fillAndClose(archive, items, error);
}
