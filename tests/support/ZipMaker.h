/*
 * Writes a list of named byte strings into a zip file through libzip, replacing whatever the path
 * held, and throws std::runtime_error when a step it checks fails.
 */
#pragma once

#include <zip.h>

#include <stdexcept>
#include <string>
#include <vector>

// Writes a real zip archive, each entry stored, deflated or bzip2-compressed.
struct ZipEntry {
    std::string name;
    std::string bytes;
    zip_int32_t method = ZIP_CM_DEFLATE;
};

inline void writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path);
    for (const ZipEntry& entry : entries) {
        // The last argument of 0 means libzip neither copies nor frees the bytes, so entries must
        // stay unchanged until zip_close has run.
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
        if (index < 0)
            throw std::runtime_error("cannot add " + entry.name);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), entry.method, 0);
    }
    // libzip compresses and writes the queued entries here, so most disk errors show up at this
    // point.
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + path);
}
