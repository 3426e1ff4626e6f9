// The package reader on any bytes: it refuses with a reason or extracts, and
// never writes outside the folder it is given.
#include "package/LayoutPackage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Scratch {
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "tarvex-fuzz-pkg-XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    ~Scratch() { fs::remove_all(root); }
    fs::path root;
};

std::size_t entriesBelow(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const fs::path input = scratch.root / "input.tvp";
    const fs::path into = scratch.root / "out" / "package";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const LayoutPackageRead read = readLayoutPackage(input.string(), into.string());
    if (!read.read && read.error.empty())
        std::abort();
    if (!read.read && fs::exists(into) && entriesBelow(into) != 0)
        std::abort(); // a refused package leaves nothing behind
    // Only the input and the destination exist beside each other.
    for (const auto& entry : fs::directory_iterator(scratch.root))
        if (entry.path() != input && entry.path() != scratch.root / "out")
            std::abort();
    fs::remove_all(scratch.root / "out");
    return 0;
}
