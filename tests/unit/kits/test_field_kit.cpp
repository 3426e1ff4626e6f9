/*
 * Writes small kit archives into a temporary home directory and loads them, first one at a time
 * through a single kit, then several together on a shelf. Loading a kit parses info.txt into
 * items, extracts their images and material scripts to tmp, and gives items their facts when the
 * archive holds a bunker table. Problems come back as messages in the load's result, which the
 * shelf passes on through a signal. An archive's path stays mounted after the kit is cleared and
 * is not parsed again, so cases that need a fresh parse write their archive under a new name.
 */
#include "KitFixture.h"

#include "kits/BunkerTable.h"
#include "kits/KitInfo.h"
#include "kits/KitShelf.h"

#include <OgreMaterialManager.h>

#include <optional>

namespace {

using FieldKitLoad = KitFixture;

// One info.txt and what must come of loading it. The result returned by the load and the kit's own
// state afterwards are listed separately, and both are checked.
struct GrammarCase {
    const char* name;
    std::string info;
    bool result;
    // Compared as a whole list, so a message too many or in another order fails the case; an empty
    // list means that the load has nothing to report.
    std::vector<std::string> messages;
    std::uint32_t itemCount;
    bool loaded;
};

// Split at its colons this gives Version, 1, Name, Field Kit, Author, Me, Notes, none: the values
// stand at the odd places, counted from 0.
const std::string header = "Version:1:Name:Field Kit:Author:Me:Notes:none:";

// Shows what the parser forgives and what it refuses. A missing header, a missing opening bracket
// and an unfinished last record still load. A version other than exactly "1", a comma or bracket
// out of place and a fourth comma in a record fail, and then even the complete records before the
// fault give no items.
TEST_F(FieldKitLoad, ReadsInfoTextByItsGrammar) {
    const GrammarCase cases[] = {
        {"header and one record", header + "\r\n" + record("a"), true, {}, 1, true},
        {"no colon at all", record("a") + record("b"), true, {}, 2, true},
        {"version 1 and a blank",
         "Version:1 :x:",
         false,
         {"Failed Because Of Incorrect Version"},
         0,
         false},
        {"version 10",
         "Version:10:" + record("a"),
         false,
         {"Failed Because Of Incorrect Version"},
         0,
         false},
        {"the opening bracket is optional", "a,a.bmp,a.mesh,a.material>", true, {}, 1, true},
        {"an open last record is dropped", record("a") + "<b,b.bmp", true, {}, 1, true},
        {"a comma before the first record",
         "Ver,sion:1:" + record("a"),
         false,
         {"Last Mode Was Not SM_NAME, Config File Is Corrupt"},
         0,
         false},
        {"a bracket inside a record",
         "<a,a.bmp<",
         false,
         {"Last Mode Was Not SM_NAME, Config File Is Corrupt"},
         0,
         false},
        {"a fourth comma: the items read before it are dropped",
         record("a") + "<b,b.bmp,b.mesh,b.material,x>",
         false,
         {"Failed Because Of Incorrect Format"},
         0,
         false},
        {"a blank after the first comma",
         "<a, a.bmp,a.mesh,a.material>",
         true,
         {"No File Length"},
         1,
         true},
        {"an empty info.txt",
         "",
         false,
         {"No File Length", "Failed To Load Config File"},
         0,
         false},
    };
    for (const GrammarCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A load that fails can leave the previous kit current, so without clearing, the cases
        // that expect 0 items could find those of the case before.
        fieldKit.clear();
        platform.boxes.clear();
        // The case's name becomes the archive's name, which gives each case a path that has not
        // been loaded yet.
        const std::string path = kit(std::string(c.name) + ".tvk", c.info);
        const KitLoad loaded = fieldKit.load(path);
        EXPECT_EQ(loaded.loaded, c.result);
        EXPECT_EQ(loaded.messages, c.messages);
        EXPECT_EQ(fieldKit.itemCount(), c.itemCount);
        EXPECT_EQ(fieldKit.loaded, c.loaded);
        EXPECT_EQ(fieldKit.items.size(), c.itemCount);
        // With no items, asking for the first one must give null and not reach past the end of the
        // list.
        EXPECT_EQ(fieldKit.item(0) != nullptr, c.loaded && c.itemCount > 0);
    }
}

// The parser adds everything since the last '>' to the name, leaving out the '<'. The first item's
// name therefore starts with the whole header and the second one's with the line break between the
// records.
TEST_F(FieldKitLoad, TextOutsideRecordsGoesIntoTheNextName) {
    ASSERT_TRUE(fieldKit.load(kit("k.tvk", header + "\r\n" + record("a") + "\r\n" + record("b"))));
    ASSERT_EQ(fieldKit.itemCount(), 2u);
    EXPECT_EQ(fieldKit.item(0)->name, header + "\r\na");
    EXPECT_EQ(fieldKit.item(1)->name, "\r\nb");
    EXPECT_EQ(fieldKit.item(0)->imageName, "a.bmp");
    EXPECT_EQ(fieldKit.item(0)->modelName, "a.mesh");
    EXPECT_EQ(fieldKit.item(0)->materialName, "a.material");
    // Places 1, 3, 5 and 7 of the text split at its colons: "1", "Field Kit", "Me" and "none".
    EXPECT_EQ(fieldKit.version, "1");
    EXPECT_EQ(fieldKit.headerText2, "Field Kit");
    EXPECT_EQ(fieldKit.headerText3, "Me");
    EXPECT_EQ(fieldKit.headerText4, "none");
    EXPECT_FALSE(fieldKit.item(0)->thumbnail.isNull());
    EXPECT_EQ(fieldKit.item(0)->thumbnail.size(), QSize(128, 128));
    // The material is known to Ogre by the name inside its script, not by the file's name, so
    // finding it shows that the script was parsed.
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists("Test/a"));
}

