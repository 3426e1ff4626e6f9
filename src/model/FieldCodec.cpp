#include "model/FieldCodec.h"

#include "model/FieldSpace.h"
#include "model/StoredUnits.h"

#include <algorithm>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

const char magic[8] = {'K', 'N', 'Q', 'F', 'I', 'E', 'L', 'D'};

// Fills a piece of the file's bytes.
class Writer {
public:
    explicit Writer(char* at) : at(at) {}
    template <class T> void put(T value) {
        std::memcpy(at, &value, sizeof(T)); // the format is little-endian, as is this machine
        at += sizeof(T);
    }
    // A name shorter than its field is padded with NUL bytes.
    void putPadded(const char* text, std::size_t length, std::size_t size) {
        std::memcpy(at, text, length);
        std::memset(at + length, 0, size - length);
        at += size;
    }

private:
    char* at;
};

// Reads a value at `at` if the bytes hold it all; leaves `value` as it was otherwise.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes(bytes) {}
    template <class T> bool read(T& value) {
        if (at + sizeof(T) > bytes.size()) {
            at = bytes.size();
            return false;
        }
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
    std::size_t readInto(char* buffer, std::size_t size) {
        const std::size_t taken = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, taken);
        at += taken;
        return taken;
    }

private:
    const std::string& bytes;
    std::size_t at = 0;
};

bool validDimensions(const FieldDimensions& d) {
    for (std::uint32_t value : {d.fieldWidth, d.fieldLength, d.gridWidth, d.gridLength})
        if (value == 0 || value > fieldFormat::maxDimension)
            return false;
    return d.unitScale > 0 && std::isfinite(d.unitScale);
}

} // namespace

std::string fieldEncodingProblem(const std::vector<Bunker>& bunkers) {
    if (bunkers.size() > fieldFormat::maxBunkers)
        return "Cannot Save Field, It Holds More Than 65535 Bunkers";
    for (const Bunker& bunker : bunkers)
        if (bunker.mesh.size() >= fieldFormat::meshNameSize)
            return "Cannot Save Field, A Model Name Is Longer Than 255 Characters: " +
                   bunker.mesh.substr(0, 64) + "...";
    return {};
}

bool encodeFieldInPieces(const FieldDimensions& dimensions, const std::vector<Bunker>& bunkers,
                         const FieldBytesSink& sink, std::size_t pieceSize) {
    // Whole records after the header: a piece small enough to stay in the cache
    // while it is written out.
    const std::size_t records =
        std::max<std::size_t>(1, pieceSize / fieldFormat::recordSize) * fieldFormat::recordSize;
    std::vector<char> piece(fieldFormat::headerSize + records);
    Writer to(piece.data());
    to.putPadded(magic, sizeof magic, sizeof magic + 2); // two NUL bytes before the version
    to.put(std::uint8_t{2});
    to.put(static_cast<std::uint16_t>(bunkers.size()));
    for (std::uint32_t value : {dimensions.fieldWidth, dimensions.fieldLength, dimensions.gridWidth,
                                dimensions.gridLength})
        to.put(value);
    const FieldUnit* unit = fieldUnitOf(dimensions.unitScale);
    to.put(unit ? unit->storedScale : dimensions.unitScale);
    const StoredConvention convention = storedConventionOf(unit);
    std::size_t used = fieldFormat::headerSize;
    for (const Bunker& bunker : bunkers) {
        if (used + fieldFormat::recordSize > piece.size()) {
            if (!sink(piece.data(), used))
                return false;
            used = 0;
            to = Writer(piece.data());
        }
        to.putPadded(bunker.mesh.data(), bunker.mesh.size(), fieldFormat::meshNameSize);
        const Vec3 position = storedFromScene(bunker.position, convention);
        for (float value : {position.x, position.y, position.z, bunker.orientation.w,
                            bunker.orientation.x, bunker.orientation.y, bunker.orientation.z})
            to.put(value);
        used += fieldFormat::recordSize;
    }
    return sink(piece.data(), used);
}

