/*
 * Checks how layouts travel to and from CSV tables and JSON lists, along with the kinds map and
 * the field size text those formats lean on. Round trips write a sample layout, read it back and
 * compare bunkers within small tolerances, often after a pass through the layout file encoding.
 * Other tests feed handwritten text to the readers and check units, headings and model names. The
 * last test runs a table of malformed inputs and expects each to be refused whole, with a message
 * that says where.
 */
#include "exchange/CsvLayout.h"
#include "exchange/FieldLayout.h"
#include "exchange/FieldSize.h"
#include "exchange/JsonLayout.h"
#include "exchange/KindsMap.h"
#include "model/FieldCoordinates.h"
#include "model/Mirror.h"
#include "model/Units.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// In meters; expectSameBunkers multiplies it by the scene length of a meter before comparing
// positions.
constexpr double millimetre = 0.001;
constexpr double feetPerMeter = 1 / 0.3048;

// Each model can be found by its mesh file, shown name, code or fourth name, and the tests use all
// four ways. NoKit.mesh and Can.mesh are left out, so they stand for models that no kit has.
ModelCatalogue tournamentModels() {
    ModelCatalogue catalogue;
    catalogue.add({"MiniDorito.mesh", "Small dorito", "SD", "MiniDorito"});
    catalogue.add({"Dorito.mesh", "Medium dorito", "MD", "Dorito"});
    catalogue.add({"Snake.mesh", "Snake beam", "SB", "Snake"});
    return catalogue;
}

// The grid is two units wider than the field, so a reader that lost the grid and reused the
// field's width would fail the comparison of dimensions.
FieldDimensions fieldIn(const FieldUnit& unit, std::uint32_t width, std::uint32_t length) {
    FieldDimensions field;
    field.fieldWidth = width;
    field.fieldLength = length;
    field.gridWidth = width + 2;
    field.gridLength = length;
    field.unitScale = unit.scale;
    return field;
}

// A layout with a mirrored pair, a bunker on the 50, one far off the field, labels.
Layout sampleLayout(const FieldDimensions& field) {
    Layout layout;
    layout.dimensions = field;
    // Takes field coordinates in the field's own unit, measured from the centre, and a heading in
    // degrees. It returns the id because the mirrored copy needs to look its source up again.
    const auto put = [&](const char* mesh, double along, double across, double heading,
                         const char* label) {
        const BunkerId id = layout.place(
            mesh, {scenePointOf({along, across}, field), withHeading(Quat{}, heading)});
        layout.setLabel(id, label);
        return id;
    };
    // The comma and the quotes in the label force the CSV writer to quote and escape the field.
    const BunkerId snake = put("Snake.mesh", 20.25, -11.5, 33.3, "home, \"snake\"");
    layout.place("Snake.mesh", poseOf(mirroredAcrossFifty(*layout.find(snake))));
    put("MiniDorito.mesh", 0, 0, 180, "");
    // Edge values: a hair off the fifty, a heading just short of a full turn, and a line break
    // inside the label.
    put("Dorito.mesh", -0.001, 30.7, 359.995, "50\ncorner");
    // As the fifth bunker placed it has id 4, which the JSON round trip relies on to remove it.
    put("NoKit.mesh", 400, -3, 271.25, "");
    return layout;
}

// The layout as a layout file keeps it, read back.
Layout throughFieldFile(const Layout& layout) {
    std::string error;
    const ExchangeRead read =
        readFieldLayout(encodeField(layout.dimensions, layout.bunkers(), error));
    EXPECT_TRUE(read.layout) << read.error;
    // A failed read yields an empty layout, so the caller goes on and fails at its bunker count
    // instead of dereferencing nothing.
    return read.layout ? *read.layout : Layout{};
}

// The shorter way round between two headings, from 0 to 180 degrees. For 359.995 and 0.002 the
// plain difference is 359.993, and the result is 360 - 359.993 = 0.007.
double headingGap(double a, double b) {
    const double gap = std::fmod(std::abs(a - b), 360.0);
    return std::min(gap, 360 - gap);
}

