// The lanes file reader on any bytes: what it accepts is finite, numbered from
// 1, and writes back to the same lanes.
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
    return 0;
}
