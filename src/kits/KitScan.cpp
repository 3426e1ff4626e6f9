#include "kits/KitScan.h"

#include <algorithm>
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

struct Scan {
    std::vector<std::string>& found;
    std::vector<std::string>& messages;
    std::set<FolderIdentity> visited;
};

bool scanFolder(const std::string& folder, Scan& scan) {
    struct stat status {};
    // A folder met again (a link back up the tree) is not walked twice.
    if (stat(folder.c_str(), &status) == 0 &&
        !scan.visited.insert({status.st_dev, status.st_ino}).second)
        return true;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    if (error) {
        scan.messages.push_back("No Files Found In FieldKit Folder?");
        return true;
    }
    // Each folder's entries in name order: kits load the same way on every machine.
    std::vector<std::pair<std::string, bool>> entries; // name, is a folder
    for (const fs::directory_iterator end; entry != end;) {
        entries.emplace_back(entry->path().filename().string(), entry->is_directory(error));
        entry.increment(error);
        if (error) {
            scan.messages.push_back("Could Not Find Next File");
            return false;
        }
    }
    std::sort(entries.begin(), entries.end());
    for (const auto& [name, isFolder] : entries) {
        const std::string path = folder + "/" + name;
        if (path.size() > longestPath) {
            scan.messages.push_back("Path Too Long: " + path.substr(0, 80) + "...");
        } else if (isFolder) {
            if (access(path.c_str(), R_OK | X_OK) == 0)
                scanFolder(path, scan);
            else
                scan.messages.push_back("Failed To Search Directory: " + path);
        } else if (name.find(".tvk") != std::string::npos) {
            scan.found.push_back(path);
        }
    }
    return true;
}

} // namespace

bool scanKitFolder(const std::string& folder, std::vector<std::string>& found,
                   std::vector<std::string>& messages) {
    Scan scan{found, messages, {}};
    return scanFolder(folder, scan);
}
