/*
 * These tests build layouts, kits and archives in a temporary folder, have them packed into a
 * layout package, read the package back into a folder and compare the outcome with what went in.
 * The helpers make the inputs as real zip files whose contents name the kit they came from, so a
 * packed entry can be traced to its source. Packed archives are opened with libzip directly, apart
 * from the package reader, so that an error shared by writer and reader does not hide. Other tests
 * feed the reader broken or hostile archives and check that it refuses them and leaves no output
 * folder behind. The last test covers the scan for texture names in a material script.
 */
#include "kits/BunkerTable.h"
#include "kits/KitInfo.h"
#include "model/FieldCodec.h"
#include "package/LayoutPackage.h"
#include "package/PackageKit.h"

#include "TempDir.h"
#include "ZipMaker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

namespace {

using Entries = std::map<std::string, std::string>;

// Every entry of an archive, read with libzip itself.
Entries entriesOf(const std::string& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        throw std::runtime_error("cannot open " + path);
    // The map is keyed by entry name, so two entries of the same name would collapse into the
    // later one, and iteration follows byte order rather than archive order.
    Entries entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        std::string bytes(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        entries[stat.name] = bytes;
    }
    // The archive was only read, so it is discarded rather than closed with changes to write.
    zip_discard(archive);
    return entries;
}

// Gives the names in the map's byte order, where capitals sort before small letters: "Snake.mesh"
// comes before "brick.png". Expected lists in the tests have to be written in that order.
std::vector<std::string> namesOf(const Entries& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.first);
    return names;
}

// Encodes a layout with one bunker for each mesh name, 10 units apart along the first coordinate:
// three names give 1200, 1210 and 1220. Repeated names stay as separate bunkers, which lets tests
// check that a model used twice is packed or reported once. No names give a layout without
// bunkers.
std::string fieldOf(const std::vector<std::string>& meshes) {
    std::vector<Bunker> bunkers;
    for (std::size_t i = 0; i < meshes.size(); ++i)
        bunkers.push_back({0, meshes[i], {1200.0f + 10 * i, 0, 1250}, {}});
    std::string error;
    const std::string bytes = encodeField(FieldDimensions{}, bunkers, error);
    // Empty bytes are how a failed encoding shows itself; throwing here keeps a broken input from
    // being mistaken for a fault in the package code.
    if (bytes.empty())
        throw std::runtime_error(error);
    return bytes;
}

// Builds a minimal material script. With an empty texture the texture_unit block stays but has no
// texture line, so the script names no picture for the packer to bring along.
std::string materialNaming(const std::string& material, const std::string& texture) {
    return "material " + material + "\n{\n technique\n {\n  pass\n  {\n   texture_unit\n   {\n" +
           (texture.empty() ? "" : "    texture " + texture + "\n") + "   }\n  }\n }\n}\n";
}

struct KitModel {
    std::string stem;
    std::string texture; // named by its material script and held by the kit; empty: none
};

// GoogleTest constructs a new fixture for each test, so each one starts with its own folder; cases
// looping inside one test share that folder and must pick names that do not collide.
class LayoutPackageTest : public ::testing::Test {
protected:
    // A kit whose every entry's bytes name the kit, so that the copy shows its source.
    std::string kit(const std::string& file, const std::vector<KitModel>& models,
                    const std::string& table = "") const {
        // The header's fields are separated by colons, so the kit's file name, used here as its
        // name, must not contain one.
        std::string info = "Version:1:Name:" + file + ":Author:tests:Notes:none:\r\n";
        std::vector<ZipEntry> entries;
        for (const KitModel& model : models) {
            const std::string& stem = model.stem;
            // Each record lists label, image, mesh and material, all derived from the stem: "Can"
            // gives "<Can,Can.bmp,Can.mesh,Can.material>". The three files are then added under
            // those same names.
            info += "<" + stem + "," + stem + ".bmp," + stem + ".mesh," + stem + ".material>\r\n";
            entries.push_back({stem + ".mesh", "mesh " + stem + " of " + file});
            entries.push_back({stem + ".bmp", "bitmap " + stem + " of " + file});
            entries.push_back(
                {stem + ".material", materialNaming(file + "/" + stem, model.texture)});
            // The texture's bytes name the kit but not the model, so two kits holding a texture of
            // the same name differ in its bytes. The clash test depends on this.
            if (!model.texture.empty())
                entries.push_back({model.texture, "texture of " + file});
        }
        entries.push_back({"info.txt", info});
        if (!table.empty())
            entries.push_back({"bunkers.csv", table});
        writeZip(dir.file(file), entries);
        return dir.file(file);
    }

