/*
 * Defines the shared folders and the log; homeDir comes before logFile so that it is constructed
 * before its address is handed over.
 */
#include "shell/ShellState.h"

#include <unistd.h>

std::string homeDir;
std::string fieldKitDir;

LogFile logFile("Tarvex.log", true, true, true, "Tarvex", false, false, &homeDir);

void resetShellState() {
    homeDir.clear();
    fieldKitDir.clear();
}

void enterHomeDir() {
    if (!homeDir.empty())
        (void)chdir(homeDir.c_str());
}
