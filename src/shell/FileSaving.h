#pragma once

#include <functional>
#include <string>
#include <vector>

// Replaces the file with these bytes only once they are all on disk: the
// bytes go to a new file beside it, which is then renamed over it. On failure
// the old file is as it was and `error` says why.
bool replaceFileContents(const std::string& path, const std::string& bytes, std::string& error);

using ByteSink = std::function<bool(const char* bytes, std::size_t size)>;
using ByteProducer = std::function<bool(const ByteSink& sink)>;

// The same, the bytes handed by `produce` piece by piece to the sink it is
// given: a large file is written without being held whole. A sink that cannot
// write returns false; `produce` then returns false too, and nothing is replaced.
bool replaceFileFrom(const std::string& path, const ByteProducer& produce, std::string& error);

struct FileContents {
    std::string path;
    std::string bytes;
};

// Writes every file or none: each is written beside its place first, and only
// once all are on disk are they renamed into their places, the files they
// replace kept aside until the last is in. On failure the folders hold what
// they held and `error` names the file (by its name) and why.
bool replaceFilesTogether(const std::vector<FileContents>& files, std::string& error);

// At most `limit` bytes of the file; false when it cannot be opened.
bool readFileBytes(const std::string& path, std::size_t limit, std::string& bytes);
