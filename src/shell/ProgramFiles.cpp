/*
 * Tells an installed program from a portable one by where the engine configuration stands.
 */
#include "shell/ProgramFiles.h"

#include "shell/HomeDir.h"

#include <filesystem>

namespace {

constexpr const char* engineConfiguration = "plugins.cfg";
constexpr const char* installedShare = "/share/tarvex";

bool holdsEngineConfiguration(const std::string& folder) {
    // With the error code passed, a failed lookup counts as no configuration instead of throwing.
    std::error_code unreadable;
    return std::filesystem::is_regular_file(folder + "/" + engineConfiguration, unreadable);
}

} // namespace

ProgramFiles programFilesBeside(const std::string& programFolder) {
    const std::string prefix = parentDirectory(programFolder);
    const std::string share = prefix + installedShare;
    // "/usr/bin" has the prefix "/usr" and so the share "/usr/share/tarvex". A configuration
    // beside the program wins over one there.
    if (!holdsEngineConfiguration(programFolder) && holdsEngineConfiguration(share))
        return {share, share + "/fieldkits", true};
    return {programFolder, prefix + "/fieldkits", false};
}
