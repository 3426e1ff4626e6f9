#pragma once

#include <string>

// Replaces the file with these bytes only once they are all on disk: the
// bytes go to a new file beside it, which is then renamed over it. On failure
// the old file is as it was and `error` says why.
bool replaceFileContents(const std::string& path, const std::string& bytes, std::string& error);

// At most `limit` bytes of the file; false when it cannot be opened.
bool readFileBytes(const std::string& path, std::size_t limit, std::string& bytes);
