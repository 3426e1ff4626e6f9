#pragma once

#include "platform/Message.h"

#include <cstdint>

// Client position of the last mouse move handled, and the tick of the last
// left drag step.
extern std::uint16_t lastMouseX;
extern std::uint16_t lastMouseY;
extern std::uint32_t lastDragTick;

std::intptr_t editWindowProc(const Message& message);

// The left button went up: the drag ends, and the tool that took the press
// finishes it (a rubber band selects what it touches).
void leftButtonReleased();