    // Fills a package source with fixed names and an empty companion; tests that need other values
    // overwrite the members afterwards. The order of the kit paths matters, since the first kit
    // that holds a model supplies it.
    LayoutPackageSource source(const std::vector<std::string>& meshes,
                               std::vector<std::string> kitPaths) const {
        return {"Finals.field", fieldOf(meshes), "", std::move(kitPaths), "Finals kit", "Sam"};
    }

    TempDir dir;
};

TEST_F(LayoutPackageTest, WrittenAndReadBackByteForByteWithExactlyTheUsedModels) {
    const std::string first =
        kit("first.tvk", {{"Can", ""}, {"Brick", "brick.png"}, {"Pillar", ""}});
    const std::string second = kit("second.tvk", {{"Brick", ""}, {"Snake", "snake.jpg"}});
    // The last two cases give layout names that must not be used as file names on extraction. The
    // manifest still has to carry the name as given, so the reader is the one that falls back to
    // layout.field.
    const struct {
        const char* name;
        std::string layoutName;
        std::string companion;
        const char* extractedAs;
    } cases[] = {
        {"with lanes", "Finals.field", R"({"version": 1, "lanes": []})", "Finals.field"},
        {"without lanes", "Finals.field", "", "Finals.field"},
        {"a name that would leave the folder", "../Finals.field", "", "layout.field"},
        {"a name that is no layout's", "notes.txt", "x", "layout.field"},
    };
    for (const auto& c : cases) {
        // A failed ASSERT leaves the whole test and skips the remaining cases; the trace tells
        // which case it was.
        SCOPED_TRACE(c.name);
        // Brick is used twice and held by both kits, so it must be packed once, from the first.
        // Pillar is in the first kit but not in the layout, so it must stay out.
        LayoutPackageSource package =
            source({"Brick.mesh", "Can.mesh", "Snake.mesh", "Brick.mesh"}, {first, second});
        package.layoutName = c.layoutName;
        package.companionBytes = c.companion;
        const LayoutPackageWritten written = writeLayoutPackage(package, dir.file("out.tvp"));
        ASSERT_TRUE(written.written) << written.error;
        EXPECT_TRUE(written.missingModels.empty());
        EXPECT_TRUE(written.clashingEntries.empty());
        const Entries packed = entriesOf(dir.file("out.tvp"));
        std::vector<std::string> names{"kit.tvk", "layout.field", "package.json"};
        // Inserting at the third place keeps the list sorted: kit.tvk, layout.field,
        // layout.field.lanes, package.json.
        if (!c.companion.empty())
            names.insert(names.begin() + 2, "layout.field.lanes");
        EXPECT_EQ(namesOf(packed), names);
        const std::string& manifest = packed.at("package.json");
        const std::vector<std::string> fields{
            "\"version\": 1", "\"layout\": \"" + c.layoutName + "\"", "\"kit\": \"Finals kit\""};
        for (const std::string& field : fields)
            EXPECT_NE(manifest.find(field), std::string::npos) << manifest;

        // Each case reads into a folder of its own, because the reader refuses one that is not
        // empty.
        const std::string folder = dir.file(std::string("read ") + c.name);
        const LayoutPackageRead read = readLayoutPackage(dir.file("out.tvp"), folder);
        ASSERT_TRUE(read.read) << read.error;
        EXPECT_EQ(read.layoutPath, folder + "/" + c.extractedAs);
        EXPECT_EQ(dir.read(read.layoutPath), package.fieldBytes);
        // The companion's path follows the name the layout was extracted under, not its entry
        // name: Finals.field gives Finals.field.lanes. Its bytes come back unchanged, even the "x"
        // that is no JSON.
        EXPECT_EQ(read.companionPath, c.companion.empty() ? "" : read.layoutPath + ".lanes");
        if (!c.companion.empty()) {
            EXPECT_EQ(dir.read(read.companionPath), c.companion);
        }
        EXPECT_TRUE(read.missingModels.empty());
        ASSERT_EQ(read.kitPath, folder + "/kit.tvk");

        const Entries kitEntries = entriesOf(read.kitPath);
        // Twelve entries: three files for each of three models, the two textures their scripts
        // name, and one info.txt. The texture brick.png is there because Brick comes from the
        // first kit; the second kit's Brick names none.
        EXPECT_EQ(
            namesOf(kitEntries),
            (std::vector<std::string>{"Brick.bmp", "Brick.material", "Brick.mesh", "Can.bmp",
                                      "Can.material", "Can.mesh", "Snake.bmp", "Snake.material",
                                      "Snake.mesh", "brick.png", "info.txt", "snake.jpg"}));
        EXPECT_EQ(kitEntries.at("Brick.mesh"), "mesh Brick of first.tvk");
        EXPECT_EQ(kitEntries.at("Snake.mesh"), "mesh Snake of second.tvk");
        EXPECT_EQ(kitEntries.at("snake.jpg"), "texture of second.tvk");

        const std::string& info = kitEntries.at("info.txt");
        KitHeader header;
        ASSERT_TRUE(readKitHeader(info, header));
        // The packed kit gets a header of its own: text2 holds the kit name and text3 the author
        // given in the source, not those of the kits the models came from.
        EXPECT_EQ(header.text2, "Finals kit");
        EXPECT_EQ(header.text3, "Sam");
        std::vector<std::string> records;
        EXPECT_EQ(readKitRecords(info,
                                 [&](KitRecord& record) {
                                     records.push_back(record.label + "," + record.imageName + "," +
                                                       record.modelName + "," +
                                                       record.materialName);
                                 }),
                  KitInfoError::None);
        // The layout uses Brick, Can, Snake and Brick again; the repeated model must not give a
        // second record.
        EXPECT_EQ(records, (std::vector<std::string>{"Brick,Brick.bmp,Brick.mesh,Brick.material",
                                                     "Can,Can.bmp,Can.mesh,Can.material",
                                                     "Snake,Snake.bmp,Snake.mesh,Snake.material"}));
    }
}

