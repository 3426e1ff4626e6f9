#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A layout shared as one file (".tvp", a zip archive): the layout, what it keeps
// beside it, and a kit of exactly the models it uses, so that it opens on a
// machine without the kits it was made with.

namespace packageFormat {
constexpr int version = 1;
// The archive's entries; any other entry is not extracted.
constexpr const char* manifestEntry = "package.json"; // {"version", "layout", "kit"}
constexpr const char* layoutEntry = "layout.field";
constexpr const char* companionEntry = "layout.field.lanes"; // only when the layout keeps one
constexpr const char* kitEntry = "kit.tvk";
// The layout's underlay image, beside the layout with its own extension
// ("underlay.png"); its companion names it so.
constexpr const char* underlayStem = "underlay";
constexpr const char* underlayExtensions[] = {".png", ".jpg", ".jpeg", ".pdf"};
// What a package may hold, before anything of it is extracted.
constexpr std::size_t largestEntry = 64u << 20;
constexpr std::size_t largestTotal = 256u << 20;
constexpr std::size_t mostEntries = 1000;
} // namespace packageFormat

struct LayoutPackageSource {
    std::string layoutName;     // the layout's file name, such as "Finals.field"
    std::string fieldBytes;     // the .field file's bytes
    std::string companionBytes; // the .field.lanes file's bytes; empty when it keeps none
    // Kit archives (.tvk): each model's record comes from the first that has it.
    std::vector<std::string> kitPaths;
    std::string kitName;   // the package's kit, in its info.txt: neither may hold
    std::string kitAuthor; // ':', ',', '<', '>' or a line break
    // The file of the underlay the companion names, carried in the package and
    // named there in the companion; empty: none.
    std::string underlayImage = {};
};

struct LayoutPackageWritten {
    bool written = false;
    std::string error; // why nothing was written
    // Models of the layout that no kit has: the package is written without them and
    // the layout keeps their bunkers.
    std::vector<std::string> missingModels;
    // Entries (thumbnails, materials, textures) that two kits hold with other bytes
    // under one name: the package's kit keeps the first kit's.
    std::vector<std::string> clashingEntries;
    // Why the underlay's image is not in the package (the companion still names
    // it, so the layout opens with the underlay shown missing); empty when it is.
    std::string underlayLeftOut;
};

// Writes the package to `path`, through a temporary file renamed over it once
// complete: on any failure an earlier file stays as it was.
LayoutPackageWritten writeLayoutPackage(const LayoutPackageSource& source, const std::string& path);

struct LayoutPackageRead {
    bool read = false;
    std::string error;         // why the package was refused; nothing was extracted
    std::string layoutPath;    // the extracted layout, named as it was packed
    std::string companionPath; // beside it (its name + ".lanes"); empty when it keeps none
    std::string kitPath;       // empty when the package holds no kit
    std::string underlayPath;  // beside the layout; empty when the package holds none
    // Models the layout names that the package's kit lacks.
    std::vector<std::string> missingModels;
};

// Checks the package and extracts it into `destinationFolder`, which must be
// empty or not yet exist. Nothing is written outside that folder.
LayoutPackageRead readLayoutPackage(const std::string& path, const std::string& destinationFolder);
