#pragma once

#include "log/LogFile.h"

#include <cstdint>
#include <string>

// Process-wide state that every subsystem reaches directly.

// Tool commands (`ToolMode`): the toolbar's command ids.
namespace tool {
constexpr std::int32_t MoveObj = 40029;
constexpr std::int32_t RotateObj = 40030;
constexpr std::int32_t RotateView = 40031;
constexpr std::int32_t MoveView = 40034;
constexpr std::int32_t SelectObj = 40035;
constexpr std::int32_t CreateObj = 40039;
constexpr std::int32_t CloneObj = 40040;
constexpr std::int32_t TapeMeasure = 40041;
constexpr std::int32_t Lane = 40042;
} // namespace tool

extern std::string homeDir;
extern std::string fieldKitDir;
extern bool quitRequested;
extern std::int32_t currentTool;


// Edit input flags shared by the main loop, the palette and the edit window.
extern bool clickArmed;
extern bool rightClickArmed;
extern std::uint8_t dragState;

extern LogFile logFile;

// Puts every value above back to its start-up state (tests call this).
void resetShellState();

// Makes the home directory the process's current directory.
void enterHomeDir();
