/*
 * Connects the kits a layout records with the kits on the shelf, in both directions. Saving asks
 * which kit provides a model and records it by header text and file name; opening takes those
 * records, looks for the files that are not loaded and adds them. Kits are matched by file name
 * without folder, so a layout still finds its kits on a machine that keeps them elsewhere.
 */
#include "files/LayoutKits.h"

#include "kits/KitScan.h"
#include "kits/KitShelf.h"
#include "shell/AppPaths.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string fileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

bool onShelf(const KitShelf& kits, const std::string& fileName) {
    for (std::size_t k = 0; k < kits.size(); ++k)
        if (fileNameOf(kits.kit(k).path) == fileName)
            return true;
    return false;
}

// Where a kit file of that name is: beside the layout first, then the folders.
std::string findKitFile(const std::string& fileName, const std::vector<std::string>& beside,
                        const std::vector<std::string>& scanned) {
    for (const std::string& candidate : beside)
        if (std::error_code error; fs::is_regular_file(candidate, error))
            return candidate;
    for (const std::string& path : scanned)
        if (fileNameOf(path) == fileName)
            return path;
    return {};
}

} // namespace

// The returned function refers to the shelf and looks it up at each call, so it must not outlive
// the shelf.
KitOfModel kitOnShelf(const KitShelf& kits) {
    return [&kits](const std::string& mesh) -> std::optional<KitReference> {
        const auto found = kits.findModel(mesh);
        if (!found)
            return std::nullopt;
        const FieldKit& kit = kits.kit(found->kit);
        return KitReference{kit.headerText2, fileNameOf(kit.path)};
    };
}

void loadKitsOfLayout(KitShelf& kits, const AppPaths& paths, const std::string& layoutPath,
                      const std::vector<KitReference>& recorded) {
    std::vector<std::string> preferred;
    std::vector<std::string> scanned;
    bool folderScanned = false;
    for (const KitReference& kit : recorded) {
        // Noted before the shelf check, so a kit that is already loaded, or one found nowhere, is
        // still among the preferred files.
        preferred.push_back(kit.file);
        if (onShelf(kits, kit.file))
            continue;
        // The folders are scanned at the first kit that is not on the shelf, and once for all of
        // them. A layout whose kits are all loaded causes no scan.
        if (!folderScanned) {
            for (const std::string& folder : {paths.fieldKits, paths.userKits})
                if (std::error_code error; !folder.empty() && fs::is_directory(folder, error)) {
                    std::vector<std::string> messages;
                    scanKitFolder(folder, scanned, messages);
                    kits.tell(messages);
                }
            folderScanned = true;
        }
        const std::string beside = (fs::path(layoutPath).parent_path() / kit.file).string();
        const std::string found = findKitFile(kit.file, {beside}, scanned);
        if (!found.empty())
            kits.add(found);
    }
    // Comes after the loop, when the kits that could be found have been added.
    kits.preferFiles(preferred);
}