// The label is what a user can read, taken out of the longer name: the text after the last '<', or
// from the start of the line when there is none, with blanks at both ends removed. For " junk <B"
// it is "B". An empty label is kept as it is and does not fail the load.
TEST_F(FieldKitLoad, TheLabelIsTheNameAsWrittenInItsRecord) {
    // Gives the rest of a record after its name: for "a" it is ",a.bmp,a.mesh,a.material>".
    const auto files = [](const char* stem) {
        return std::string(",") + stem + ".bmp," + stem + ".mesh," + stem + ".material>";
    };
    const struct {
        const char* name;
        std::string info;
        std::vector<std::string> labels;
    } cases[] = {
        {"after the header line", header + "\r\n<Big Wedge" + files("a"), {"Big Wedge"}},
        {"one record a line", "<Snake" + files("a") + "\r\n<Can" + files("b"), {"Snake", "Can"}},
        {"text between records", "<A" + files("a") + " junk <B" + files("b"), {"A", "B"}},
        {"no '<': from the start of its line", header + "\nTree" + files("a"), {"Tree"}},
        {"blanks around", "< Tree\t" + files("a"), {"Tree"}},
        {"a colon kept", "Version:1:<a:x" + files("a"), {"a:x"}},
        {"empty", header + "\r\n<" + files("a"), {""}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A path already loaded is not parsed again: one archive per case.
        ASSERT_TRUE(fieldKit.load(kit("labels" + std::to_string(number++) + ".tvk", c.info)));
        std::vector<std::string> labels;
        for (std::uint32_t i = 0; i < fieldKit.itemCount(); ++i)
            labels.push_back(fieldKit.item(i)->label);
        EXPECT_EQ(labels, c.labels);
    }
}

// The header is found by counting colons over the whole text, records included. The pieces here
// are Version, 1, Name, Kit, "<a" and "x,a.bmp,a.mesh,a.material>", so place 5, normally the
// author, holds the end of the record. The item itself is still read correctly.
TEST_F(FieldKitLoad, AColonInARecordShiftsTheHeader) {
    ASSERT_TRUE(fieldKit.load(kit("k.tvk", "Version:1:Name:Kit:<a:x,a.bmp,a.mesh,a.material>")));
    EXPECT_EQ(fieldKit.headerText2, "Kit");
    EXPECT_EQ(fieldKit.headerText3, "x,a.bmp,a.mesh,a.material>");
    EXPECT_EQ(fieldKit.item(0)->name, "Version:1:Name:Kit:a:x");
}

TEST_F(FieldKitLoad, ASecondLoadOfAPathMountsAndParsesNothingAgain) {
    const std::string path = kit("k.tvk", record("a"));
    ASSERT_TRUE(fieldKit.load(path));
    // Counted after the first load, as the number that a second load must not raise.
    const auto locations = Ogre::ResourceGroupManager::getSingleton()
                               .getResourceLocationList(Ogre::RGN_DEFAULT)
                               .size();
    // The material and the image are both removed so that the second load shows which of its steps
    // run again: the material must stay away, while the image must come back.
    Ogre::MaterialManager::getSingleton().remove("Test/a", Ogre::RGN_DEFAULT);
    std::filesystem::remove(home.file("tmp/a.bmp"));

    ASSERT_TRUE(fieldKit.load(path));
    EXPECT_EQ(Ogre::ResourceGroupManager::getSingleton()
                  .getResourceLocationList(Ogre::RGN_DEFAULT)
                  .size(),
              locations);
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists("Test/a"));
    EXPECT_TRUE(home.exists("tmp/a.bmp")); // images are extracted on every load
    // The list gets an entry for each load, not for each mount, so the path stands in it twice
    // although Ogre has one location for it.
    EXPECT_EQ(fieldKit.mountedArchives, (std::vector<std::string>{path, path}));
    EXPECT_EQ(fieldKit.mountedCount, 2u);
}

