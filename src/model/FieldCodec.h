#pragma once

#include "model/Layout.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fieldFormat {
constexpr std::size_t headerSize = 33; // version 2; versions 0 and 1: 29
constexpr std::size_t recordSize = 284;
constexpr std::size_t meshNameSize = 256;
constexpr std::size_t maxBunkers = 65535;
constexpr std::uint32_t maxDimension = 1000; // no field is this large
// The largest file that means anything: the header and 65,535 records.
constexpr std::size_t largestFile = headerSize + maxBunkers * recordSize;
} // namespace fieldFormat

// Why the format cannot hold these bunkers (too many, a mesh name of 256 bytes
// or more), or empty.
std::string fieldEncodingProblem(const std::vector<Bunker>& bunkers);

// The bytes of a version 2 layout file, or empty with `error` set when the
// format cannot hold the layout.
std::string encodeField(const FieldDimensions& dimensions, const std::vector<Bunker>& bunkers,
                        std::string& error);

using FieldBytesSink = std::function<bool(const char* bytes, std::size_t size)>;

// The same bytes handed to `sink` in order, at most `pieceSize` bytes (but at
// least a record) after the header at a time, so a large layout is written out
// without holding its whole file; false once the sink refuses a piece. The
// bunkers must have no `fieldEncodingProblem`.
bool encodeFieldInPieces(const FieldDimensions& dimensions, const std::vector<Bunker>& bunkers,
                         const FieldBytesSink& sink, std::size_t pieceSize = 256 * 1024);

enum class FieldReadStatus {
    Ok,
    BadHeader,
    UnsupportedVersion,
    InvalidDimensions,
    PositionOutOfRange
};

struct FieldRecordRead {
    Bunker bunker;        // its id is 0: the file stores none
    bool complete = true; // false: the file ended inside the record
};

struct FieldRead {
    FieldReadStatus status = FieldReadStatus::BadHeader;
    std::uint8_t version = 0;
    FieldDimensions dimensions; // valid when status is Ok
    std::vector<FieldRecordRead> records;
};

// Reads a layout from its bytes. `current` supplies the unit a version 0 file
// keeps. Never reads past the bytes it is given. Points come out in the scene
// (a feet file's are converted from where files keep them; `encodeField` converts back).
FieldRead decodeField(const std::string& bytes, const FieldDimensions& current);

// The name a layout is saved under: ".field" is added unless the path holds it
// already (anywhere, as it always did).
std::string withFieldExtension(const std::string& path);

// The reader's message for a refused file.
const char* fieldReadMessage(FieldReadStatus status);
