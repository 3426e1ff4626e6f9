#include "shell/ShellState.h"

#include <unistd.h>

std::string homeDir;
std::string fieldKitDir;
bool quitRequested = false;
std::int32_t currentTool = tool::MoveView;

bool clickArmed = true;
bool rightClickArmed = true;
std::uint8_t dragState = 0;

LogFile logFile("Tarvex.log", true, true, true, "Tarvex", false, false, &homeDir);

void resetShellState() {
    homeDir.clear();
    fieldKitDir.clear();
    quitRequested = false;
    currentTool = tool::MoveView;
    clickArmed = true;
    rightClickArmed = true;
    dragState = 0;
}

void enterHomeDir() {
    if (!homeDir.empty())
        (void)chdir(homeDir.c_str());
}
