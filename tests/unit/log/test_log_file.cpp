/*
 * Checks a log writer against a real file, by comparing the bytes on disk with exact patterns.
 * Members are built afresh for each test, so an entry goes through the log into a temporary
 * directory and contents() reads it back. Stamped entries are matched by the shape of their time
 * text, as the time itself changes from run to run. The scripted platform's boxes list, where a
 * test looks at it, has to stay empty.
 */
#include "log/LogFile.h"

#include "ScriptedPlatform.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <unistd.h>

namespace {

const std::string asctimePattern = "(Mon|Tue|Wed|Thu|Fri|Sat|Sun) "
                                   "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                   "[ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n";

struct LogFileTest : ::testing::Test {
    TempDir dir;
    std::string home = dir.path.string();
    ScriptedPlatform platform;
    // The log is handed the address of home, and home is made from dir, so both have to be
    // declared above it: members are built in this order and destroyed in reverse.
    LogFile log{"Tarvex.log", true, true, "Tarvex", false, false, &home};

    std::string contents() const { return dir.read("Tarvex.log"); }
};

TEST_F(LogFileTest, BannerHasNineUnstampedEntriesAndAnLfCrLfTimeLine) {
    dir.write("Tarvex.log", "left over from the last run\r\n");
    log.writeHeader(true);
    const std::string hashes(58, '#'), dashes(58, '-');
    const std::regex banner(hashes + "\r\n" + dashes + "\r\nLOG FILE CREATED BY: Tarvex\r\n" +
                            dashes + "\r\n" + asctimePattern + "\r\n" + dashes + "\r\n" + hashes +
                            "\r\n \r\n \r\n");
    EXPECT_TRUE(std::regex_match(contents(), banner)) << contents();
    EXPECT_TRUE(log.stampsEnabled);
}

TEST_F(LogFileTest, StampedEntryCarriesTheUtcTimeOnALineOfItsOwn) {
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(log.writeEntry("Tarvex Started", true));
    const std::string text = contents();
    ASSERT_TRUE(std::regex_match(text, std::regex(asctimePattern + " : Tarvex Started\r\n")))
        << text;
    // strptime fills in just the fields it parses, so the rest must start at zero.
    std::tm stamp{};
    ASSERT_NE(strptime(text.c_str(), "%a %b %d %H:%M:%S %Y", &stamp), nullptr);
    // timegm reads the fields as UTC. mktime would take them as local time and shift the result by
    // the machine's offset.
    const std::time_t stamped = timegm(&stamp);
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, std::time(nullptr));
}

TEST_F(LogFileTest, EmptyTexts) {
    EXPECT_TRUE(log.writeEntry("", true)); // the stamp makes the line non-empty
    EXPECT_TRUE(std::regex_match(contents(), std::regex(asctimePattern + " : \r\n")));

    // Without a stamp an empty text leaves an empty line, which is refused, and the refusal is
    // logged in its place.
    log.stampsEnabled = false;
    EXPECT_FALSE(log.writeEntry("", true));
    EXPECT_NE(contents().find("Logging Error: Null Value\r\n"), std::string::npos);

    EXPECT_FALSE(log.reportError(""));
    EXPECT_NE(contents().find("Failed To Log Error\r\n"), std::string::npos);
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(LogFileTest, DisabledWritingWritesNothing) {
    log.writeEnabled = false;
    // Writing that is switched off still counts as success, and the file is not even created.
    EXPECT_TRUE(log.writeEntry("nothing", true));
    EXPECT_TRUE(log.reportError("Something Failed"));
    EXPECT_FALSE(dir.exists("Tarvex.log"));
    EXPECT_TRUE(platform.boxes.empty());
}

// What is told is the ui's to tell: the log only writes.
TEST_F(LogFileTest, ReportErrorLogsAndShowsNothing) {
    EXPECT_TRUE(log.reportError("Cannot Do That"));
    EXPECT_NE(contents().find(" : Cannot Do That\r\n"), std::string::npos);
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(LogFileTest, EntriesGoToTheDirectoryWhicheverFolderIsCurrent) {
    char started[4096];
    ASSERT_NE(getcwd(started, sizeof started), nullptr);
    ASSERT_EQ(chdir("/"), 0);
    log.writeEntry("x", true);
    // Truncating drops the entry for x, so the match at the end finds y alone.
    EXPECT_TRUE(log.truncateFile());
    log.writeEntry("y", true);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), "/");
    ASSERT_EQ(chdir(started), 0);
    EXPECT_TRUE(std::regex_match(contents(), std::regex(asctimePattern + " : y\r\n")))
        << contents();
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedLosesTheEntryOnly) {
    // A directory under the log's name makes opening fail whatever rights the tests run with.
    std::filesystem::create_directory(dir.path / "Tarvex.log");
    EXPECT_FALSE(log.writeEntry("lost", true));
    EXPECT_FALSE(log.truncateFile());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "Tarvex.log"));
}

} // namespace
