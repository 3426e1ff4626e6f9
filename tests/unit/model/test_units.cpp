#include "document/LaneFile.h"
#include "model/FieldCodec.h"
#include "model/FieldCoordinates.h"
#include "model/Units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Where two files' bytes first differ (their length when one is the other's start).
std::size_t firstDifference(const std::string& a, const std::string& b) {
    const auto [at, ignored] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(at - a.begin());
}

const FieldUnit& unitNamed(const char* name) {
    for (const FieldUnit* unit = fieldUnitsBegin(); unit != fieldUnitsEnd(); ++unit)
        if (std::strcmp(unit->name, name) == 0)
            return *unit;
    throw std::invalid_argument(name);
}

FieldDimensions fieldIn(const char* unit) {
    FieldDimensions d{120, 150, 120, 150, unitNamed(unit).scale};
    return d;
}

// A version 2 file as the program has always written it, byte by byte.
std::string fieldFileBytes(float storedScale, const std::vector<Vec3>& positions) {
    std::string bytes = "KNQFIELD";
    bytes += std::string("\0\0\2", 3);
    auto put = [&bytes](const void* value, std::size_t size) {
        bytes.append(static_cast<const char*>(value), size);
    };
    const std::uint16_t count = static_cast<std::uint16_t>(positions.size());
    put(&count, 2);
    for (std::uint32_t value : {120u, 150u, 120u, 150u})
        put(&value, 4);
    put(&storedScale, 4);
    for (const Vec3& position : positions) {
        std::string name = "Brick.mesh";
        name.resize(256, '\0');
        bytes += name;
        for (float value : {position.x, position.y, position.z, 1.0f, 0.0f, 0.0f, 0.0f})
            put(&value, 4);
    }
    return bytes;
}

