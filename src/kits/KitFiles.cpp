/*
 * Moves archive entries into memory and from there to files under tmp/. Reading reports its
 * failures through the messages, while writing fails silently, so callers should work from the
 * returned bytes and not from the file.
 */
#include "kits/KitFiles.h"

#include "shell/AppPaths.h"

#include <cstdio>
#include <new>

namespace {
// An entry larger than any kit needs is treated like memory that could not be had.
constexpr std::size_t largestEntry = 64u << 20;

// A length over the limit (64 MiB) and a failed allocation both fall through to the same message
// and an empty buffer.
std::vector<char> allocate(std::size_t length, std::vector<std::string>& messages) {
    try {
        if (length <= largestEntry)
            return std::vector<char>(length, 0);
    } catch (const std::bad_alloc&) {
    }
    messages.push_back("Failed To Allocate Memory For File");
    return {};
}
} // namespace

std::vector<char> readStreamToBuffer(const Ogre::DataStreamPtr& stream,
                                     std::vector<std::string>& messages) {
    const std::size_t length = stream ? stream->size() : 0;
    if (length == 0) {
        messages.push_back("No File Length");
        return {};
    }
    std::vector<char> buffer = allocate(length, messages);
    // The stream may deliver fewer bytes than its stated size; the buffer shrinks to what was
    // read.
    if (!buffer.empty())
        buffer.resize(stream->read(buffer.data(), length));
    return buffer;
}

void writeBufferToFile(const std::string& path, const std::vector<char>& bytes) {
    if (path.empty())
        return;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::string extractedPath(const std::string& writable, const std::string& entryName) {
    // The length 3 keeps the null character in the set of refused characters; without it the
    // string would end before it.
    const bool outside = entryName.empty() || entryName == "." || entryName == ".." ||
                         entryName.find_first_of(std::string("/\\\0", 3)) != std::string::npos;
    return outside ? std::string() : writable + "/tmp/" + entryName;
}
