#pragma once

#include <cstdlib>
#include <string>

// The kit the benchmarks draw on: the staged default kit, or the one that
// TARVEX_BENCH_KIT names (to hold a new kit against an old one).
inline std::string benchKitPath() {
    if (const char* path = std::getenv("TARVEX_BENCH_KIT"); path && *path)
        return path;
    return std::string(TARVEX_STAGE_BIN) + "/../fieldkits/default.tvk";
}