TEST(Units, LengthsConvertBetweenUnitsAsTheirDefinitionsSay) {
    // A yard is 3 feet and 0.9144 m.
    const struct {
        const char *from, *to;
        double value, expected;
    } cases[] = {{"Feet", "Yards", 20, 20.0 / 3}, {"Yards", "Feet", 50, 150},
                 {"Yards", "Meters", 100, 91.44}, {"Meters", "Feet", 1.2, 3.937},
                 {"Feet", "Meters", 150, 45.72},  {"Meters", "Yards", 9.144, 10},
                 {"Feet", "Feet", 7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        EXPECT_NEAR(convertLength(c.value, unitNamed(c.from), unitNamed(c.to)), c.expected, 1e-3);
    }
    // In the scene too: 150 ft of field are 50 yd of field.
    EXPECT_NEAR(150 * sceneLengthOfUnit(fieldIn("Feet")), 50 * sceneLengthOfUnit(fieldIn("Yards")),
                1e-4);
}

TEST(Units, GridStepsDefaultByUnitAndFollowTheLayoutsChoice) {
    EXPECT_EQ(gridStepOf(fieldIn("Feet")), 10u);
    EXPECT_EQ(gridStepOf(fieldIn("Yards")), 5u);
    EXPECT_EQ(gridStepOf(fieldIn("Meters")), 5u);
    FieldDimensions chosen = fieldIn("Feet");
    chosen.gridStep = 5;
    EXPECT_EQ(gridStepOf(chosen), 5u);
}

TEST(StoredFeet, AnOldFeetFileOpensAtTheFeetItMeantAndIsWrittenBackByteForByte) {
    // The program used to place a foot 1.8 scene lengths from the next.
    const double oldFoot = 6.0 * 0.3;
    const struct {
        double along, across;
    } meant[] = {{20, 0}, {-20, 10}, {0, 0}, {75, -60}, {-74.5, 59.5}, {3.3, -7.7}};
    std::vector<Vec3> positions;
    for (const auto& point : meant)
        positions.push_back({static_cast<float>(1250 + point.along * oldFoot), 0.5f,
                             static_cast<float>(1250 + point.across * oldFoot)});
    const std::string bytes = fieldFileBytes(6.0f, positions);
    const FieldRead read = decodeField(bytes, FieldDimensions{});
    ASSERT_EQ(read.status, FieldReadStatus::Ok);
    EXPECT_EQ(fieldUnitOf(read.dimensions.unitScale), &unitNamed("Feet"));
    ASSERT_EQ(read.records.size(), std::size(meant));
    std::vector<Bunker> bunkers;
    for (std::size_t i = 0; i < read.records.size(); ++i) {
        const FieldPoint point = fieldPointOf(read.records[i].bunker.position, read.dimensions);
        EXPECT_NEAR(point.along, meant[i].along, 1e-3) << i;
        EXPECT_NEAR(point.across, meant[i].across, 1e-3) << i;
        EXPECT_EQ(read.records[i].bunker.position.y, 0.5f);
        bunkers.push_back(read.records[i].bunker);
    }
    std::string error;
    EXPECT_EQ(firstDifference(encodeField(read.dimensions, bunkers, error), bytes), bytes.size());
}

// The stored x or z of a record in a file's bytes.
float storedCoordinate(const std::string& bytes, std::size_t record, bool z) {
    float value;
    std::memcpy(&value,
                bytes.data() + fieldFormat::headerSize + record * fieldFormat::recordSize +
                    fieldFormat::meshNameSize + (z ? 8 : 0),
                sizeof value);
    return value;
}

TEST(StoredFeet, EveryStoredPointComesBackAsItWas) {
    // A sweep of the whole range a 1,000 ft field and its surroundings use, across
    // the float's changes of step at 512, 1024 and 2048 where rounding twice could slip.
    std::vector<Vec3> positions;
    for (float x = 100; x < 2400; x += 0.731f)
        positions.push_back({x, 0, std::nextafter(2498 - x * 0.5f, 0.0f)});
    for (float edge : {1024.0f, 2048.0f, 2047.999f, 1968.2f, 512.0f, 1250.0f})
        for (float x = std::nextafter(edge, 0.0f), n = 0; n < 40; x = std::nextafter(x, 4e3f), ++n)
            positions.push_back({x, 0, x});
    const std::string bytes = fieldFileBytes(6.0f, positions);
    const FieldRead read = decodeField(bytes, FieldDimensions{});
    ASSERT_EQ(read.status, FieldReadStatus::Ok);
    std::vector<Bunker> bunkers;
    for (const FieldRecordRead& record : read.records)
        bunkers.push_back(record.bunker);
    std::string error;
    const std::string written = encodeField(read.dimensions, bunkers, error);
    ASSERT_EQ(written.size(), bytes.size());
    // Every point within 399 ft of the centre (fields up to 798 ft long) keeps its
    // bits. Further out towards +x or +z a scene float is coarser than the stored
    // one, so two stored points can share a scene point: one float step at most.
    for (std::size_t i = 0; i < positions.size(); ++i)
        for (bool z : {false, true}) {
            const float before = storedCoordinate(bytes, i, z);
            const float after = storedCoordinate(written, i, z);
            if (before - 1250 < 718)
                ASSERT_EQ(after, before) << i << (z ? " z" : " x");
            else
                ASSERT_LE(std::abs(after - before), 2 * (std::nextafter(before, 4e3f) - before))
                    << i;
        }
}

TEST(StoredFeet, AFileMarkingFeetWithTheProgramsOwnScaleIsReadAsAnyFeetFile) {
    // Found by fuzzing: a point far off the field read back elsewhere once written.
    for (float mark : {6.0f, 20.0f / 3}) {
        const FieldRead read =
            decodeField(fieldFileBytes(mark, {{0, 0, 0}, {1286, 0, 1250}}), FieldDimensions{});
        ASSERT_EQ(read.status, FieldReadStatus::Ok);
        EXPECT_EQ(fieldUnitOf(read.dimensions.unitScale), &unitNamed("Feet"));
        EXPECT_NEAR(fieldPointOf(read.records[1].bunker.position, read.dimensions).along, 20, 1e-3);
        std::vector<Bunker> bunkers = {read.records[0].bunker, read.records[1].bunker};
        std::string error;
        const FieldRead again = decodeField(encodeField(read.dimensions, bunkers, error), {});
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(again.records[i].bunker.position, bunkers[i].position) << mark << " " << i;
    }
}

TEST(StoredFeet, YardAndMeterFilesKeepTheirBytesAndPoints) {
    const std::vector<Vec3> positions = {{1300.25f, 0, 1199.5f}, {1250, 2, 1250}, {-9e6f, 0, 7}};
    for (const char* unit : {"Yards", "Meters"}) {
        SCOPED_TRACE(unit);
        const std::string bytes = fieldFileBytes(unitNamed(unit).storedScale, positions);
        const FieldRead read = decodeField(bytes, FieldDimensions{});
        ASSERT_EQ(read.status, FieldReadStatus::Ok);
        EXPECT_EQ(read.dimensions.unitScale, unitNamed(unit).scale);
        std::vector<Bunker> bunkers;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            EXPECT_EQ(read.records[i].bunker.position, positions[i]);
            bunkers.push_back(read.records[i].bunker);
        }
        std::string error;
        EXPECT_EQ(firstDifference(encodeField(read.dimensions, bunkers, error), bytes),
                  bytes.size());
    }
}

