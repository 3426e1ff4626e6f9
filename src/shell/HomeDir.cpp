/*
 * Finds the program's folder by asking the system which executable is running and by probing for a
 * file of the executable's name. An installed program settles the matter without a probe.
 */
#include "shell/HomeDir.h"

#include "shell/ProgramFiles.h"

#include <climits>
#include <cstdio>
#include <unistd.h>

const char* const executableName = "tarvex";

namespace {

bool holdsExecutable(const std::string& folder) {
    std::FILE* probe = std::fopen((folder + "/" + executableName).c_str(), "rb");
    if (!probe)
        return false;
    std::fclose(probe);
    return true;
}

std::string currentDirectory() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

std::string runningExecutableFolder() {
    char buffer[PATH_MAX];
    // readlink adds no terminating null, so the string is built from the returned length. A
    // failure gives an empty folder, which findHomeDir passes over.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    return parentDirectory(std::string(buffer, static_cast<std::size_t>(length)));
}

bool tryHome(const std::string& candidate) {
    return !candidate.empty() && holdsExecutable(candidate);
}

} // namespace

std::string findHomeDir() {
    const std::string running = runningExecutableFolder();
    // Installed, the program's files are where it was installed, whatever the
    // folder it was started in holds.
    if (!running.empty() && programFilesBeside(running).installed)
        return running;
    for (const std::string& candidate : {currentDirectory(), running})
        if (tryHome(candidate))
            return candidate;
    return {};
}

std::string parentDirectory(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    // "/usr/bin" has its last separator at 4 and gives "/usr"; "C:\tools" has it at 2 and gives
    // "C:". A path of two characters or fewer comes back whole.
    if (separator == std::string::npos || separator < 2)
        return path.substr(0, 2);
    return path.substr(0, separator);
}
