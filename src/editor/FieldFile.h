#pragma once

#include "view/FieldDimensions.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

// One bunker as a value: what a layout file stores of it.
struct BunkerRecord {
    std::string meshName;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
};

namespace fieldFormat {
constexpr std::size_t headerSize = 33; // version 2; versions 0 and 1: 29
constexpr std::size_t recordSize = 284;
constexpr std::size_t meshNameSize = 256;
constexpr std::size_t maxBunkers = 65535;
constexpr std::uint32_t maxDimension = 1000; // no field is this large
} // namespace fieldFormat

// The bytes of a version 2 layout file, or empty with `error` set when the
// format cannot hold the layout (a mesh name of 256 bytes or more, too many bunkers).
std::string encodeField(const FieldDimensions& dimensions, const std::vector<BunkerRecord>& bunkers,
                        std::string& error);

enum class FieldReadStatus { Ok, BadHeader, UnsupportedVersion, InvalidDimensions };

struct FieldRecordRead {
    BunkerRecord bunker;
    bool complete = true; // false: the file ended inside the record
};

struct FieldRead {
    FieldReadStatus status = FieldReadStatus::BadHeader;
    std::uint8_t version = 0;
    FieldDimensions dimensions; // valid when status is Ok
    std::vector<FieldRecordRead> records;
};

// Reads a layout from its bytes. `current` supplies the unit a version 0 file
// keeps. Never reads past the bytes it is given.
FieldRead decodeField(const std::string& bytes, const FieldDimensions& current);

// The reader's message for a refused file.
const char* fieldReadMessage(FieldReadStatus status);