// Compares bunkers in order, by index. Pass labels as false when a side has come through the
// layout file or a JSON list, since neither carries them.
void expectSameBunkers(const Layout& expected, const Layout& actual, bool labels) {
    // This must be an ASSERT: it leaves the helper before the loop can index past the end of the
    // shorter list.
    ASSERT_EQ(actual.bunkers().size(), expected.bunkers().size());
    // Scene units in one meter: the unit's scale times 0.3, the factor that also applies to the
    // field's other units.
    const double meter = meters().scale * 0.3;
    for (std::size_t i = 0; i < expected.bunkers().size(); ++i) {
        const Bunker &want = expected.bunkers()[i], &got = actual.bunkers()[i];
        SCOPED_TRACE(want.mesh + " #" + std::to_string(i));
        EXPECT_EQ(got.mesh, want.mesh);
        EXPECT_NEAR(got.position.x, want.position.x, millimetre * meter);
        EXPECT_NEAR(got.position.y, want.position.y, millimetre * meter);
        EXPECT_NEAR(got.position.z, want.position.z, millimetre * meter);
        EXPECT_LT(headingGap(headingOf(got.orientation), headingOf(want.orientation)), 0.01);
        if (labels) {
            EXPECT_EQ(got.label, want.label);
        }
    }
}

TEST(CsvLayout, FieldToCsvToFieldKeepsTheFieldAndEveryBunkerInEachUnit) {
    const ModelCatalogue catalogue = tournamentModels();
    for (const FieldUnit* unit = fieldUnitsBegin(); unit != fieldUnitsEnd(); ++unit) {
        SCOPED_TRACE(unit->abbreviation);
        // The labels ride beside the layout file, in its companion.
        const Layout sample = sampleLayout(fieldIn(*unit, 40, 53));
        // The sample passes through the layout file first, so both sides of the later comparison
        // have been through the same encoding. The labels are then put back by id, which works
        // because the ids survive that pass.
        Layout original = throughFieldFile(sample);
        for (const Bunker& bunker : sample.bunkers())
            original.setLabel(bunker.id, bunker.label);
        const ExchangeWritten csv = writeCsvLayout(original, catalogue);
        ASSERT_TRUE(csv.error.empty());
        // No size is given, so the dimensions checked next can only come from the CSV text itself.
        const ExchangeRead read = readCsvLayout(csv.text, catalogue, std::nullopt);
        ASSERT_TRUE(read.layout) << read.error;
        EXPECT_EQ(read.layout->dimensions, original.dimensions);
        // The bunker of no kit's model comes back as it was, with a warning.
        EXPECT_EQ(read.warnings.size(), 1u);
        expectSameBunkers(original, throughFieldFile(*read.layout), false);
        expectSameBunkers(original, *read.layout, true);
        EXPECT_TRUE(csv.warnings.empty());
    }
    // What the table cannot hold is said: a bunker raised, one tilted.
    Layout uneven;
    uneven.place("Can.mesh", {{1250, 3, 1250}, {}});
    uneven.place("Can.mesh", {{1260, 0, 1250}, {0.9239f, 0.3827f, 0, 0}});
    // Only turned about the vertical, which the heading column can hold, so the warning counts 2
    // bunkers and not 3.
    uneven.place("Can.mesh", {{1270, 0, 1250}, withHeading({}, 30)});
    const ExchangeWritten said = writeCsvLayout(uneven, catalogue);
    ASSERT_EQ(said.warnings.size(), 1u);
    EXPECT_EQ(said.warnings.front().rfind("2 bunkers stand raised or tilted", 0), 0u)
        << said.warnings.front();
}

