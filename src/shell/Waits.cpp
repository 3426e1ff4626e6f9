/*
 * Reads the pause lengths from the environment and waits them out against the platform's tick
 * counter.
 */
#include "shell/Waits.h"

#include "platform/Platform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

DeliberateWaits deliberateWaitsFromEnvironment() {
    const char* text = std::getenv("TARVEX_WAITS");
    unsigned splash = 0, field = 0, screenshot = 0;
    char extra = 0;
    // The final %c catches leftover text: "1,2,3" converts three items and is taken, "1,2,3x"
    // converts four and is refused.
    if (text && std::sscanf(text, "%u,%u,%u%c", &splash, &field, &screenshot, &extra) == 3)
        return {splash, field, screenshot};
    return {};
}

void waitMilliseconds(std::uint32_t ms) {
    const std::uint32_t start = platform().tickMs();
    for (;;) {
        // Unsigned subtraction holds when the counter wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
        const std::uint32_t elapsed = platform().tickMs() - start;
        if (elapsed >= ms)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms - elapsed));
    }
}