// Three kits cover the states a table can be in: the first has one that reads, the second one that
// does not, and the third none at all. Neither of the latter two may stop the write or spoil the
// rows taken from the first. Pillar's row is left behind because the layout does not use that
// model.
TEST_F(LayoutPackageTest, TheCodesAndSizesOfThePackedModelsTravelWithThem) {
    const std::string header =
        "model,code,family,long,short,height,unit,footprint_source,height_source\n";
    const std::string first = kit("first.tvk", {{"Can", ""}, {"Pillar", ""}},
                                  header + "Can,C,cylinder,128,125,160,cm,measured,listed\n"
                                           "Pillar,P,pillar,1,1,2,m,estimate,estimate\n");
    const std::string second = kit("second.tvk", {{"Snake", ""}}, "no table at all");
    const std::string third = kit("third.tvk", {{"Brick", ""}});
    const LayoutPackageWritten written =
        writeLayoutPackage(source({"Can.mesh", "Snake.mesh", "Brick.mesh"}, {first, second, third}),
                           dir.file("out.tvp"));
    ASSERT_TRUE(written.written) << written.error;
    const LayoutPackageRead read = readLayoutPackage(dir.file("out.tvp"), dir.file("read"));
    ASSERT_TRUE(read.read) << read.error;
    // Only the rows of the models packed, and only those a table that reads gives.
    const BunkerTable table = readBunkerTable(entriesOf(read.kitPath).at("bunkers.csv"));
    ASSERT_TRUE(table.read()) << table.error;
    // This has to stop the test on a mismatch, since the checks below index the first row.
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].model, "Can");
    const BunkerFacts& can = table.rows[0].facts;
    EXPECT_EQ(can.code, "C");
    EXPECT_EQ(can.family, "cylinder");
    // The row gives its sizes in cm while the facts hold metres, so 160 becomes 1.6 and the long
    // side's 128 becomes 1.28. The tolerance allows for floating-point rounding.
    EXPECT_NEAR(can.height, 1.6, 1e-4);
    EXPECT_NEAR(can.longSide, 1.28, 1e-4);
    EXPECT_EQ(can.heightSource, SizeSource::Listed);
}