TEST(CsvLayout, ReadsSpreadsheetTablesAsTheHeaderNamesThem) {
    // Columns in another order, quoted fields, CRLF, a byte order mark, rows in
    // another unit than the field's, numbers out of order, models by code or shown name.
    const std::string text = "\xEF\xBB\xBF# made by hand\r\n# field 100x130:ft grid 110x130\r\n"
                             "Unit,Heading,Across,Along,Model,Code,Number,Label,Notes\r\n"
                             "yd,90,-2,10,,SD,2,\"home, left\",x\r\n"
                             "m, -45 ,0,+1.5,medium DORITO,,1,\"two\r\nlines\",\r\n"
                             "\r\n";
    // The text also shows what the reader lets pass: header names and model names in other letter
    // case, spaces around numbers, a leading plus sign, an unknown Notes column and an empty last
    // row.
    const ExchangeRead read = readCsvLayout(text, tournamentModels(), std::nullopt);
    ASSERT_TRUE(read.layout) << read.error;
    const Layout& layout = *read.layout;
    EXPECT_EQ(layout.dimensions, (FieldDimensions{100, 130, 110, 130, feet().scale, 0}));
    ASSERT_EQ(layout.bunkers().size(), 2u);
    // The Number column decides the order: the second row has number 1 and so comes first.
    const Bunker &first = layout.bunkers()[0], &second = layout.bunkers()[1];
    EXPECT_EQ(first.mesh, "Dorito.mesh");
    EXPECT_EQ(first.label, "two\r\nlines");
    const FieldPoint a = fieldPointOf(first.position, layout.dimensions);
    // The row is in meters and the field in feet, so 1.5 m is read back as about 4.92 ft.
    EXPECT_NEAR(a.along, 1.5 * feetPerMeter, 1e-4);
    // The heading of -45 comes back in the range from 0 to 360, as 315.
    EXPECT_NEAR(headingOf(first.orientation), 315, 1e-3);
    EXPECT_EQ(second.mesh, "MiniDorito.mesh");
    EXPECT_EQ(second.label, "home, left");
    const FieldPoint b = fieldPointOf(second.position, layout.dimensions);
    // 10 yd along are 30 ft, and -2 yd across are -6 ft.
    EXPECT_NEAR(b.along, 30, 1e-4);
    EXPECT_NEAR(b.across, -6, 1e-4);
    EXPECT_NEAR(headingOf(second.orientation), 90, 1e-3);

    // A size given outright wins over the comment's; without either, the default field.
    const FieldDimensions given = fieldIn(meters(), 50, 60);
    EXPECT_EQ(readCsvLayout(text, tournamentModels(), given).layout->dimensions, given);
    // Without a comment line or a given size the field falls back to the default, and the fourth
    // name, Snake, finds the model.
    const std::string bare = "along,across,heading,unit,model\n1,2,1e300,m,Snake\n";
    const ExchangeRead turned = readCsvLayout(bare, tournamentModels(), std::nullopt);
    EXPECT_EQ(turned.layout->dimensions, defaultExchangeField());
    // A heading of many turns is the turn it ends at, never one of no number.
    EXPECT_NEAR(headingOf(turned.layout->bunkers()[0].orientation), std::fmod(1e300, 360.0), 1e-3);
}

// The kinds of the tournament models, with a kind of no model and one turned by 90°.
KindModels tournamentKinds(std::vector<std::string>& warnings) {
    // Kinds 1 to 3 name their model by shown name, code and mesh file in turn. Kind 4 leaves the
    // model empty, and kind 5 names one the catalogue lacks, which is what puts the single entry
    // into warnings.
    const KindsMapRead map =
        readKindsMap("kind,model,heading offset\n1,Small dorito\n2,MD,90\n3,Snake.mesh,-30\n"
                     "4,\n5,Unknown thing\n");
    EXPECT_TRUE(map.error.empty()) << map.error;
    return KindModels(map.rows, tournamentModels(), warnings);
}

