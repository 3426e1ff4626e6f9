/*
 * Makes a folder with mkdtemp, which fills in the pattern's X's in place, and sets `path_` only on
 * success, so otherwise the destructor removes nothing.
 */
#include "package/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "tarvex-package-XXXXXX").string();
    if (!error && mkdtemp(pattern.data()))
        path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty())
        fs::remove_all(path_, ignored);
}