TEST_F(LayoutPackageTest, ModelsNoKitHasAreListedAndThePackageIsStillWritten) {
    dir.write("broken.tvk", "no zip");
    // Names a mesh it does not hold: the model comes from the next kit that has it.
    writeZip(dir.file("hollow.tvk"),
             {{"info.txt",
               "Version:1:Name:h:Author:a:Notes:n:\r\n<Can,Can.bmp,Can.mesh,Can.material>"}});
    const std::string full = kit("full.tvk", {{"Can", ""}});
    // The layout names Nope, Can and Nope again, so the expected lists show that a missing model
    // is reported once and in order of first use, not sorted. Kits that are absent or are no zip
    // are passed over without failing the write.
    const struct {
        const char* name;
        std::vector<std::string> kits;
        std::vector<std::string> missing;
    } cases[] = {
        {"no kits", {}, {"Nope.mesh", "Can.mesh"}},
        {"kits that cannot be read",
         {dir.file("broken.tvk"), dir.file("absent.tvk")},
         {"Nope.mesh", "Can.mesh"}},
        {"a kit without the mesh before one with it",
         {dir.file("broken.tvk"), dir.file("hollow.tvk"), full},
         {"Nope.mesh"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LayoutPackageSource package = source({"Nope.mesh", "Can.mesh", "Nope.mesh"}, c.kits);
        const LayoutPackageWritten written = writeLayoutPackage(package, dir.file("out.tvp"));
        ASSERT_TRUE(written.written) << written.error;
        EXPECT_EQ(written.missingModels, c.missing);

        const std::string folder = dir.file(std::string("read ") + c.name);
        const LayoutPackageRead read = readLayoutPackage(dir.file("out.tvp"), folder);
        ASSERT_TRUE(read.read) << read.error;
        // The reader has to reach the same list as the writer, so whoever opens the package learns
        // what is missing too.
        EXPECT_EQ(read.missingModels, c.missing);
        EXPECT_EQ(dir.read(read.layoutPath), package.fieldBytes);
    }
}

TEST_F(LayoutPackageTest, TheUnderlaysImageTravelsBesideTheLayoutAndItsCompanionNamesIt) {
    std::filesystem::create_directories(dir.path / "pictures");
    dir.write("pictures/Sheet.PNG", "the sheet's pixels");
    const auto companionNaming = [](const std::string& image) {
        return R"({"version": 2, "lanes": [], "underlay": {"image": ")" + image +
               R"(", "width": 1500, "height": 1200, "pins": []}})";
    };
    // The image is packed under a fixed stem with its extension in small letters, so Sheet.PNG
    // becomes underlay.png. An image that cannot be carried still has its path replaced in the
    // companion: gone.jpg becomes underlay.jpg, and a file of another kind becomes plain underlay.
    // The folder it came from thus does not travel.
    const struct {
        const char* name;
        std::string image;
        const char* entry;         // the image's entry in the package; empty: none
        const char* leftOut;       // in the reason it is not there
        const char* companionSays; // the image as the packed companion names it
    } cases[] = {
        {"carried", dir.file("pictures/Sheet.PNG"), "underlay.png", "", "underlay.png"},
        {"gone", dir.file("pictures/gone.jpg"), "", "gone.jpg cannot be read", "underlay.jpg"},
        {"not a picture", dir.file("pictures/notes.txt"), "", "not a PNG, JPEG or PDF", "underlay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutPackageSource package = source({}, {});
        package.companionBytes = companionNaming(c.image);
        package.underlayImage = c.image;
        const LayoutPackageWritten written = writeLayoutPackage(package, dir.file("out.tvp"));
        ASSERT_TRUE(written.written) << written.error;
        EXPECT_NE(written.underlayLeftOut.find(c.leftOut), std::string::npos)
            << written.underlayLeftOut;
        // An empty expected text is found in any string, so the check above says nothing for the
        // carried image; this one requires a reason exactly when the image was left out.
        EXPECT_EQ(written.underlayLeftOut.empty(), *c.leftOut == '\0');
        const Entries packed = entriesOf(dir.file("out.tvp"));
        EXPECT_EQ(packed.count(c.entry), *c.entry ? 1u : 0u);
        const std::string& companion = packed.at("layout.field.lanes");
        EXPECT_NE(companion.find(std::string("\"image\": \"") + c.companionSays + "\""),
                  std::string::npos)
            << companion;
        // Replacing the image name must leave the companion's other values in place.
        EXPECT_NE(companion.find("\"width\": 1500"), std::string::npos) << companion;

        const std::string folder = dir.file(std::string("read ") + c.name);
        const LayoutPackageRead read = readLayoutPackage(dir.file("out.tvp"), folder);
        ASSERT_TRUE(read.read) << read.error;
        EXPECT_EQ(read.underlayPath, *c.entry ? folder + "/" + c.entry : "");
        if (*c.entry) {
            EXPECT_EQ(dir.read(read.underlayPath), "the sheet's pixels");
        }
    }
    // A package without one reads as before.
    ASSERT_TRUE(writeLayoutPackage(source({}, {}), dir.file("plain.tvp")).written);
    const LayoutPackageRead plain = readLayoutPackage(dir.file("plain.tvp"), dir.file("plain"));
    ASSERT_TRUE(plain.read) << plain.error;
    EXPECT_EQ(plain.underlayPath, "");
}

