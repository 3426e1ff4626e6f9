#pragma once

#include "platform/Message.h"

#include <cstdint>

// Client position of the last mouse move handled, and the tick of the last
// left drag step.
extern std::uint16_t lastMouseX;
extern std::uint16_t lastMouseY;
extern std::uint32_t lastDragTick;

std::intptr_t editWindowProc(const Message& message);

// The current tool's press action at the cursor.
void dispatchClick();
// The left button went up: a rubber band selects what it touches.
void leftButtonReleased();
