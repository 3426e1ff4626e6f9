/*
 * Opens and saves layout files through the editor, then compares the document, the scene, the
 * messages and the bytes on disk with what the format demands. FieldBytes assembles input by hand,
 * so the reader is checked against literal bytes and not against the writer. A test puts such
 * bytes in the fixture's home folder, opens them by path and looks at told, where messages pile up
 * until it is cleared. The saving tests go the other way and examine the written file. Refused
 * input must leave the open document as it was.
 */
#include "model/FieldCodec.h"
#include "model/Units.h"

#include "EditorFixture.h"

#include <algorithm>
#include <cstring>

namespace {

// A layout file built byte by byte.
struct FieldBytes {
    // Grows front to back, so calls must come in file order: header, then the unit for version 2,
    // then the records.
    std::string bytes;
    FieldBytes& raw(const std::string& text) {
        bytes += text;
        return *this;
    }
    // Appends the object's own bytes, so the argument's type sets the width: 20.0f adds the 4
    // bytes a unit takes, while 20.0 would add 8. The byte order is the machine's.
    template <class T> FieldBytes& value(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        bytes.append(b, sizeof(T));
        return *this;
    }
    // Writes 29 bytes: 10 of magic, 1 of version, 2 of count and four 4-byte dimensions. A version
    // 2 caller adds the unit with value(), which makes 33. The count is written as given and not
    // compared with the records that follow, so a test can promise more bunkers than it supplies.
    FieldBytes& header(std::uint8_t version, std::uint16_t count, std::uint32_t fw = 16,
                       std::uint32_t fl = 30, std::uint32_t gw = 16, std::uint32_t gl = 30) {
        // The length is passed because a string built from the bare literal would end at the first
        // NUL and drop the last two bytes.
        raw(std::string("KNQFIELD\0\0", 10)).value(version).value(count);
        return value(fw).value(fl).value(gw).value(gl);
    }
    FieldBytes& record(const std::string& mesh, Ogre::Vector3 p,
                       Ogre::Quaternion q = Ogre::Quaternion::IDENTITY) {
        std::string name = mesh;
        // Pads the name with NULs to its fixed 256 bytes; with the seven floats after it a record
        // takes 256 + 28 = 284 bytes.
        name.resize(256, '\0');
        raw(name);
        // The rotation is stored with w first, after the position.
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
            value(f);
        return *this;
    }
};

// Adds to the editor fixture the helpers that set a known layout, write a test file and look up
// the resulting dimensions.
class FieldFile : public EditorFixture {
protected:
    // Gives the document a 16 by 30 field and grid, the values a refused file must leave in place,
    // and a unit that a version 0 file must keep.
    void openLayoutWithUnit(float unitScale) {
        Layout layout;
        layout.dimensions = {16, 30, 16, 30, unitScale};
        editorApp.document.replace(layout);
    }
    const FieldDimensions& dimensions() const { return editorApp.document.layout().dimensions; }
    // Writes the bytes into the home folder and returns the full path, ready for open().
    std::string file(const std::string& name, const std::string& bytes) {
        home.write(name, bytes);
        return home.file(name);
    }
    // A mesh the default kit does hold, so a record naming it loads without a message.
    std::string model() const { return defaultKitModel(0); }
};

// Runs a table of files through open(). The accepted ones use 20, 40, 18 and 36, which differ from
// the starting layout and from one another, so swapped or unread dimensions show up. The refused
// ones expect the starting 16, 30, 16, 30 and the unit in feet again.
TEST_F(FieldFile, ReadsEveryVersionAndRefusesWhatItCannotRead) {
    const float meters = 21.872265f;
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> messages;
        FieldDimensions after;
    } cases[] = {
        {"version 2 in meters",
         FieldBytes().header(2, 0, 20, 40, 18, 36).value(meters).bytes,
         {},
         {20, 40, 18, 36, meters}},
        {"version 1 is in yards",
         FieldBytes().header(1, 0, 20, 40, 18, 36).bytes,
         {},
         {20, 40, 18, 36, 20}},
        {"version 0 keeps the unit",
         FieldBytes().header(0, 0, 20, 40, 18, 36).bytes,
         {},
         {20, 40, 18, 36, feet().scale}},
        {"just the magic", "KNQFIELD", {"CORRUPT FILE, INCORRECT HEADER"}, {16, 30, 16, 30, feet().scale}},
        {"byte 8 not 0",
         "KNQFIELDX" + std::string(30, '\0'),
         {"CORRUPT FILE, INCORRECT HEADER"},
         {16, 30, 16, 30, feet().scale}},
        {"empty file", "", {"CORRUPT FILE, INCORRECT HEADER"}, {16, 30, 16, 30, feet().scale}},
        {"version 3",
         FieldBytes().header(3, 0).value(20.0f).bytes,
         {"This Version Is Not Supported"},
         {16, 30, 16, 30, feet().scale}},
        {"a zero dimension",
         FieldBytes().header(2, 0, 0, 40, 18, 36).value(20.0f).bytes,
         {"CORRUPT FILE, INVALID GRID OR FIELD"},
         {16, 30, 16, 30, feet().scale}},
        {"a huge dimension",
         FieldBytes().header(2, 0, 16, 4000000000u, 16, 30).value(20.0f).bytes,
         {"CORRUPT FILE, INVALID GRID OR FIELD"},
         {16, 30, 16, 30, feet().scale}},
        {"a unit that is not a number",
         FieldBytes().header(2, 0).value(NAN).bytes,
         {"CORRUPT FILE, INVALID GRID OR FIELD"},
         {16, 30, 16, 30, feet().scale}},
        {"a zero unit",
         FieldBytes().header(2, 0).value(0.0f).bytes,
         {"CORRUPT FILE, INVALID GRID OR FIELD"},
         {16, 30, 16, 30, feet().scale}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed before each case: version 1 leaves the unit at 20, and the version 0 case after
        // it would otherwise keep that instead of feet().scale.
        openLayoutWithUnit(feet().scale);
        told.clear();
        open(file("case.field", c.bytes));
        EXPECT_EQ(told, c.messages);
        const FieldDimensions& d = dimensions();
        EXPECT_EQ(editorApp.sceneDimensions, d); // the scene shows them
        EXPECT_EQ(
            std::vector<std::uint32_t>({d.fieldWidth, d.fieldLength, d.gridWidth, d.gridLength}),
            std::vector<std::uint32_t>(
                {c.after.fieldWidth, c.after.fieldLength, c.after.gridWidth, c.after.gridLength}));
        EXPECT_EQ(d.unitScale, c.after.unitScale);
        EXPECT_EQ(bunkerCount(), 0u);
        // Opening a file is not an edit, so there is nothing to undo afterwards, whether it was
        // read or refused.
        EXPECT_FALSE(editorApp.document.undoStack().canUndo());
    }
    EXPECT_TRUE(platform.boxes.empty()); // the files tell, they show nothing
    told.clear();
    // A path that leads nowhere fails with its own message, which carries the system's reason.
    EXPECT_FALSE(open(home.file("no-such.field")));
    EXPECT_EQ(told, std::vector<std::string>{"Failed To Open Field: " + home.file("no-such.field") +
                                             " (No such file or directory)"});
}

// Two of the three records name a mesh that no kit holds. The message lists names per bunker, not
// per distinct mesh, so x.mesh appears twice.
TEST_F(FieldFile, MissingModelsAreListedInOneMessageAndTheirBunkersKept) {
    open(file("m.field", FieldBytes()
                             .header(2, 3)
                             .value(20.0f)
                             .record("x.mesh", {1200, 0, 1200})
                             .record(model(), {1300, 0, 1250})
                             .record("x.mesh", {1210, 0, 1200})
                             .bytes));
    ASSERT_EQ(told.size(), 1u);
    const std::string text = told[0];
    EXPECT_EQ(text,
              "Error While Loading Field, You Could Not Have A Field Kit That Is Required To Load "
              "The Field. Failed To Find: x.mesh, x.mesh, ");
    // Every bunker stays; those without a model stand as placeholders, and the
    // file is written back as it was read.
    ASSERT_EQ(bunkerCount(), 3u);
    // Ids follow the order of the records from 0, so the two x.mesh bunkers are 0 and 2.
    EXPECT_EQ(editorApp.sceneSync.placeholders(), (std::set<BunkerId>{0, 2}));
    ASSERT_NE(bunkerNode(0), nullptr);
    EXPECT_EQ(bunkerNode(0)->getPosition(), Ogre::Vector3(1200, 0, 1200));
    EXPECT_EQ(bunkerNode(1)->getPosition(), Ogre::Vector3(1300, 0, 1250));
    // Standing in a placeholder does not count as a change to the layout.
    EXPECT_FALSE(editorApp.document.isModified());
    ASSERT_TRUE(save(home.file("m2.field")));
    EXPECT_EQ(home.read("m2.field"), home.read("m.field"));
}

TEST_F(FieldFile, AFileThatEndsInsideABunkerOpensWhatItHoldsAsAnUntitledCopy) {
    // The header promises three bunkers, but one whole record follows and then 264 of the 284
    // bytes of the second.
    FieldBytes whole = FieldBytes().header(2, 3).value(20.0f).record(model(), {1300, 0, 1250});
    std::string longName(256, 'n');              // no NUL byte: the name is all 256 bytes
    whole.raw(longName).value(1.0f).value(2.0f); // cut inside the position
    const std::string path = file("short.field", whole.bytes);
    ASSERT_TRUE(open(path));
    // Where it ends, not a kit, is what the message blames.
    EXPECT_EQ(told,
              std::vector<std::string>{"The file " + path +
                                       " ends inside bunker 2 of 3. The 1 bunker before it "
                                       "opens as an untitled copy; the file is left as it is."});
    EXPECT_NE(bunkerNode(0), nullptr);
    EXPECT_EQ(bunkerCount(), 1u);
    EXPECT_TRUE(editorApp.document.path().empty());
    EXPECT_TRUE(editorApp.document.isModified());
    EXPECT_EQ(home.read("short.field"), whole.bytes);
}

// Places three bunkers, deletes the last and saves, so the file must hold two records and no trace
// of the third.
TEST_F(FieldFile, SavingAndLoadingGiveTheSameBunkers) {
    const Ogre::Quaternion turned(Ogre::Radian(0.7f), Ogre::Vector3::UNIT_Y);
    resizeField(parts, {20, 40, 18, 36, feet().scale});
    placeBunkerAt({1300, 0, 1200}, turned);
    placeBunkerAt({1220, 0, 1260});
    placeBunkerAt({1250, 0, 1250});
    const Ogre::Vector2 third = screenPointOf({1250, 0, 1250});
    selectAt(third.x, third.y);
    deleteSelected(editorApp.document);
    EXPECT_TRUE(save(home.file("layout"))); // ".field" is added
    const std::string bytes = home.read("layout.field");
    // 33 bytes of header and two records of 284 make 601.
    ASSERT_EQ(bytes.size(), 33u + 2 * 284);
    // Version 2 sits at byte 10, after the magic and its two NULs; the count follows with its low
    // byte first.
    EXPECT_EQ(bytes.substr(0, 11), std::string("KNQFIELD\0\0\2", 11));
    EXPECT_EQ(bytes.substr(11, 2), std::string("\2\0", 2));

    // Resets the document first, so the values checked below must come from the file.
    newField(parts, FieldDimensions{});
    open(home.file("layout.field"));
    EXPECT_EQ(dimensions().fieldLength, 40u);
    EXPECT_EQ(dimensions().unitScale, feet().scale);
    ASSERT_EQ(bunkerCount(), 2u);
    EXPECT_EQ(bunkerNode(0)->getPosition(), Ogre::Vector3(1300, 0, 1200));
    // Compared exactly, as the floats are stored bit for bit and not as text.
    EXPECT_EQ(bunkerNode(0)->getOrientation(), turned);
    EXPECT_EQ(bunkerNode(1)->getPosition(), Ogre::Vector3(1220, 0, 1260));
    EXPECT_TRUE(told.empty());
}

// Follows the copies through two exits. The first leaves a copy with one bunker and reports no
// lost session; the second moves that copy to recovery.1.field and writes the two-bunker layout to
// recovery.field.
TEST_F(FieldFile, RecoveryCopiesKeepTheSessionBeforeAndMarkUnsavedChanges) {
    std::filesystem::create_directory(home.path / "tmp");
    placeBunkerAt({1300, 0, 1200});
    // Marks the layout as saved without writing plan.field, which is enough for the next exit to
    // count as clean.
    editorApp.document.markSaved(home.file("plan.field"));
    writeRecoveryCopy(); // a clean exit: no changes unsaved
    EXPECT_EQ(recovery.lostSessionCopy(), "");
    placeBunkerAt({1200, 0, 1200});
    ASSERT_TRUE(recovery.autosave());
    EXPECT_EQ(recovery.lostSessionCopy(), home.file("tmp/autosave.field"));
    writeRecoveryCopy(); // an exit with unsaved changes
    // The exit copy takes the place of the autosave, so lostSessionCopy() now names
    // recovery.field.
    EXPECT_FALSE(home.exists("tmp/autosave.field"));
    EXPECT_EQ(decodeField(home.read("tmp/recovery.1.field"), {}).records.size(), 1u);
    EXPECT_EQ(decodeField(home.read("tmp/recovery.field"), {}).records.size(), 2u);
    EXPECT_EQ(recovery.lostSessionCopy(), home.file("tmp/recovery.field"));
    ASSERT_TRUE(FieldFiles::readQuietly(recovery.lostSessionCopy()));
    EXPECT_EQ(FieldFiles::readQuietly(recovery.lostSessionCopy())->bunkers().size(), 2u);
    recovery.forgetLostSession();
    EXPECT_EQ(recovery.lostSessionCopy(), "");
    const std::vector<std::string> log = logEntries();
    EXPECT_NE(std::find(log.begin(), log.end(), "Kept The Previous Recovery Copy"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Autosaved The Field"), log.end());
}

// The folder's name holds ".field" in its middle, and that is enough for save() to leave the path
// alone. With no bunkers the file is the 33-byte header.
TEST_F(FieldFile, AnEmptyLayoutIs33BytesAndAPathWithFieldGetsNothingAdded) {
    std::filesystem::create_directory(home.path / "my.field.d");
    save(home.file("my.field.d/plain"));
    EXPECT_EQ(home.read("my.field.d/plain").size(), 33u);
    EXPECT_FALSE(home.exists("my.field.d/plain.field"));
}

TEST_F(FieldFile, AFailedSaveTouchesNothingAndSaysSo) {
    std::filesystem::create_directory(home.path /
                                      "taken.field"); // a folder where the file would go
    home.write("taken.field/inside", "kept");
    placeBunkerAt({1300, 0, 1200});
    EXPECT_FALSE(save(home.file("taken.field")));
    // Fails for another reason: the folder to write into does not exist.
    EXPECT_FALSE(save(home.file("no-such-folder/x.field")));
    ASSERT_EQ(told.size(), 2u);
    // Both messages must start with this text; rfind with position 0 matches at the very beginning
    // or not at all.
    for (const std::string& text : told)
        EXPECT_EQ(text.rfind("Failed To Save Field: ", 0), 0u) << text;
    EXPECT_EQ(home.read("taken.field/inside"), "kept");
    // No half-written file is left beside the target.
    for (const auto& entry : std::filesystem::directory_iterator(home.path))
        EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos);
}

// encodeField() returns an empty string when it refuses and puts the reason in error. Both limits
// are tried one step beyond: a name of 256 characters would leave no room for a NUL in its 256
// bytes, and 65536 bunkers overflow the 16-bit count.
TEST_F(FieldFile, ALayoutTheFormatCannotHoldIsRefused) {
    std::string error;
    EXPECT_TRUE(encodeField(editorApp.sceneDimensions, {{0, std::string(256, 'm'), {}, {}}}, error)
                    .empty());
    EXPECT_NE(error.find("Longer Than 255"), std::string::npos);
    EXPECT_EQ(
        encodeField(editorApp.sceneDimensions, {{0, std::string(255, 'm'), {}, {}}}, error).size(),
        33u + 284);
    EXPECT_TRUE(encodeField(editorApp.sceneDimensions,
                            std::vector<Bunker>(65536, {0, "a.mesh", {}, {}}), error)
                    .empty());
    EXPECT_NE(error.find("65535"), std::string::npos);
}

} // namespace

namespace {

// Cuts a three-bunker file at each length from 0 to 600. Below 33 bytes it is refused; from there
// on it opens with the bunkers that are complete and says where it ends.
TEST_F(FieldFile, AFileCutAtAnyByteOfItsHeaderOrFirstTwoBunkersIsNeverTakenForWhole) {
    const std::string whole = FieldBytes()
                                  .header(2, 3)
                                  .value(20.0f)
                                  .record(model(), {1300, 0, 1250})
                                  .record(model(), {1310, 0, 1250})
                                  .record(model(), {1320, 0, 1250})
                                  .bytes;
    constexpr std::size_t header = fieldFormat::headerSize, record = fieldFormat::recordSize;
    for (std::size_t length = 0; length < header + 2 * record; ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        // The path serves as a marker: it survives a refused file and is emptied by a partly read
        // one.
        editorApp.document.replace(Layout{}, "kept.field");
        told.clear();
        const std::string path = file("cut.field", whole.substr(0, length));
        const bool opened = open(path);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(home.read("cut.field"), whole.substr(0, length));
        if (length < header) { // no layout to speak of: refused, the layout on screen stays
            EXPECT_FALSE(opened);
            EXPECT_EQ(editorApp.document.path(), "kept.field");
            continue;
        }
        // Whole records before the cut, rounded down: length 316 gives 283 / 284 = 0 and blames
        // bunker 1, while 317 gives 1 and blames bunker 2, though the cut falls exactly between
        // records.
        const std::size_t kept = (length - header) / record;
        ASSERT_TRUE(opened);
        EXPECT_EQ(bunkerCount(), kept);
        EXPECT_NE(told[0].find("ends inside bunker " + std::to_string(kept + 1) + " of 3"),
                  std::string::npos)
            << told[0];
        EXPECT_TRUE(editorApp.document.path().empty());
        EXPECT_TRUE(editorApp.document.isModified());
    }
}

} // namespace
