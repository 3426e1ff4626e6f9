/*
 * Checks how the program finds its own folder and how it reads its command line. The path and
 * command line tests are tables of inputs with expected results. The home folder tests change the
 * process's current folder to a scratch one, with or without a "tarvex" file in it, and then call
 * findHomeDir.
 */
#include "shell/CommandLine.h"
#include "shell/HomeDir.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(ParentDirectory, DropsTheLastComponent) {
    // Both kinds of slash separate, and a trailing one only ends an empty last component. Without
    // a separator that counts, the first two characters remain: "name" gives "na", while "ab"
    // stays whole.
    const struct {
        const char* path;
        const char* parent;
    } cases[] = {
        {"/opt/tarvex/bin", "/opt/tarvex"},
        {"/opt/tarvex/bin/", "/opt/tarvex/bin"},
        {"C:\\Games\\Tarvex\\bin", "C:\\Games\\Tarvex"},
        {"C:/bin", "C:"},
        {"/x", "/x"}, // a separator before the third character does not count
        {"ab", "ab"},
        {"name", "na"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parentDirectory(c.path), c.parent) << c.path;
}

TEST(FindHomeDir, TakesTheCurrentFolderWhenItHoldsTheProgram) {
    TempDir dir;
    dir.write("tarvex", "");
    // The current folder belongs to the whole process, so a test that relies on it sets its own
    // first.
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    const std::string home = findHomeDir();
    ASSERT_FALSE(home.empty());
    // Canonical paths are compared because the same folder may be spelled differently, for
    // instance through a symbolic link.
    EXPECT_EQ(std::filesystem::canonical(home), std::filesystem::canonical(dir.path));
}

TEST(FindHomeDir, FailsWhenNeitherCandidateHoldsTheProgram) {
    TempDir dir; // the test binary's own folder holds no "tarvex" either
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    EXPECT_TRUE(findHomeDir().empty());
    // The candidates were looked into, not entered.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.path));
}

TEST(CommandLine, ChoosesFieldKitOrNothing) {
    // Arguments are joined with a space, so "/my" and "fields/a.field" form one path, and
    // surrounding quotes are dropped. The ending must be last for "finals.tvp.txt" to be Other,
    // yet ".field" inside a path outranks a final ".tvk". Two characters are too few and are
    // ignored.
    const struct {
        std::vector<std::string> arguments;
        CommandLineKind kind;
        const char* path;
    } cases[] = {
        {{}, CommandLineKind::Ignored, ""},
        {{"ab"}, CommandLineKind::Ignored, ""},
        {{"\"\"\""}, CommandLineKind::Other, ""},
        {{"a.field"}, CommandLineKind::Field, "a.field"},
        {{"\"/my fields/a b.field\""}, CommandLineKind::Field, "/my fields/a b.field"},
        {{"/my", "fields/a.field"}, CommandLineKind::Field, "/my fields/a.field"},
        {{"/x.field/kit.tvk"}, CommandLineKind::Field, "/x.field/kit.tvk"},
        {{"kits/woods.tvk"}, CommandLineKind::Kit, "kits/woods.tvk"},
        {{"shared/finals.tvp"}, CommandLineKind::Field, "shared/finals.tvp"},
        {{"finals.tvp.txt"}, CommandLineKind::Other, "finals.tvp.txt"},
        {{"notes.txt"}, CommandLineKind::Other, "notes.txt"},
    };
    for (const auto& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.kind, c.kind) << c.path;
        EXPECT_EQ(line.path, c.path);
    }
}

} // namespace