// Clearing ends the kit's use of its extracted files but leaves the archive with Ogre. That is why
// a later load of the same path can skip the mounting.
TEST_F(FieldKitLoad, ClearDeletesTheExtractedFilesAndKeepsTheMounts) {
    const std::string path = kit("k.tvk", record("a"));
    ASSERT_TRUE(fieldKit.load(path));
    EXPECT_TRUE(home.exists("tmp/a.bmp"));
    EXPECT_TRUE(home.exists("tmp/a.material"));
    fieldKit.clear();
    EXPECT_FALSE(home.exists("tmp/a.bmp"));
    EXPECT_FALSE(home.exists("tmp/a.material"));
    EXPECT_EQ(fieldKit.itemCount(), 0u);
    EXPECT_FALSE(fieldKit.loaded);
    EXPECT_TRUE(fieldKit.isArchiveMounted(path));
}

TEST_F(FieldKitLoad, BrokenArchivesFailAndLeaveTheCurrentKitCurrent) {
    home.write("not-a-zip.tvk", "this is plain text, not an archive");
    // A well-formed zip whose entry uses a compression method that the loader does not accept; it
    // fails like a file that is no archive.
    writeZip(home.file("bzip2.tvk"), {{"info.txt", record("a"), ZIP_CM_BZIP2}});
    writeZip(home.file("no-info.tvk"), {{"a.bmp", bitmap()}});
    // The helper returns a full path, while reading from the home directory takes a name within
    // it, hence the filename.
    const std::string whole =
        home.read(std::filesystem::path(kit("whole.tvk", record("a"))).filename());
    // A zip keeps its directory of entries at the end, so the first half of the file has lost it
    // and cannot be opened.
    home.write("truncated.tvk", whole.substr(0, whole.size() / 2));
    const struct {
        const char* file;
        std::vector<std::string> messages;
    } cases[] = {
        {"missing.tvk", {"Failed To Load Field Kit"}},
        {"not-a-zip.tvk", {"Failed To Load Field Kit"}},
        {"bzip2.tvk", {"Failed To Load Field Kit"}},
        {"no-info.tvk", {"No File Length", "Failed To Load Config File"}},
        {"truncated.tvk", {"Failed To Load Field Kit"}},
    };
    // Loaded before the broken ones, so that each failure has a current kit it could damage; the
    // item and its thumbnail are checked after every case.
    ASSERT_TRUE(fieldKit.load(kit("good.tvk", record("a"))));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const KitLoad loaded = fieldKit.load(home.file(c.file));
        EXPECT_FALSE(loaded.loaded);
        // Returned for the window to show; the kit shows nothing itself.
        EXPECT_EQ(loaded.messages, c.messages);
        EXPECT_TRUE(platform.boxes.empty());
        EXPECT_EQ(fieldKit.itemCount(), 1u); // the good kit stays current
        ASSERT_NE(fieldKit.item(0), nullptr);
        EXPECT_FALSE(fieldKit.item(0)->thumbnail.isNull());
        // This matters most for no-info.tvk, which opens as a zip and fails later, at its missing
        // info.txt: it must not stay mounted either.
        EXPECT_FALSE(fieldKit.isArchiveMounted(home.file(c.file)));
    }
}