// A crafted companion must not have the editor read a file outside the package.
TEST_F(LayoutPackageTest, AnUnderlayNamingAFileOutsideThePackageIsRefused) {
    // The third name stays below the package's folder and is refused as well: a name with a folder
    // part is not accepted, even when it does not climb out.
    for (const char* image : {"../../secret.png", "/etc/secret.png", "pictures/underlay.png"}) {
        SCOPED_TRACE(image);
        // Written as it is: with no picture to carry, the companion is packed verbatim.
        LayoutPackageSource package = source({}, {});
        package.companionBytes = std::string(R"({"version": 2, "underlay": {"image": ")") + image +
                                 R"(", "width": 10, "height": 10}})";
        ASSERT_TRUE(writeLayoutPackage(package, dir.file("crafted.tvp")).written);
        const LayoutPackageRead read =
            readLayoutPackage(dir.file("crafted.tvp"), dir.file("crafted"));
        EXPECT_FALSE(read.read);
        EXPECT_NE(read.error.find("outside the package"), std::string::npos) << read.error;
        // The folder must not have been created at all. The next round of the loop reads into the
        // same one.
        EXPECT_FALSE(std::filesystem::exists(dir.path / "crafted"));
    }
}

// Both kits hold shared.png with different bytes. The write succeeds with the first kit's version,
// so Snake's material, which names the same file, now gets the first kit's picture; the report is
// how the caller learns of it.
TEST_F(LayoutPackageTest, AnEntryTwoKitsHoldWithOtherBytesKeepsTheFirstKitsAndIsReported) {
    const std::string first = kit("first.tvk", {{"Can", "shared.png"}});
    const std::string second = kit("second.tvk", {{"Snake", "shared.png"}});
    const LayoutPackageWritten written = writeLayoutPackage(
        source({"Can.mesh", "Snake.mesh"}, {first, second}), dir.file("out.tvp"));
    ASSERT_TRUE(written.written) << written.error;
    EXPECT_EQ(written.clashingEntries, std::vector<std::string>{"shared.png"});
    const LayoutPackageRead read = readLayoutPackage(dir.file("out.tvp"), dir.file("read"));
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(entriesOf(read.kitPath).at("shared.png"), "texture of first.tvk");
}