TEST(KindsMap, ResolvesModelsByAnyOfTheirNamesAndKeepsKindsWithoutOne) {
    std::vector<std::string> warnings;
    const KindModels kinds = tournamentKinds(warnings);
    EXPECT_EQ(kinds.find(1)->mesh, "MiniDorito.mesh");
    EXPECT_EQ(kinds.find(2)->mesh, "Dorito.mesh");
    EXPECT_EQ(kinds.find(2)->headingOffset, 90);
    EXPECT_EQ(kinds.find(3)->mesh, "Snake.mesh");
    // A kind without a model gets a mesh name made from its number, and kindOfMissingModel turns
    // that name back into the kind, so the number is not lost on the way through a layout.
    EXPECT_EQ(kinds.find(4)->mesh, "kind-4.mesh");
    EXPECT_EQ(kindOfMissingModel("kind-4.mesh"), 4);
    EXPECT_EQ(kindOfMissingModel("kind-x.mesh"), std::nullopt);
    // An unknown name is kept as the mesh just as it was written.
    EXPECT_EQ(kinds.find(5)->mesh, "Unknown thing");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("line 6"), std::string::npos);
    EXPECT_EQ(kinds.find(6), nullptr);
}

TEST(JsonLayout, ListsPlaceBunkersInMetersAboutTheCentreTurnedByTheirHeading) {
    std::vector<std::string> warnings;
    const KindModels kinds = tournamentKinds(warnings);
    // Entries may leave out yPosition and the rotations; the second and third do and are still
    // read.
    const std::string list = R"([{"bunkerID": 1, "xPosition": 10, "yPosition": 0,
        "zPosition": -5, "xRotation": 0, "yRotation": 90, "zRotation": 0},
        {"bunkerID": 2, "xPosition": -3.048, "zPosition": 0, "yRotation": -100},
        {"bunkerID": 4, "xPosition": 0, "zPosition": 0}])";
    const JsonKinds found = kindsInJsonList(list);
    // Each pair is a kind and the number of entries that use it.
    EXPECT_EQ(found.kinds, (std::vector<std::pair<Kind, std::size_t>>{{1, 1}, {2, 1}, {4, 1}}));
    const ExchangeRead read = readJsonLayout(list, kinds, defaultExchangeField());
    ASSERT_TRUE(read.layout) << read.error;
    const Layout& layout = *read.layout;
    ASSERT_EQ(layout.bunkers().size(), 3u);
    const FieldPoint a = fieldPointOf(layout.bunkers()[0].position, layout.dimensions);
    // xPosition runs along the field and zPosition across it, both in meters, so 10 becomes about
    // 32.81 ft on the default field.
    EXPECT_NEAR(a.along, 10 * feetPerMeter, 1e-4);
    EXPECT_NEAR(a.across, -5 * feetPerMeter, 1e-4);
    EXPECT_NEAR(headingOf(layout.bunkers()[0].orientation), 90, 1e-3);
    // Kind 2's models face 90° further round than the list's.
    EXPECT_NEAR(fieldPointOf(layout.bunkers()[1].position, layout.dimensions).along, -10, 1e-4);
    // The offset is added on reading: -100 + 90 = -10, which is a heading of 350.
    EXPECT_NEAR(headingOf(layout.bunkers()[1].orientation), 350, 1e-3);
    EXPECT_EQ(layout.bunkers()[2].mesh, "kind-4.mesh");
}

TEST(JsonLayout, FieldToJsonToFieldWithTheSameMappingKeepsEveryBunker) {
    std::vector<std::string> warnings;
    const KindModels kinds = tournamentKinds(warnings);
    const FieldDimensions field = fieldIn(feet(), 120, 150);
    Layout original = sampleLayout(field);
    // Kinds has no number for NoKit.mesh, and the writer would warn about it. The bunker placed
    // next carries its kind in its mesh name and needs no mapping.
    original.removeAll({4}); // the model of no kind
    original.place("kind-4.mesh", {scenePointOf({-7, 8}, field, 1.5f), withHeading({}, 12)});
    original = throughFieldFile(original);
    const ExchangeWritten list = writeJsonLayout(original, kinds);
    EXPECT_TRUE(list.warnings.empty());
    // The list holds neither a field size nor model names, so reading has to be given the same
    // field and kinds that the writing used.
    const ExchangeRead read = readJsonLayout(list.text, kinds, field);
    ASSERT_TRUE(read.layout) << read.error;
    expectSameBunkers(original, throughFieldFile(*read.layout), false);
}