// Item names come from info.txt and are used both to write files into tmp and to delete them on
// clear, so both steps are tried here with names that point elsewhere: a parent directory, an
// absolute path, a backslash, an empty name and "..".
TEST_F(FieldKitLoad, EntryNamesNeverReachOutsideTmp) {
    // Files a hostile kit would like to overwrite or delete.
    home.write("victim.bmp", "keep me");
    home.write("victim.material", "keep me too");
    // Gives "sub\b.material" a directory to land in if the backslash were taken for a separator;
    // the last line checks that it stays empty.
    std::filesystem::create_directory(home.path / "sub");
    const std::string info = "<a,../victim.bmp,a.mesh,../victim.material>"
                             "<b," +
                             home.file("victim.bmp") +
                             ",b.mesh,sub\\b.material>"
                             "<c,,c.mesh,..>";
    writeZip(home.file("hostile.tvk"), {{"info.txt", info},
                                        {"../victim.bmp", bitmap()},
                                        {"../victim.material", material("Test/evil")},
                                        {"sub\\b.material", material("Test/b")}});
    // Unusable names cost the items their images and scripts, not the kit its load: three records
    // still give three items.
    EXPECT_TRUE(fieldKit.load(home.file("hostile.tvk")));
    EXPECT_EQ(fieldKit.itemCount(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(fieldKit.item(i)->thumbnail.isNull());
    // The archive does hold this script under its "../" name, so its absence shows that the entry
    // was not parsed.
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists("Test/evil"));
    // Has to come before the checks on the files: extraction could have overwritten them, and this
    // call could have deleted them.
    fieldKit.clear();
    EXPECT_EQ(home.read("victim.bmp"), "keep me");
    EXPECT_EQ(home.read("victim.material"), "keep me too");
    EXPECT_TRUE(std::filesystem::is_empty(home.path / "tmp"));
    EXPECT_TRUE(std::filesystem::is_empty(home.path / "sub"));
}

TEST_F(FieldKitLoad, MissingItemEntriesAreReportedAndTheLoadGoesOn) {
    // Two records need two images and two scripts, but just one image is packed, which leaves
    // three entries missing.
    writeZip(home.file("k.tvk"), {{"info.txt", record("a") + record("b")}, {"b.bmp", bitmap()}});
    const KitLoad loaded = fieldKit.load(home.file("k.tvk"));
    EXPECT_TRUE(loaded.loaded);
    // a.bmp, a.material and b.material: each missing entry once; the empty
    // extracted scripts are not parsed.
    EXPECT_EQ(loaded.messages,
              (std::vector<std::string>{"No File Length", "No File Length", "No File Length"}));
    EXPECT_EQ(home.read("tmp/a.material"), "");
    EXPECT_TRUE(fieldKit.item(0)->thumbnail.isNull());
    // The second item keeps its image although the first one's is missing, so one failure does not
    // end the work on the items after it.
    EXPECT_FALSE(fieldKit.item(1)->thumbnail.isNull());
}

// The table is an extra: a kit loads with or without it. A table that cannot be used adds one
// message with the reason and leaves the items without facts, even where a single value of a row
// is wrong.
TEST_F(FieldKitLoad, TheBunkerTableGivesItsItemsTheirFactsOrOnlyAMessage) {
    const std::string columns =
        "model,code,family,long,short,height,unit,footprint_source,height_source\n";
    const std::string unused = "The kit's bunker table was not used: ";
    const struct {
        const char* name;
        // No value means that the archive has no bunkers.csv, which is no problem and gives no
        // message. An empty text means that the entry is there but has no header, which is
        // reported.
        std::optional<std::string> table;
        std::vector<std::string> messages;
        bool facts; // item "a" has its row's
    } cases[] = {
        {"with a table", columns + "a,SD,small dorito,5.2,4.5,5,ft,measured,listed\n", {}, true},
        {"without one", std::nullopt, {}, false},
        {"a table that does not read",
         columns + "a,SD,small dorito,5.2,-4.5,5,ft,measured,listed\n",
         {unused + "bunkers.csv line 2: short must be more than 0: \"-4.5\""},
         false},
        {"an empty table", "", {unused + "bunkers.csv has no header line"}, false},
        {"a table past the limit",
         std::string(largestBunkerTable + 10, '#'),
         {unused + "bunkers.csv is larger than 1 MiB"},
         false},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ZipEntry> entries{{"info.txt", header + "\r\n" + record("a") + record("b")}};
        // Both items get their image and script, so that no message about a missing entry mixes
        // with those about the table.
        for (const char* stem : {"a", "b"}) {
            entries.push_back({std::string(stem) + ".bmp", bitmap()});
            entries.push_back(
                {std::string(stem) + ".material", material(std::string("T/") + stem)});
        }
        if (c.table)
            entries.push_back({"bunkers.csv", *c.table});
        // A new name for each case, because a path that is already loaded would not be parsed
        // again.
        const std::string path = home.file("table" + std::to_string(number++) + ".tvk");
        writeZip(path, entries);
        const KitLoad loaded = fieldKit.load(path);
        // Expected in every case, also when the table is refused.
        EXPECT_TRUE(loaded.loaded);
        EXPECT_EQ(loaded.messages, c.messages);
        ASSERT_EQ(fieldKit.itemCount(), 2u);
        const BunkerFacts& a = fieldKit.item(0)->facts;
        EXPECT_EQ(a.known(), c.facts);
        if (c.facts) {
            EXPECT_EQ(a.code, "SD");
            EXPECT_EQ(a.family, "small dorito");
            // The row is in feet and the facts are in meters: 5.2 x 0.3048 is 1.58496.
            EXPECT_NEAR(a.longSide, 5.2 * 0.3048, 1e-9);
            EXPECT_NEAR(a.shortSide, 4.5 * 0.3048, 1e-9);
            EXPECT_NEAR(a.height, 5 * 0.3048, 1e-9);
            EXPECT_EQ(a.footprintSource, SizeSource::Measured);
            EXPECT_EQ(a.heightSource, SizeSource::Listed);
        }
        // An item the table does not name stays without facts.
        EXPECT_FALSE(fieldKit.item(1)->facts.known());
        EXPECT_FALSE(fieldKit.item(1)->thumbnail.isNull());
    }

    // A row names the model's file, whatever the item is called in info.txt.
    writeZip(home.file("named.tvk"),
             {{"info.txt", header + "\r\n<Red one,a.bmp,a.mesh,a.material>"},
              {"a.bmp", bitmap()},
              {"a.material", material("T/named")},
              {"bunkers.csv", columns + "a,SD,small dorito,5.2,4.5,5,ft,measured,listed\n"}});
    // The row is for "a", the name of the mesh file without its ending, while the label is "Red
    // one"; finding the facts shows that the label plays no part in the match.
    ASSERT_TRUE(fieldKit.load(home.file("named.tvk")).loaded);
    EXPECT_EQ(fieldKit.item(0)->label, "Red one");
    EXPECT_EQ(fieldKit.item(0)->facts.code, "SD");
}

using KitShelfLoad = KitFixture;

// Two kits both hold b.mesh. It is looked up first in the files the layout prefers, then in the
// order of loading; a mesh that no kit has gives no result.
TEST_F(KitShelfLoad, KitsStandSideBySideAndAModelNameResolvesInTheStatedOrder) {
    std::vector<std::string> told;
    // Collects what the shelf reports, standing in for the window that would show it.
    QObject::connect(&kits, &KitShelf::message,
                     [&told](const std::string& message) { told.push_back(message); });
    const std::string header = "Version:1:Name:First:Author:Me:Notes:none:\r\n";
    ASSERT_TRUE(kits.add(kit("first.tvk", header + record("a") + record("b"))));
    ASSERT_TRUE(kits.addAndChoose(kit("second.tvk",
                                      "Version:1:Name:Second:Author:Me:Notes:none:"
                                      "\r\n" +
                                          record("b") + record("c"),
                                      {"b", "c"})));
    ASSERT_EQ(kits.size(), 2u);
    // The second kit is number 1 and its first item number 0: adding and choosing selects the new
    // kit's first item.
    EXPECT_EQ(kits.chosen, (std::optional<KitItemRef>(KitItemRef{1, 0})));
    // The second kit's "b.mesh" is the first's by name: it says so as it joins.
    EXPECT_EQ(told, std::vector<std::string>{"The kit Second has models of the same names as a kit "
                                             "loaded before it; bunkers of these are drawn as that "
                                             "kit's: b.mesh"});
    const struct {
        // File names without a directory, though the kits were added by their full paths.
        std::vector<std::string> preferred;
        const char* mesh;
        // The kit's place on the shelf, or no value where the model is in none of them.
        std::optional<std::size_t> kit;
    } cases[] = {
        {{}, "b.mesh", 0},             // load order
        {{"second.tvk"}, "b.mesh", 1}, // the layout's own record first
        {{"second.tvk"}, "a.mesh", 0}, // a model its recorded kit lacks
        {{}, "c.mesh", 1},
        {{}, "d.mesh", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh);
        // Set for each row before its lookup, the empty list included, as the answer for b.mesh
        // depends on it: 0 without a preference, 1 with second.tvk.
        kits.preferFiles(c.preferred);
        const auto found = kits.findModel(c.mesh);
        EXPECT_EQ(found ? std::optional<std::size_t>(found->kit) : std::nullopt, c.kit);
    }
    // Taken off, the chosen item goes with its kit; a kit failing to load leaves
    // the shelf as it was.
    kits.remove(1);
    // The choice pointed into kit 1, which is gone; keeping it would leave a reference to a place
    // that the shelf no longer has.
    EXPECT_FALSE(kits.chosen);
    // Drops the earlier message about shared model names, so that the comparison below sees just
    // what the failed load reports.
    told.clear();
    EXPECT_FALSE(kits.add(home.file("no-such.tvk")));
    EXPECT_EQ(kits.size(), 1u);
    // Its loader's message goes to the window's hands, not to a box of the shelf's own.
    EXPECT_EQ(told, std::vector<std::string>{"Failed To Load Field Kit"});
    EXPECT_TRUE(platform.boxes.empty());
}

// Kits found at start are added as a batch. Failures are gathered into one message, in the order
// given and with the loader's reason in brackets, so that several bad files do not raise several
// messages.
TEST_F(KitShelfLoad, KitsFoundAtStartThatCannotBeLoadedAreToldInOneMessage) {
    std::vector<std::string> told;
    QObject::connect(&kits, &KitShelf::message,
                     [&told](const std::string& message) { told.push_back(message); });
    // Counts the signal, since one batch should announce its change once and a batch that adds
    // nothing should not announce any.
    int changes = 0;
    QObject::connect(&kits, &KitShelf::contentsChanged, [&changes] { ++changes; });
    home.write("notes.tvk", "just some notes\n");
    const std::string good =
        kit("good.tvk", "Version:1:Name:Good:Author:Me:Notes:none:\r\n" + record("a"), {"a"});
    // The good kit stands between two bad ones: the first failure must not stop the batch, and the
    // last must not undo what was loaded.
    kits.addFound({home.file("notes.tvk"), good, home.file("gone.tvk")});
    ASSERT_EQ(kits.size(), 1u);
    EXPECT_EQ(kits.kit(0).headerText2, "Good");
    EXPECT_EQ(told, std::vector<std::string>{
                        "These kits could not be loaded and are left out of the palette: " +
                        home.file("notes.tvk") + " (Failed To Load Field Kit); " +
                        home.file("gone.tvk") + " (Failed To Load Field Kit)."});
    EXPECT_EQ(changes, 1);

    // Nothing loaded: nothing changed, and every kit is named.
    told.clear();
    kits.addFound({home.file("gone.tvk")});
    EXPECT_EQ(kits.size(), 1u);
    EXPECT_EQ(told.size(), 1u);
    // Still 1 from the batch before: the failed batch reported its message but did not signal a
    // change.
    EXPECT_EQ(changes, 1);
}

} // namespace
