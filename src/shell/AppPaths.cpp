/*
 * Builds the path from environment variables alone, passing over a value that is empty or
 * relative; nothing is created on disk.
 */
#include "shell/AppPaths.h"

#include <cstdlib>

std::string userKitFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return std::string(data) + "/tarvex/fieldkits";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.local/share/tarvex/fieldkits";
    return {};
}