TEST_F(LayoutPackageTest, AWriteThatFailsLeavesTheEarlierFileAsItWas) {
    const std::string can = kit("can.tvk", {{"Can", ""}});
    // The cases fail at different points: the kit's header, where a colon would split the name
    // into two fields, the layout's bytes, the target folder, and the size limit. The last
    // companion has 67,108,865 bytes, one more than 64 MiB. The other cases leave companionSize at
    // 0 and so have no companion.
    const struct {
        const char* name;
        std::string target;
        std::string fieldBytes;
        std::string kitName;
        const char* error;
        std::size_t companionSize = 0;
    } cases[] = {
        {"a kit name info.txt cannot hold", "out.tvp", fieldOf({"Can.mesh"}), "Finals: day 1",
         "a kit's name and author"},
        {"bytes that are no layout", "out.tvp", "KNQFIELD?", "Finals", "the layout cannot be read"},
        {"a folder that is not there", "nowhere/out.tvp", fieldOf({"Can.mesh"}), "Finals", ""},
        {"an entry a reader would refuse", "out.tvp", fieldOf({"Can.mesh"}), "Finals",
         "the package's layout.field.lanes would be larger than 64 MiB", (64u << 20) + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier file is put back before each case, so that one case cannot hide damage done
        // by another.
        dir.write("out.tvp", "an earlier package");
        LayoutPackageSource package = source({}, {can});
        package.fieldBytes = c.fieldBytes;
        package.kitName = c.kitName;
        package.companionBytes.assign(c.companionSize, '{');
        const LayoutPackageWritten written = writeLayoutPackage(package, dir.file(c.target));
        EXPECT_FALSE(written.written);
        EXPECT_NE(written.error.find(c.error), std::string::npos) << written.error;
        // The missing folder's case expects no particular text, which the search above accepts for
        // any message, so this requires that there is one.
        EXPECT_FALSE(written.error.empty());
        EXPECT_EQ(dir.read("out.tvp"), "an earlier package");
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        // Comparing the full listing also catches a temporary or half-written file left beside the
        // target.
        EXPECT_EQ(files, (std::vector<std::string>{"can.tvk", "out.tvp"}));
    }
}

// Describes an archive for the reader to refuse. The large entries are kept as name and size, so
// the table of cases does not hold hundreds of megabytes at once.
struct BadPackage {
    std::vector<ZipEntry> entries; // none: the file holds "no zip"
    const char* link = nullptr;    // the entry made a link
    // Entries of this many zero bytes, made only when the archive is written.
    std::vector<std::pair<std::string, std::size_t>> zeros = {};
};

void writeBadPackage(const std::string& path, const BadPackage& bad) {
    std::vector<ZipEntry> entries = bad.entries;
    for (const auto& [name, size] : bad.zeros)
        entries.push_back({name, std::string(size, '\0')});
    writeZip(path, entries);
    if (!bad.link)
        return;
    // The link is made in a second pass over the finished archive. Its entry's content, such as
    // "/etc/passwd", is what a Unix unpacker would take as the link's target.
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), 0, &error);
    // For Unix entries the upper 16 bits of the external attributes hold the file mode, hence the
    // shift: S_IFLNK with 0777 is 0xA1FF, which becomes 0xA1FF0000.
    zip_file_set_external_attributes(archive, zip_name_locate(archive, bad.link, 0), 0,
                                     ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    // libzip writes changes when the archive is closed, so a failure to set the mode on disk shows
    // up here.
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot mark a link in " + path);
}

