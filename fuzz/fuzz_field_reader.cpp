// The layout file reader on any bytes: it must never read past them, and what
// it accepts must be a layout the editor can build.
#include "model/FieldCodec.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const FieldRead read = decodeField(bytes, FieldDimensions{});
    if (read.status != FieldReadStatus::Ok)
        return 0;
    const FieldDimensions& d = read.dimensions;
    for (std::uint32_t value : {d.fieldWidth, d.fieldLength, d.gridWidth, d.gridLength})
        if (value == 0 || value > fieldFormat::maxDimension)
            std::abort();
    if (!(d.unitScale > 0) || !std::isfinite(d.unitScale))
        std::abort();
    for (const FieldRecordRead& record : read.records)
        if (record.bunker.mesh.size() > fieldFormat::meshNameSize)
            std::abort();
    // What was read writes back (when the names fit the format).
    std::string error;
    std::vector<Bunker> bunkers;
    for (const FieldRecordRead& record : read.records)
        if (record.complete && record.bunker.mesh.size() < fieldFormat::meshNameSize)
            bunkers.push_back(record.bunker);
    const std::string written = encodeField(d, bunkers, error);
    if (written.size() != 33 + 284 * bunkers.size())
        std::abort();
    // And reads again as the same scene points: feet are converted both ways.
    const FieldRead again = decodeField(written, FieldDimensions{});
    if (again.status != FieldReadStatus::Ok || again.records.size() != bunkers.size())
        std::abort();
    const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (std::size_t i = 0; i < bunkers.size(); ++i) {
        const Vec3& before = bunkers[i].position;
        const Vec3& after = again.records[i].bunker.position;
        if (!same(before.x, after.x) || !same(before.y, after.y) || !same(before.z, after.z))
            std::abort();
    }
    return 0;
}