std::string encodeField(const FieldDimensions& dimensions, const std::vector<Bunker>& bunkers,
                        std::string& error) {
    error = fieldEncodingProblem(bunkers);
    if (!error.empty())
        return {};
    std::string out;
    out.reserve(fieldFormat::headerSize + bunkers.size() * fieldFormat::recordSize);
    encodeFieldInPieces(dimensions, bunkers, [&out](const char* bytes, std::size_t size) {
        out.append(bytes, size);
        return true;
    });
    return out;
}

FieldRead decodeField(const std::string& bytes, const FieldDimensions& current) {
    FieldRead result;
    Reader in(bytes);
    char header[10] = {};
    // A header cut short is no header: nothing of the file is taken.
    bool whole = in.readInto(header, sizeof header) == sizeof header;
    if (std::memcmp(header, magic, sizeof magic) != 0 || header[8] != 0)
        return result;
    whole = in.read(result.version) && whole;
    if (result.version > 2) {
        result.status = FieldReadStatus::UnsupportedVersion;
        return result;
    }
    std::uint16_t count = 0;
    whole = in.read(count) && whole;
    // Read into a copy: a refused file leaves the current dimensions alone.
    FieldDimensions read = current;
    for (std::uint32_t* value :
         {&read.fieldWidth, &read.fieldLength, &read.gridWidth, &read.gridLength})
        whole = in.read(*value) && whole;
    // Version 0 keeps the current unit, stored as files store it.
    read.gridStep = 0;
    float storedScale = read.unitScale;
    if (const FieldUnit* unit = fieldUnitOf(read.unitScale))
        storedScale = unit->storedScale;
    if (result.version == 1)
        storedScale = 20.0f;
    else if (result.version == 2)
        whole = in.read(storedScale) && whole;
    if (!whole)
        return result;
    // A unit's scale in the program marks it too (no version wrote feet so, but a
    // file may): its points are where files keep them, like any other feet file's.
    const FieldUnit* unit = fieldUnitStoredAs(storedScale);
    if (!unit)
        unit = fieldUnitOf(storedScale);
    read.unitScale = unit ? unit->scale : storedScale;
    const StoredConvention convention = storedConventionOf(unit);
    if (!validDimensions(read)) {
        result.status = FieldReadStatus::InvalidDimensions;
        return result;
    }
    result.status = FieldReadStatus::Ok;
    result.dimensions = read;
    result.records.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        FieldRecordRead record;
        char name[fieldFormat::meshNameSize] = {};
        const std::size_t nameBytes = in.readInto(name, sizeof name);
        // A name without its NUL byte is taken as all 256 bytes.
        record.bunker.mesh.assign(name, strnlen(name, sizeof name));
        float values[7] = {0, 0, 0, 1, 0, 0, 0};
        for (float& value : values)
            record.complete = in.read(value) && record.complete;
        record.complete = record.complete && nameBytes == sizeof name;
        const std::optional<Vec3> position =
            sceneFromStored(Vec3{values[0], values[1], values[2]}, convention);
        // A bunker beyond any field, at no number or turned by no number cannot
        // be shown: the file is refused rather than the engine stopped.
        const bool turnable =
            std::all_of(values + 3, values + 7, [](float value) { return std::isfinite(value); });
        if (!position || !withinReach(position->x, position->y, position->z) || !turnable) {
            result.status = FieldReadStatus::PositionOutOfRange;
            result.records.clear();
            return result;
        }
        record.bunker.position = *position;
        record.bunker.orientation = Quat{values[3], values[4], values[5], values[6]};
        result.records.push_back(record);
    }
    return result;
}

std::string withFieldExtension(const std::string& path) {
    return path.find(".field") == std::string::npos ? path + ".field" : path;
}

const char* fieldReadMessage(FieldReadStatus status) {
    switch (status) {
    case FieldReadStatus::BadHeader:
        return "CORRUPT FILE, INCORRECT HEADER";
    case FieldReadStatus::UnsupportedVersion:
        return "This Version Is Not Supported";
    case FieldReadStatus::InvalidDimensions:
        return "CORRUPT FILE, INVALID GRID OR FIELD";
    case FieldReadStatus::PositionOutOfRange:
        return "CORRUPT FILE, A BUNKER'S POSITION IS OUT OF RANGE";
    case FieldReadStatus::Ok:
        break;
    }
    return "";
}