TEST_F(LayoutPackageTest, UnsafeOrBrokenPackagesAreRefusedAndNothingIsExtracted) {
    const std::string manifest = R"({"version": 1, "layout": "Finals.field", "kit": "k"})";
    const std::string layout = fieldOf({"Can.mesh"});
    // Puts a good manifest and layout in front of the given entries, so the added entry is the one
    // thing wrong and the refusal can be put down to it.
    const auto valid = [&](std::vector<ZipEntry> more) {
        more.insert(more.begin(), {{"package.json", manifest}, {"layout.field", layout}});
        return more;
    };
    std::vector<ZipEntry> many = valid({});
    // With the manifest and the layout, 999 more make 1001 entries, one over the limit of 1000.
    for (int i = 0; i < 999; ++i)
        many.push_back({"extra" + std::to_string(i), ""});
    const struct {
        const char* name;
        // The size cases sit right at the limits. The entry "big" has one byte more than 64 MiB.
        // In the case for the total, a to d hold exactly 64 MiB each, which is allowed singly and
        // comes to 256 MiB; the manifest, the layout and "last" push the sum over.
        BadPackage package;
        // A part of the expected message, so that a package refused for some other reason does not
        // pass.
        const char* error;
    } cases[] = {
        {"no zip", {}, "not a zip archive"},
        {"a parent folder", {valid({{"../evil", "x"}})}, "the entry name \"../evil\" is unsafe"},
        {"a parent folder inside", {valid({{"kits/../../evil", "x"}})}, "is unsafe"},
        {"an absolute name", {valid({{"/tmp/evil", "x"}})}, "\"/tmp/evil\" is unsafe"},
        {"a backslash", {valid({{"..\\evil", "x"}})}, "is unsafe"},
        {"a drive", {valid({{"C:evil", "x"}})}, "is unsafe"},
        {"a link", {valid({{"evil", "/etc/passwd"}}), "evil"}, "the entry evil is a link"},
        {"no layout", {{{"package.json", manifest}}}, "holds no layout (layout.field)"},
        {"no manifest", {{{"layout.field", layout}}}, "holds no manifest (package.json)"},
        {"a manifest that is no JSON",
         {{{"package.json", "{version: 1"}, {"layout.field", layout}}},
         "manifest (package.json) is not JSON"},
        {"a manifest that is no object",
         {{{"package.json", "[1]"}, {"layout.field", layout}}},
         "is not a JSON object"},
        {"an unknown version",
         {{{"package.json", R"({"version": 2})"}, {"layout.field", layout}}},
         "is of version 2; this Tarvex reads version 1"},
        {"no version",
         {{{"package.json", R"({"layout": "a.field"})"}, {"layout.field", layout}}},
         "is of version (none)"},
        {"a layout that cannot be read",
         {{{"package.json", manifest}, {"layout.field", "NOTFIELD"}}},
         "the package's layout cannot be read: CORRUPT FILE, INCORRECT HEADER"},
        {"an entry too large",
         {valid({}), nullptr, {{"big", (64u << 20) + 1}}},
         "the entry big is larger than 64 MiB"},
        {"too much in all",
         {valid({{"last", "x"}}),
          nullptr,
          {{"a", 64u << 20}, {"b", 64u << 20}, {"c", 64u << 20}, {"d", 64u << 20}}},
         "the package's entries come to more than 256 MiB"},
        {"too many entries", {many}, "holds more than 1000 entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string package = dir.file("bad.tvp");
        if (c.package.entries.empty())
            dir.write("bad.tvp", "no zip");
        else
            writeBadPackage(package, c.package);
        // The target lies two levels deep, so the checks below can tell whether even its parent
        // was created.
        const LayoutPackageRead read = readLayoutPackage(package, dir.file("out/folder"));
        EXPECT_FALSE(read.read);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        EXPECT_TRUE(read.layoutPath.empty() && read.companionPath.empty() && read.kitPath.empty());
        // A "../evil" unpacked from out/folder would land in out/evil, so the absence of out rules
        // that out as well.
        EXPECT_FALSE(dir.exists("out"));
        EXPECT_FALSE(dir.exists("evil"));
    }
    // One entry fewer is within the limit.
    many.pop_back();
    writeZip(dir.file("many.tvp"), many);
    const LayoutPackageRead read = readLayoutPackage(dir.file("many.tvp"), dir.file("many"));
    EXPECT_TRUE(read.read) << read.error;
    // This package has no kit, and its manifest says nothing about models, so the reader must work
    // out what is missing from the layout itself.
    EXPECT_EQ(read.missingModels, std::vector<std::string>{"Can.mesh"});
}

TEST_F(LayoutPackageTest, ADamagedEntryOrAFolderInUseIsRefused) {
    const std::string layout = fieldOf({"Can.mesh"});
    // The layout is stored uncompressed so that its bytes can be found as they are in the raw
    // archive; deflated, the search below would not find them.
    writeZip(dir.file("damaged.tvp"),
             {{"package.json", R"({"version": 1})"}, {"layout.field", layout, ZIP_CM_STORE}});
    std::string bytes = dir.read("damaged.tvp");
    // Flips one bit inside the layout's data. The archive's structure and sizes stay intact, so
    // the damage shows only against the checksum that the zip format keeps for each entry.
    bytes[bytes.find(layout) + 40] ^= 1;
    dir.write("damaged.tvp", bytes);
    LayoutPackageRead read = readLayoutPackage(dir.file("damaged.tvp"), dir.file("out"));
    EXPECT_FALSE(read.read);
    EXPECT_EQ(read.error, "the package's layout (layout.field) is damaged");
    EXPECT_FALSE(dir.exists("out"));

    writeZip(dir.file("good.tvp"),
             {{"package.json", R"({"version": 1})"}, {"layout.field", layout}});
    // The target is the test's own folder, which already holds the archives. The package itself is
    // good, so the refusal comes from the folder.
    read = readLayoutPackage(dir.file("good.tvp"), dir.path.string());
    EXPECT_FALSE(read.read);
    EXPECT_NE(read.error.find("not empty"), std::string::npos) << read.error;
    read = readLayoutPackage(dir.file("absent.tvp"), dir.file("out"));
    EXPECT_FALSE(read.read);
    EXPECT_FALSE(read.error.empty());
}

TEST(PackageKit, TexturesAreTheNamesOfTextureLines) {
    // The cases cover quotes around a name, words after it, a name given twice, and comments both
    // on their own line and behind a name. In the last script nothing counts: a bare texture line
    // must not take its name from the next line, texture_alias is another word, and texture as a
    // material's name is not at the start.
    const struct {
        const char* script;
        std::vector<std::string> textures;
    } cases[] = {
        {"material a\n{\n texture_unit\n {\n  texture wood.png\n }\n}\n", {"wood.png"}},
        {"  texture \"bark.jpg\" 2d\r\n\ttexture bark.jpg\n", {"bark.jpg"}},
        {"// texture old.png\ntexture new.png // texture not.png\n", {"new.png"}},
        {"texture\ntexture_alias x\nmaterial texture\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texturesNamedIn(c.script), c.textures) << c.script;
}

} // namespace
