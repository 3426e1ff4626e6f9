// The lanes file reader on any bytes: what it accepts is finite, numbered from
// 1, and writes back to the same lanes; the players it keeps within their
// limits, and written back the same.
#include "document/LaneFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto lanes = decodeLanes(bytes, error);
    if (!lanes) {
        if (error.empty())
            std::abort();
        return 0;
    }
    LaneId expected = 1;
    for (const Lane& lane : *lanes) {
        if (lane.id != expected++)
            std::abort();
        for (float v : {lane.from.x, lane.from.z, lane.to.x, lane.to.z})
            if (!std::isfinite(v))
                std::abort();
    }
    const auto again = decodeLanes(encodeLanes(*lanes), error);
    if (!again || *again != *lanes)
        std::abort();

    constexpr std::size_t bunkers = 8;
    const auto companion = decodeCompanion(bytes, FieldDimensions{}, error, bunkers);
    if (!companion)
        return 0;
    for (const Player& player : companion->players)
        if (!(player.speedMetersPerSecond >= playLimits::slowestRun &&
              player.speedMetersPerSecond <= playLimits::fastestRun) ||
            player.waypoints.size() > playLimits::mostWaypoints ||
            (player.cover && (*player.cover < 1 || *player.cover > bunkers)))
            std::abort();
    const auto players = decodeCompanion(encodeCompanion(*companion, FieldDimensions{}),
                                         FieldDimensions{}, error, bunkers);
    if (!players || players->players != companion->players)
        std::abort();
    return 0;
}
