#pragma once

#include <cstdint>

// The program's deliberate pauses, kept in one place so that tests can shorten
// them (environment variable TARVEX_WAITS="splash,fieldFile,screenshot" in ms).
struct DeliberateWaits {
    std::uint32_t splashMs = 3000;
    std::uint32_t fieldFileMs = 500;
    std::uint32_t screenshotMs = 1000;
};

// Read from TARVEX_WAITS; malformed values leave the defaults.
DeliberateWaits deliberateWaitsFromEnvironment();

// Returns once the tick counter has advanced by at least `ms`. No message is
// handled meanwhile; the thread sleeps instead of spinning.
void waitMilliseconds(std::uint32_t ms);