TEST(JsonLayout, AMirroredPairIsWrittenAsXAndYRotationNegated) {
    std::vector<std::string> warnings;
    Layout layout;
    layout.dimensions = defaultExchangeField();
    for (double heading : {0.0, 33.3, 90.0, 135.0, 251.0}) {
        // The + 3 keeps the bunker of heading 0 off the fifty: 3 ft are about 0.91 m, enough for
        // the check below that x is more than 0.5 from the centre.
        const BunkerId id = layout.place(
            "Dorito.mesh", {scenePointOf({heading / 10 + 3, -heading / 20}, layout.dimensions),
                            withHeading({}, heading)});
        layout.place("Dorito.mesh", poseOf(mirroredAcrossFifty(*layout.find(id))));
    }
    // With no offset for the model: an offset other than 0 or 180 turns pairs unevenly.
    KindModels kinds;
    // Writing takes the offset off the heading. A pair of headings h and -h becomes h - offset and
    // -h - offset, and these are opposite only if twice the offset is a whole number of turns.
    kinds.set(7, {"Dorito.mesh", 0});
    const QJsonArray list =
        QJsonDocument::fromJson(QByteArray::fromStdString(writeJsonLayout(layout, kinds).text))
            .array();
    ASSERT_EQ(list.size(), 10);
    // Every bunker was placed right before its mirror image and the writer keeps the order, so
    // entries i and i + 1 are a pair.
    for (qsizetype i = 0; i < list.size(); i += 2) {
        const QJsonObject a = list[i].toObject(), b = list[i + 1].toObject();
        EXPECT_EQ(b["bunkerID"].toInt(), 7);
        EXPECT_GT(std::abs(a["xPosition"].toDouble()), 0.5);
        EXPECT_NEAR(b["xPosition"].toDouble(), -a["xPosition"].toDouble(), 1e-4);
        EXPECT_NEAR(b["zPosition"].toDouble(), a["zPosition"].toDouble(), 1e-4);
        // This also rules out headings written from 0 to 360, where 33.3 would be paired with
        // 326.7 instead of -33.3.
        EXPECT_NEAR(b["yRotation"].toDouble(), -a["yRotation"].toDouble(), 1e-3)
            << a["yRotation"].toDouble();
    }
}

TEST(JsonLayout, ModelsTheMappingLacksTakeTheNextFreeKindsWithAWarning) {
    KindModels kinds;
    kinds.set(3, {"Dorito.mesh", 0});
    // Two kinds share one mesh; the writer uses the lower, 3.
    kinds.set(9, {"Dorito.mesh", 0});
    Layout layout;
    for (const char* mesh : {"Dorito.mesh", "A.mesh", "kind-12.mesh", "B.mesh", "A.mesh"})
        layout.place(mesh, {{1250, 0, 1250}, {}});
    const ExchangeWritten written = writeJsonLayout(layout, kinds);
    const QJsonArray list =
        QJsonDocument::fromJson(QByteArray::fromStdString(written.text)).array();
    std::vector<int> ids;
    for (const QJsonValue& entry : list)
        ids.push_back(entry.toObject()["bunkerID"].toInt());
    // A.mesh takes 10, one past the largest mapped kind, and gets it again at its second use.
    // kind-12.mesh keeps its own 12, and B.mesh then goes on to 13, not back to the unused 11.
    // Only the two unmapped meshes bring a warning.
    EXPECT_EQ(ids, (std::vector<int>{3, 10, 12, 13, 10}));
    EXPECT_EQ(written.warnings.size(), 2u);

    // With the largest kind mapped, the next free kinds are the lowest no model has.
    KindModels last;
    last.set(largestKind, {"Dorito.mesh", 0});
    last.set(1, {"Can.mesh", 0});
    Layout two;
    for (const char* mesh : {"A.mesh", "B.mesh"})
        two.place(mesh, {{1250, 0, 1250}, {}});
    const QJsonArray wrapped =
        QJsonDocument::fromJson(QByteArray::fromStdString(writeJsonLayout(two, last).text)).array();
    ASSERT_EQ(wrapped.size(), 2);
    // No kind lies above the largest, so the search starts again from the bottom: 1 belongs to
    // Can.mesh, which leaves 2 and 3.
    EXPECT_EQ(wrapped[0].toObject()["bunkerID"].toInteger(), 2);
    EXPECT_EQ(wrapped[1].toObject()["bunkerID"].toInteger(), 3);
}

