#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct zip zip_t;

// An archive opened for reading, from a file or from bytes it keeps.
class ZipReader {
public:
    // Nothing, with the reason in `error`, for what is no zip archive.
    static std::unique_ptr<ZipReader> openFile(const std::string& path, std::string& error);
    static std::unique_ptr<ZipReader> openBytes(std::string bytes, std::string& error);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    zip_t* archive() const { return archive_; }
    // The named entry's bytes; nothing when it is absent, larger than `limit` or
    // damaged (its stated size or checksum wrong).
    std::optional<std::string> read(const std::string& name, std::size_t limit) const;

private:
    ZipReader(zip_t* archive, std::string bytes);
    zip_t* archive_;
    std::string bytes_; // what an archive opened from bytes reads
};

struct ZipItem {
    std::string name;
    std::string bytes;
    bool compressed = true; // false: stored as it is (an archive inside an archive)
    // In place of `bytes`: an entry of another archive (open until this one is
    // written), copied as it is compressed there rather than inflated and deflated again.
    zip_t* from = nullptr;
    std::uint64_t fromIndex = 0;
};

// A zip archive of these entries.
std::optional<std::string> zipToBytes(const std::vector<ZipItem>& items, std::string& error);
// Writes one to `path`; libzip writes a temporary file beside it and renames it
// over `path` only once it is complete.
bool zipToFile(const std::vector<ZipItem>& items, const std::string& path, std::string& error);
