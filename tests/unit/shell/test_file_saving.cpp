/*
 * Checks that files on disk are replaced completely or not at all. The tests write old files into
 * a scratch folder, call replaceFilesTogether for a group or replaceFileFrom for one file produced
 * in pieces, then compare the contents and the full list of names in the folder. That list is what
 * reveals a staged file left behind after success or failure.
 */
#include "shell/FileSaving.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Lists folders as well as files, at any depth, by their path relative to `folder`.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(std::filesystem::relative(entry.path(), folder).string());
    return names;
}

// One target exists and the other does not, so both replacing and creating are covered.
TEST(ReplaceFilesTogether, WritesEveryFileAndLeavesNothingElse) {
    TempDir dir;
    dir.write("a.png", "old a");
    std::string error;
    ASSERT_TRUE(
        replaceFilesTogether({{dir.file("a.png"), "new a"}, {dir.file("b.png"), "new b"}}, error))
        << error;
    EXPECT_EQ(dir.read("a.png"), "new a");
    EXPECT_EQ(dir.read("b.png"), "new b");
    EXPECT_EQ(namesIn(dir.path), (std::set<std::string>{"a.png", "b.png"}));
}

// A file that cannot be written, wherever it stands in the list, leaves every
// folder as it was: the old files whole, no new file, nothing staged.
TEST(ReplaceFilesTogether, OneFileThatCannotBeWrittenWritesNone) {
    // With the refused file last, the others have already been handled when the failure shows;
    // with it first, they have not.
    for (const char* blocked : {"first", "last"}) {
        SCOPED_TRACE(blocked);
        TempDir dir;
        dir.write("a.png", "old a");
        // A folder already bearing the target's name is what makes that file impossible to write.
        std::filesystem::create_directory(dir.path / "folder.png");
        const FileContents a{dir.file("a.png"), "new a"}, b{dir.file("b.png"), "new b"};
        const FileContents refused{dir.file("folder.png"), "bytes"};
        const std::vector<FileContents> files = std::string(blocked) == "first"
                                                    ? std::vector<FileContents>{refused, a, b}
                                                    : std::vector<FileContents>{a, b, refused};
        std::string error;
        EXPECT_FALSE(replaceFilesTogether(files, error));
        // The message has to name the file that was refused, not just say that saving failed.
        EXPECT_NE(error.find("folder.png"), std::string::npos) << error;
        EXPECT_EQ(dir.read("a.png"), "old a");
        EXPECT_EQ(namesIn(dir.path), (std::set<std::string>{"a.png", "folder.png"}));
    }
}

// The missing folder is not created: the listing at the end would show "gone".
TEST(ReplaceFilesTogether, AFolderThatIsNotThereWritesNone) {
    TempDir dir;
    dir.write("a.png", "old a");
    std::string error;
    EXPECT_FALSE(replaceFilesTogether(
        {{dir.file("a.png"), "new a"}, {dir.file("gone/b.png"), "new b"}}, error));
    EXPECT_EQ(dir.read("a.png"), "old a");
    EXPECT_EQ(namesIn(dir.path), std::set<std::string>{"a.png"});
}

// Pieces larger than the disk's writing step, and a producer that stops half
// way: the old file stays whole and nothing is left staged.
TEST(ReplaceFileFrom, WritesThePiecesInOrderOrNothing) {
    TempDir dir;
    dir.write("layout.field", "old");
    // 3 << 20 is 3,145,728 bytes, handed to the sink in a single call.
    const std::string big(3 << 20, 'x'), small = "tail";
    std::string error;
    ASSERT_TRUE(replaceFileFrom(
        dir.file("layout.field"),
        [&](const ByteSink& sink) { return sink(big.data(), big.size()) && sink("tail", 4); },
        error))
        << error;
    EXPECT_EQ(dir.read("layout.field"), big + small);

    dir.write("layout.field", "old");
    // The producer hands over the large piece and then reports failure, so there are staged bytes
    // to clean up.
    EXPECT_FALSE(replaceFileFrom(
        dir.file("layout.field"),
        [&](const ByteSink& sink) { return sink(big.data(), big.size()) && false; }, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.read("layout.field"), "old");
    EXPECT_EQ(namesIn(dir.path), std::set<std::string>{"layout.field"});
}

} // namespace
