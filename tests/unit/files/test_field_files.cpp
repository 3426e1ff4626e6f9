/*
 * Drives the editor's reading, saving and recovery of layouts while the process stands in an empty
 * folder that has nothing to do with them. The layout and its companion of lanes are encoded into
 * bytes by small helpers, written under the fixture's home, and opened, saved or recovered through
 * files and recovery. The tests then compare messages, document state and the bytes on disk. When
 * a test ends, TearDown checks that the current folder is still the same and still empty, so a
 * relative path used by mistake fails whichever test ran it.
 */
#include "document/LaneFile.h"
#include "model/FieldCodec.h"

#include "EditorFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

// Gives an empty string when getcwd fails, for instance because the folder has been removed. As
// chdir refuses an empty path, TearDown then takes its other way out.
std::string currentFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// The whole session, engine included, runs with another folder current: the
// files are found by their absolute paths alone, and nothing lands in that folder.
class FilesElsewhere : public EditorFixture {
protected:
    // The order matters: the starting folder is noted before leaving it, and the move comes before
    // the base SetUp so that the engine already starts up in the other folder.
    void SetUp() override {
        started = currentFolder();
        ASSERT_EQ(chdir(elsewhere.path.c_str()), 0);
        EditorFixture::SetUp();
    }
    void TearDown() override {
        // The base goes first so that whatever it writes while shutting down is still caught by
        // the checks below.
        EditorFixture::TearDown();
        // getcwd gives a path with links resolved, while the temporary folder may be reached
        // through one, so the expected path is made canonical before comparing.
        EXPECT_EQ(currentFolder(), std::filesystem::canonical(elsewhere.path).string());
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path));
        // Out of the folder before it goes; where the run started may have gone already.
        if (chdir(started.c_str()) != 0) {
            ASSERT_EQ(chdir(std::filesystem::temp_directory_path().c_str()), 0);
        }
    }

    // Gives the bytes of a saved layout with this many bunkers, 10 apart along x: the first at
    // 1200, the second at 1210.
    std::string layoutBytes(std::size_t bunkers) const {
        Layout layout;
        for (std::size_t i = 0; i < bunkers; ++i)
            layout.place(defaultKitModel(0), {{1200.0f + 10 * i, 0, 1250}, {}});
        std::string error;
        return encodeField(layout.dimensions, layout.bunkers(), error);
    }
    // Gives the text of a companion that holds one lane and nothing else, ready to be written
    // beside a layout.
    std::string oneLane() const {
        LayoutCompanion companion;
        companion.lanes.push_back(Lane{1, {1200, 0, 1200}, {1300, 0, 1300}, Stance::Standing});
        return encodeCompanion(companion, FieldDimensions{});
    }

    // A member, so it exists before SetUp moves into it and is removed only after TearDown has
    // moved out.
    TempDir elsewhere;
    std::string started;
};

