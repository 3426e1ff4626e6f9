#include "kits/KitScan.h"

#include "kits/FieldKit.h"
#include "platform/Platform.h"

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Paths the scan builds fit the program's 760-character path buffers.
constexpr std::size_t longestPath = 759;

using FolderIdentity = std::pair<dev_t, ino_t>;

bool scanFolder(FieldKit& kit, const std::string& folder, std::set<FolderIdentity>& visited) {
    struct stat status {};
    // A folder met again (a link back up the tree) is not walked twice.
    if (stat(folder.c_str(), &status) == 0 &&
        !visited.insert({status.st_dev, status.st_ino}).second)
        return true;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    if (error) {
        showErrorBox("No Files Found In FieldKit Folder?");
        return true;
    }
    for (const fs::directory_iterator end; entry != end;) {
        const std::string name = entry->path().filename().string();
        const std::string path = folder + "/" + name;
        if (path.size() > longestPath) {
            showErrorBox("Path Too Long: " + path.substr(0, 80) + "...");
        } else if (entry->is_directory(error)) {
            if (chdir(path.c_str()) == 0)
                scanFolder(kit, path, visited);
            else
                showErrorBox("Failed To Search Directory: " + path);
        } else {
            if (name.find(".tvk") != std::string::npos)
                kit.load(path);
            (void)chdir(folder.c_str());
        }
        entry.increment(error);
        if (error) {
            showErrorBox("Could Not Find Next File");
            return false;
        }
    }
    return true;
}

} // namespace

bool scanKitFolder(FieldKit& kit, const std::string& folder) {
    std::set<FolderIdentity> visited;
    return scanFolder(kit, folder, visited);
}