// Every byte of a small yards layout, from the format's definition: names of
// every length padded with NUL bytes (a short name after a long one too), the
// seven floats of each record, the header's dimensions in their order.
TEST(FieldBytes, ASmallLayoutIsWrittenByteForByte) {
    const std::string longest(255, 'n');
    const std::vector<Bunker> bunkers = {
        {1, "Brick.mesh", {1300.25f, 0.5f, 1199.5f}, {0.7071068f, 0, 0.7071068f, 0}},
        {2, longest, {-3, 2, 7}, {0, 1, 0, 0}},
        {7, "C", {1250, 0, 1250}, {1, 0, 0, 0}, "home can"},
    };
    std::string expected("KNQFIELD\0\0\2\3\0", 13);
    const auto little = [&expected](const void* value) {
        expected.append(static_cast<const char*>(value), 4);
    };
    for (std::uint32_t value : {20u, 40u, 18u, 36u})
        little(&value);
    const float yardsStored = 20.0f;
    little(&yardsStored);
    for (const Bunker& bunker : bunkers) {
        expected += bunker.mesh + std::string(256 - bunker.mesh.size(), '\0');
        for (float value :
             {bunker.position.x, bunker.position.y, bunker.position.z, bunker.orientation.w,
              bunker.orientation.x, bunker.orientation.y, bunker.orientation.z})
            little(&value);
    }
    ASSERT_EQ(expected.size(), 33u + 3 * 284);
    std::string error;
    const std::string written =
        encodeField({20, 40, 18, 36, unitNamed("Yards").scale}, bunkers, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(firstDifference(written, expected), expected.size());
    EXPECT_EQ(written.size(), expected.size());

    // In pieces of one record, two, or all: the same bytes, a long name's
    // bytes never left in the padding of the next.
    for (std::size_t pieceSize : {std::size_t{1}, std::size_t{2 * 284}, std::size_t{1} << 20}) {
        SCOPED_TRACE(pieceSize);
        std::string joined;
        std::size_t pieces = 0;
        EXPECT_TRUE(encodeFieldInPieces(
            {20, 40, 18, 36, unitNamed("Yards").scale}, bunkers,
            [&](const char* bytes, std::size_t size) {
                EXPECT_LE(size, 33 + std::max(pieceSize, std::size_t{284}));
                joined.append(bytes, size);
                ++pieces;
                return true;
            },
            pieceSize));
        EXPECT_EQ(firstDifference(joined, expected), expected.size());
        EXPECT_EQ(joined.size(), expected.size());
        EXPECT_EQ(pieces, pieceSize == 1 ? 3u : pieceSize == 2 * 284 ? 2u : 1u);
    }
    // A sink that refuses the first piece is not handed another.
    int handed = 0;
    EXPECT_FALSE(encodeFieldInPieces(
        {20, 40, 18, 36, unitNamed("Yards").scale}, bunkers,
        [&](const char*, std::size_t) { return ++handed, false; }, 284));
    EXPECT_EQ(handed, 1);
}

TEST(StoredFeet, ABunkerBeyondAnyFieldOrAtNoNumberRefusesTheFile) {
    const float nan = std::nanf(""), inf = INFINITY;
    const struct {
        const char* name;
        float unit;
        Vec3 position;
        bool refused;
    } cases[] = {
        {"feet far out", 6.0f, {3e38f, 0, 1250}, true},
        {"yards far out", 20.0f, {1250, 0, -2e7f}, true},
        {"no number", 20.0f, {nan, 0, 1250}, true},
        {"infinite", 6.0f, {1250, 0, inf}, true},
        {"high in the air", 20.0f, {1250, 1e8f, 1250}, true},
        {"far, but within reach", 6.0f, {1250 + 8e6f, 0, 1250 - 8e6f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldRead read =
            decodeField(fieldFileBytes(c.unit, {{1286, 0, 1250}, c.position}), FieldDimensions{});
        EXPECT_EQ(read.status == FieldReadStatus::PositionOutOfRange, c.refused);
        EXPECT_EQ(read.records.empty(), c.refused);
    }
    // A turn that is no number is refused too.
    std::string bytes = fieldFileBytes(20.0f, {{1250, 0, 1250}});
    std::memcpy(&bytes[fieldFormat::headerSize + fieldFormat::meshNameSize + 12], &nan, 4);
    EXPECT_EQ(decodeField(bytes, FieldDimensions{}).status, FieldReadStatus::PositionOutOfRange);
}

TEST(StoredFeet, APointThatWouldOverflowRefusesTheFile) {
    const FieldRead read =
        decodeField(fieldFileBytes(6.0f, {{1250, 0, 1250}, {3.3e38f, 0, 1250}}), FieldDimensions{});
    EXPECT_EQ(read.status, FieldReadStatus::PositionOutOfRange);
    EXPECT_TRUE(read.records.empty());
    EXPECT_STREQ(fieldReadMessage(read.status),
                 "CORRUPT FILE, A BUNKER'S POSITION IS OUT OF RANGE");
}

TEST(StoredFeet, LanesOfAFeetLayoutKeepTheirFeetAndTheGridStepTravelsWithThem) {
    // A lane written before a foot was a third of a yard: 20 ft along, 10 ft across.
    const std::string old = R"({"version": 1, "lanes": [{"from": {"x": 1286, "z": 1268},
        "to": {"x": 1250, "z": 1250}, "stance": "prone"}]})";
    const FieldDimensions feet = fieldIn("Feet");
    std::string error;
    const std::optional<LayoutCompanion> read = decodeCompanion(old, feet, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->lanes.size(), 1u);
    const FieldPoint from = fieldPointOf(read->lanes[0].from, feet);
    EXPECT_NEAR(from.along, 20, 1e-3);
    EXPECT_NEAR(from.across, 10, 1e-3);
    EXPECT_EQ(read->gridStep, 0u);

    LayoutCompanion chosen = *read;
    chosen.gridStep = 5;
    const std::optional<LayoutCompanion> again =
        decodeCompanion(encodeCompanion(chosen, feet), feet, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->gridStep, 5u);
    EXPECT_EQ(again->lanes[0].from, read->lanes[0].from);
    EXPECT_NE(encodeCompanion(chosen, feet).find("1286"), std::string::npos);

    for (const char* step : {"7", "0", "\"5\"", "-5", "1e9"})
        EXPECT_FALSE(decodeCompanion(
            std::string(R"({"version": 1, "lanes": [], "gridStep": )") + step + "}", feet, error))
            << step;
}

} // namespace
