#pragma once

#include "platform/Message.h"

std::intptr_t mainWindowProc(const Message& message);

// Lays the two panes out for a main-window client area of width by height.
void layoutPanes(int clientWidth, int clientHeight);
