#pragma once

#include "platform/Message.h"

std::intptr_t editWindowProc(const Message& message);