TEST_F(FilesElsewhere, OpensAFileByItsAbsolutePathAndTellsWhatItFound) {
    const std::string whole = layoutBytes(2);
    const struct {
        const char* name;
        std::string bytes;
        // With nullopt no companion is written, which is different from one that cannot be read.
        std::optional<std::string> companion;
        // When not empty, the read gives no layout and the rest of the row is not looked at.
        std::string refusal;
        bool lanesRefused;
        const char* copied; // the untitled copy's message after "The file PATH "
        std::size_t bunkers;
        std::size_t lanes;
        // Used only where lanesRefused is set. The last row replaces it with a reason of its own.
        const char* lanesReason = "version 1 or 2 expected";
    } cases[] = {
        {"whole, with its lanes", whole, oneLane(), "", false, nullptr, 2, 1},
        {"whole, no companion", whole, std::nullopt, "", false, nullptr, 2, 0},
        {"no layout file", "KNQFIELD", std::nullopt, "CORRUPT FILE, INCORRECT HEADER", false,
         nullptr, 0, 0},
        {"cut inside the second bunker", whole.substr(0, whole.size() - 10), std::nullopt, "",
         false,
         "ends inside bunker 2 of 2. The 1 bunker before it opens as an untitled copy; the file "
         "is left as it is.",
         1, 0},
        {"a companion it cannot read", whole, std::string("{\"version\": 9}"), "", true, nullptr, 2,
         0},
        {"a player behind a bunker the layout lacks", whole,
         std::string(R"({"version": 2, "lanes": [], "players": [{"team": "home", "number": 1,)"
                     R"( "start": {"x": 1100, "z": 1250}, "stance": "prone", "speed": 6.5,)"
                     R"( "cover": 3}]})"),
         "", true, nullptr, 2, 0,
         "entry 1 of the players covers behind a bunker that is not one of the layout's 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Something must be open before the read, so that a refusal can be seen to leave the
        // document on kept.field.
        editorApp.document.replace(Layout{}, home.file("kept.field"));
        // A layout replaced keeps an unsaved mark of the copy before it: cleared here.
        editorApp.document.markSaved(home.file("kept.field"));
        const std::string path = home.file("case.field");
        home.write("case.field", c.bytes);
        // Every case uses the same path, so a companion or a set-aside copy from the case before
        // would otherwise be taken for this one's.
        std::filesystem::remove(lanesFileOf(path));
        std::filesystem::remove(lanesFileOf(path) + ".unread");
        if (c.companion)
            home.write("case.field.lanes", *c.companion);

        // Opening has two steps: read looks at the files and reports, and take puts the result
        // into the document. A refused file ends after the first step, with the old document still
        // open.
        LayoutRead read = files.read(path);
        if (!c.refusal.empty()) {
            EXPECT_FALSE(read.layout);
            EXPECT_EQ(read.refusal, c.refusal);
            EXPECT_EQ(editorApp.document.path(), home.file("kept.field"));
            continue;
        }
        ASSERT_TRUE(read.layout);
        // Stays empty unless the companion is refused, so the comparison also catches a warning
        // nobody expected.
        std::vector<std::string> warnings;
        if (c.lanesRefused)
            warnings.push_back("Failed To Read Lanes: " + lanesFileOf(path) + " (" + c.lanesReason +
                               "). The Layout Opens Without Them; "
                               "That File Is Kept.");
        EXPECT_EQ(read.warnings, warnings);
        // The read is moved from here, so its warnings have to be checked before this. The text
        // returned is empty when the file opened as itself.
        const std::string copied = files.take(std::move(read));
        EXPECT_EQ(bunkerCount(), c.bunkers);
        EXPECT_EQ(editorApp.document.layout().lanes.size(), c.lanes);
        if (c.copied) {
            EXPECT_EQ(copied, "The file " + path + " " + c.copied);
            // A copy rescued from a cut file has no path and counts as modified: a plain save
            // cannot land on the damaged file, and the rescued bunkers are known to be unsaved.
            EXPECT_TRUE(editorApp.document.path().empty());
            EXPECT_TRUE(editorApp.document.isModified());
        } else {
            EXPECT_EQ(copied, "");
            EXPECT_EQ(editorApp.document.path(), path);
            EXPECT_FALSE(editorApp.document.isModified());
        }
        // Checked before any save, to show that opening by itself does not touch the file, not
        // even the cut one.
        EXPECT_EQ(home.read("case.field"), c.bytes);
        if (c.copied)
            continue;
        // Saved back, the file is the same; the layout keeps its kits beside it, so a
        // companion that could not be read is set aside, never written over.
        EXPECT_TRUE(files.save().written);
        EXPECT_EQ(home.read("case.field"), c.bytes);
        if (c.lanesRefused) {
            // The refused rows both have a companion, so the optional holds a value here.
            EXPECT_EQ(home.read("case.field.lanes.unread"), *c.companion);
        }
        std::string error;
        // After the save a readable companion must stand beside the layout, also where the one
        // found there had been refused.
        EXPECT_TRUE(readCompanionBeside(path, FieldDimensions{}, error)) << error;
    }
    // Everything came back as return values; no message box was raised in any of the cases.
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(FilesElsewhere, AFailedSaveOrSaveAsSaysWhyAndLeavesTheFileAsItWas) {
    const std::string bytes = layoutBytes(1);
    home.write("mine.field", bytes);
    home.write("theirs.field", bytes);
    ASSERT_TRUE(open(home.file("mine.field")));
    // Mode 0444 takes the write permission from the owner as well. It is set after opening, so the
    // failure comes from the save and not from the read.
    for (const char* name : {"mine.field", "theirs.field"})
        ASSERT_EQ(chmod(home.file(name).c_str(), 0444), 0);
    // Without a change the bytes would be the same either way, and the checks below could not tell
    // a refused save from one that went through.
    placeBunkerAt({1300, 0, 1200});

    const FileWritten saved = files.save();
    EXPECT_FALSE(saved.written);
    EXPECT_EQ(saved.error,
              "Failed To Save Field: " + home.file("mine.field") + " (the file is read-only)");
    // Save As names the file with the extension it gets.
    const FileWritten savedAs = files.saveAs(home.file("theirs"));
    EXPECT_FALSE(savedAs.written);
    EXPECT_EQ(savedAs.error,
              "Failed To Save Field: " + home.file("theirs.field") + " (the file is read-only)");

    EXPECT_EQ(home.read("mine.field"), bytes);
    EXPECT_EQ(home.read("theirs.field"), bytes);
    // A failed Save As must not move the document to the new path, nor may either failure clear
    // the unsaved mark.
    EXPECT_EQ(editorApp.document.path(), home.file("mine.field"));
    EXPECT_TRUE(editorApp.document.isModified());

    // A companion that cannot be written is named as such, the layout beside it written.
    std::filesystem::create_directory(home.file("fresh.field.lanes"));
    editorApp.document.addLane(Lane{0, {1200, 0, 1200}, {1300, 0, 1300}});
    const FileWritten lanes = files.saveAs(home.file("fresh.field"));
    EXPECT_FALSE(lanes.written);
    EXPECT_EQ(lanes.error,
              "Failed To Save Lanes: " + home.file("fresh.field.lanes") + " (not a regular file)");
    // Two records: the bunker from layoutBytes(1) and the one placed above. The result says not
    // written, yet the layout itself is complete on disk.
    EXPECT_EQ(home.read("fresh.field").size(),
              fieldFormat::headerSize + 2 * fieldFormat::recordSize);
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(FilesElsewhere, RecoveryCopiesAndTheAutosaveComeBackWithTheirLanes) {
    placeBunkerAt({1300, 0, 1200});
    editorApp.document.addLane(Lane{0, {1200, 0, 1200}, {1300, 0, 1300}});
    // The starting state: the recovery folder can be used and holds nothing from an earlier
    // session. A leftover copy would make the checks below pass for the wrong reason.
    EXPECT_EQ(recovery.folderProblem(), "");
    EXPECT_EQ(recovery.lostSessionCopy(), "");

    ASSERT_TRUE(recovery.autosave());
    const std::string autosaved = recovery.lostSessionCopy();
    EXPECT_EQ(autosaved, home.file("tmp/autosave.field"));
    const std::optional<Layout> fromAutosave = FieldFiles::readQuietly(autosaved);
    ASSERT_TRUE(fromAutosave);
    EXPECT_EQ(fromAutosave->bunkers().size(), 1u);
    EXPECT_EQ(fromAutosave->lanes.size(), 1u);

    // At exit with the changes unsaved: the copy and its marker, the autosave gone.
    EXPECT_TRUE(recovery.writeAtExit().written);
    // The autosave is removed together with its lanes file, so the copy that lostSessionCopy names
    // next can only be the one written at exit.
    recovery.removeAutosave();
    EXPECT_FALSE(home.exists("tmp/autosave.field"));
    EXPECT_FALSE(home.exists("tmp/autosave.field.lanes"));
    EXPECT_EQ(recovery.lostSessionCopy(), home.file("tmp/recovery.field"));
    const std::optional<Layout> fromExit = FieldFiles::readQuietly(recovery.lostSessionCopy());
    ASSERT_TRUE(fromExit);
    EXPECT_EQ(fromExit->bunkers().size(), 1u);
    EXPECT_EQ(fromExit->lanes.size(), 1u);
    recovery.forgetLostSession();
    EXPECT_EQ(recovery.lostSessionCopy(), "");

    // Without tmp/, the copy at exit names the file as the home's users know it.
    std::filesystem::remove_all(home.path / "tmp");
    const FileWritten lost = recovery.writeAtExit();
    EXPECT_FALSE(lost.written);
    EXPECT_EQ(lost.error, "Failed To Save Field: tmp/recovery.field (No such file or directory)");
    // rfind with position 0 tests whether the text begins with this. The system's reason in the
    // brackets is left out of the comparison.
    EXPECT_EQ(recovery.folderProblem().rfind(
                  "The folder " + home.path.string() + "/tmp cannot be written (", 0),
              0u);
    EXPECT_FALSE(recovery.autosave());
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(FilesElsewhere, AWholeSessionLeavesTheCurrentFolderAsItWas) {
    const std::string before = currentFolder();
    placeBunkerAt({1300, 0, 1200});
    // Save, open, resize, autosave, recovery copy, renderer setting and log are run one after the
    // other, as each of them touches files and could use a relative path.
    ASSERT_TRUE(save(home.file("session.field")));
    ASSERT_TRUE(open(home.file("session.field")));
    resizeField(parts, {20, 40, 18, 36, 20});
    editorApp.rebuildScene();
    ASSERT_TRUE(recovery.autosave());
    writeRecoveryCopy();
    editorApp.writeRendererSetting();
    editorApp.readRendererSetting();
    editorApp.log("Still Here");
    EXPECT_EQ(currentFolder(), before);
    // The part after << runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(told.empty()) << told.front();
    EXPECT_TRUE(home.exists("info.tvxs"));
    const std::vector<std::string> log = logEntries();
    EXPECT_EQ(log.back(), "Still Here");
}

TEST_F(FilesElsewhere, TheUnderlaysImageIsKeptRelativeToTheLayoutAndOpensWhenItIsGone) {
    // The picture is not there: the underlay is kept all the same, shown as missing.
    const std::string picture = home.file("pictures/sheet.png");
    Layout layout;
    Underlay underlay;
    underlay.image = picture;
    underlay.imageWidth = 1500;
    underlay.imageHeight = 1200;
    underlay.pins = {{{150, 120}, {1100, 1130}}};
    layout.underlay = underlay;
    editorApp.document.replace(std::move(layout));
    std::filesystem::create_directories(home.path / "layouts/2024");
    const std::string path = home.file("layouts/2024/finals.field");
    ASSERT_TRUE(files.saveAs(path).written);
    ASSERT_TRUE(recovery.autosave());
    // Gives the image path as stored in the companion, or the decoding error in its place, so that
    // a companion that does not decode shows its reason in the failed comparison.
    const auto keptImage = [&](const std::string& field) {
        std::string error;
        const auto kept = decodeCompanion(home.read(field + ".lanes"), FieldDimensions{}, error);
        return kept && kept->underlay ? kept->underlay->image : error;
    };
    // Each path is counted from the folder of its own layout: two levels up from layouts/2024, one
    // from tmp, both reaching the same picture.
    EXPECT_EQ(keptImage("layouts/2024/finals.field"), "../../pictures/sheet.png");
    EXPECT_EQ(keptImage("tmp/autosave.field"), "../pictures/sheet.png");

    const std::optional<Layout> recovered =
        FieldFiles::readQuietly(home.file("tmp/autosave.field"));
    ASSERT_TRUE(recovered && recovered->underlay);
    // Reading turns the relative path back into the absolute one, also for the autosave, which
    // lies in another folder than the layout.
    EXPECT_EQ(recovered->underlay->image, picture);
    LayoutRead read = files.read(path);
    ASSERT_TRUE(read.layout && read.layout->underlay);
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(read.layout->underlay->image, picture);
    EXPECT_EQ(read.layout->underlay->pins.size(), 1u);
    recovery.forgetLostSession();
}

// An opened package's picture lives in a folder gone after the session: the
// layout saved elsewhere takes a copy beside it; a picture elsewhere is not copied.
TEST_F(FilesElsewhere, AnUnderlayFromAPassingFolderIsCopiedBesideTheSavedLayout) {
    std::filesystem::create_directories(home.path / "extracted");
    const std::string picture = home.file("extracted/underlay.png");
    home.write("extracted/underlay.png", "picture bytes");
    // Marks the folder as one that will not last. From here on a save has to copy pictures out of
    // it.
    files.treatAsPassing(home.file("extracted"));
    Layout layout;
    Underlay underlay;
    underlay.image = picture;
    underlay.imageWidth = 10;
    underlay.imageHeight = 10;
    layout.underlay = underlay;
    editorApp.document.replace(std::move(layout));
    ASSERT_TRUE(files.saveAs(home.file("final.field")).written);
    std::string error;
    const auto kept = decodeCompanion(home.read("final.field.lanes"), FieldDimensions{}, error);
    ASSERT_TRUE(kept && kept->underlay) << error;
    // The copy is named after the layout, "final" before ".underlay.png", and the companion refers
    // to it by that bare name, so the two can be moved together.
    EXPECT_EQ(kept->underlay->image, "final.underlay.png");
    EXPECT_EQ(home.read("final.underlay.png"), "picture bytes");
    // Saved again: the copy is its own; a file of that name with other bytes is not.
    ASSERT_TRUE(files.saveAs(home.file("final.field")).written);
    EXPECT_EQ(home.read("final.underlay.png"), "picture bytes");
    // The name the copy would take is already in use with different bytes, so the copy gets a
    // number before its extension and the other picture stays as it is.
    home.write("other.underlay.png", "someone's own picture");
    ASSERT_TRUE(files.saveAs(home.file("other.field")).written);
    EXPECT_EQ(home.read("other.underlay.png"), "someone's own picture");
    EXPECT_EQ(home.read("other.underlay 2.png"), "picture bytes");

    Layout own;
    // The folder's name only begins like the passing one. A plain comparison of the first letters
    // would take this picture for a passing one and copy it.
    underlay.image = home.file("extracted-not/mine.png");
    own.underlay = underlay;
    editorApp.document.replace(std::move(own));
    ASSERT_TRUE(files.saveAs(home.file("again.field")).written);
    EXPECT_FALSE(std::filesystem::exists(home.path / "again.underlay.png"));
}

} // namespace
