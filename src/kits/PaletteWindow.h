#pragma once

#include "platform/Message.h"

std::intptr_t paletteWindowProc(const Message& message);