TEST(FieldSize, ReadsWidthByLengthInAUnit) {
    std::string error;
    EXPECT_EQ(fieldSizeIn("120x150:ft", error), defaultExchangeField());
    // Spaces around the text and capital letters in the x and the unit are accepted, and a grid
    // given after the size is kept.
    EXPECT_EQ(fieldSizeIn(" 40X50:Yd grid 44x50", error),
              (FieldDimensions{40, 50, 44, 50, 20.0f, 0}));
    // In turn: no unit, an unknown unit, a zero side, no length, a side too large, a fraction, and
    // a grid with one side only.
    for (const char* bad : {"120x150", "120x150:furlong", "0x150:m", "120:m", "1001x5:m",
                            "12.5x150:m", "120x150:m grid 3"}) {
        // Cleared for each text, so a message left by the one before cannot pass for this one's.
        error.clear();
        EXPECT_EQ(fieldSizeIn(bad, error), std::nullopt) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// What each malformed file is refused with: nothing read, the line or entry named.
TEST(Exchange, MalformedFilesAreRefusedWithTheirLineOrEntry) {
    // Each entry is valid by itself and uses the mapped kind 1, so the number of entries is the
    // one reason to refuse the list.
    std::string hundredThousand = "[";
    for (int i = 0; i < 100000; ++i)
        hundredThousand +=
            std::string(i ? "," : "") + "{\"bunkerID\":1,\"xPosition\":0,\"zPosition\":0}";
    hundredThousand += "]";
    // 65536 rows are one more than a layout holds, which tests the limit right at its edge.
    std::string manyRows = "along,across,heading,unit,model\n";
    for (int i = 0; i < 65536; ++i)
        manyRows += "0,0,0,m,Snake\n";
    enum Format { Csv, Json, Map };
    // The message is a part that the error has to contain, not the whole error. Line numbers count
    // the header and comment lines, and JSON entries count from 1.
    const struct {
        Format format;
        std::string text;
        const char* message;
    } cases[] = {
        {Csv, "", "no header"},
        {Csv, "number,model,along,across,unit\n1,Snake,0,0,m\n",
         "line 1: the header lacks the columns heading"},
        {Csv, "along,across,heading,unit\n1,1,1,m\n", "lacks the columns model or code"},
        {Csv, "along,across,heading,unit,model,model\n",
         "line 1: the column \"model\" is named twice"},
        {Csv, "along,across,heading,unit,model\n0,0,0,m,Snake\n0,0,0,furlong,Snake\n",
         "line 3: the unit \"furlong\" is not yd, m or ft"},
        {Csv, "along,across,heading,unit,model\n0,0,0,m\n",
         "line 2: 4 fields where the header has 5"},
        {Csv, "along,across,heading,unit,model\n0,1e9x,0,m,Snake\n",
         "line 2: across \"1e9x\" is not a number"},
        {Csv, "along,across,heading,unit,model\nnan,0,0,m,Snake\n",
         "line 2: along \"nan\" is not a number"},
        {Csv, "along,across,heading,unit,model\n0,1e9,0,m,Snake\n",
         "line 2: the bunker stands too far"},
        {Csv, "along,across,heading,unit,model\n0,0,0,m,\"Snake\n",
         "line 2: a quoted field is not closed"},
        {Csv, "along,across,heading,unit,model\n0,0,0,m,\"Snake\"x\n", "line 2: text follows"},
        {Csv, "along,across,heading,unit,model,code\n0,0,0,m,,\n",
         "line 2: the row names no model and no code"},
        {Csv, "along,across,heading,unit,code\n0,0,0,m,ZZ\n",
         "line 2: no kit has a model of the code \"ZZ\""},
        {Csv, "number,along,across,heading,unit,model\n1,0,0,0,m,Snake\n1,0,0,0,m,Snake\n",
         "line 3: the number 1 is on line 2 too"},
        {Csv, "number,along,across,heading,unit,model\n-1,0,0,0,m,Snake\n",
         "line 2: the number \"-1\""},
        {Csv, "# field 120x150:furlong\nalong,across,heading,unit,model\n",
         "line 1: the field size"},
        {Csv, manyRows, "the table holds 65536 bunkers; a layout holds at most 65535"},
        {Json, "{\"bunkerID\": 1}", "not a list"},
        {Json, "[1, 2", "line 1: not JSON"},
        {Json, "[\n{\"bunkerID\": 1, \"xPosition\": NaN, \"zPosition\": 0}]", "line 2: not JSON"},
        {Json, "[{\"bunkerID\": 1, \"xPosition\": 0, \"zPosition\": 0}, 3]",
         "entry 2: it is not an object"},
        {Json, "[{\"bunkerID\": 1, \"xPosition\": 1e9, \"zPosition\": 0}]",
         "entry 1: the bunker stands too far"},
        {Json, "[{\"bunkerID\": 1, \"xPosition\": 1e400, \"zPosition\": 0}]",
         "line 1: not JSON (illegal number)"},
        {Json, "[{\"bunkerID\": 1, \"zPosition\": 0}]", "entry 1: xPosition is missing"},
        {Json, "[{\"bunkerID\": 1, \"xPosition\": \"3\", \"zPosition\": 0}]",
         "entry 1: xPosition is not a number"},
        {Json, "[{\"bunkerID\": 1, \"xPosition\": 0, \"zPosition\": 0, \"yRotation\": null}]",
         "entry 1: yRotation is not a number"},
        {Json, "[{\"bunkerID\": 1.5, \"xPosition\": 0, \"zPosition\": 0}]",
         "entry 1: its bunkerID is not a whole number"},
        {Json, "[{\"xPosition\": 0, \"zPosition\": 0}]", "entry 1: it has no bunkerID"},
        {Json,
         "[{\"bunkerID\": 1, \"xPosition\": 0, \"zPosition\": 0},\n{\"bunkerID\": 8, "
         "\"xPosition\": 0, \"zPosition\": 0}]",
         "entry 2: kind 8 has no model in the mapping"},
        {Json, hundredThousand, "the list holds 100000 bunkers; a layout holds at most 65535"},
        {Map, "1,Snake\n1,Dorito\n", "line 2: kind 1 is mapped twice"},
        {Map, "kind,model\nx,Snake\n", "line 2: the kind \"x\" is not a whole number"},
        {Map, "1,Snake,90,4\n", "line 1: a row is kind,model[,heading offset], not 4 fields"},
        {Map, "1\n2,Snake\n", "line 1: a row is kind,model[,heading offset], not 1 fields"},
        {Map, "1,Snake,left\n", "line 1: the heading offset \"left\" is not a number"},
        {Map, "-3,Snake\n", "line 1: the kind \"-3\""},
    };
    // Only kind 1 is mapped, so the JSON cases that use it fail for their own fault, while kind 8
    // is refused for having no model.
    KindModels kinds;
    kinds.set(1, {"Snake.mesh", 0});
    for (const auto& c : cases) {
        // Cut to 80 characters because two of the texts hold tens of thousands of bunkers.
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string error;
        if (c.format == Csv) {
            const ExchangeRead read = readCsvLayout(c.text, tournamentModels(), std::nullopt);
            // A file with good rows before the bad one must still give no layout, not a partial
            // one.
            EXPECT_FALSE(read.layout);
            error = read.error;
        } else if (c.format == Json) {
            const ExchangeRead read = readJsonLayout(c.text, kinds, defaultExchangeField());
            EXPECT_FALSE(read.layout);
            error = read.error;
        } else {
            const KindsMapRead read = readKindsMap(c.text);
            // The same holds for the map: the good first row of a kind mapped twice is not handed
            // out either.
            EXPECT_TRUE(read.rows.empty());
            error = read.error;
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
