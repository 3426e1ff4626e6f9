/*
 * Runs scanKitFolder on real directories and checks the paths it collects, their order, its return
 * value and its messages. Where a test needs kits, it builds them under the fixture's home and
 * renames them into the tree before scanning.
 */
#include "KitFixture.h"

#include "kits/KitScan.h"

namespace {

using KitScan = KitFixture;

TEST_F(KitScan, FindsEveryKitInTheTreeInNameOrder) {
    // A sibling of home, so what the fixture writes in home stays out of the scan.
    const std::filesystem::path kits =
        home.path.parent_path() / (home.path.filename().string() + "-fieldkits");
    std::filesystem::create_directories(kits / "sub");
    // Removes the sibling folder on scope exit, even if a later step throws.
    struct Cleanup {
        std::filesystem::path path;
        ~Cleanup() { std::filesystem::remove_all(path); }
    } cleanup{kits};
    // Each call builds under the same name, built.tvk; the rename frees that name for the next
    // call.
    auto makeKit = [&](const std::string& relative, const std::vector<std::string>& stems) {
        std::string info;
        for (const std::string& stem : stems)
            info += record(stem);
        const std::string built = kit("built.tvk", info, stems);
        std::filesystem::rename(built, kits / relative);
    };
    makeKit("default.tvk", {"a", "b"});
    makeKit("other.tvk", {"c"});
    makeKit("sub/third.tvk", {"d"});
    makeKit("backup.tvk.bak", {"e"});
    makeKit("LOUD.TVK", {"f"});
    home.write("notes.txt", "");
    std::filesystem::rename(home.file("notes.txt"), kits / "notes.txt");

    std::vector<std::string> scanned, messages;
    EXPECT_TRUE(scanKitFolder(kits.string(), scanned, messages));
    const std::string folder = kits.string();
    // ".tvk" counts even mid-name, as in backup.tvk.bak, but the match is case-sensitive: LOUD.TVK
    // is left out, like notes.txt.
    EXPECT_EQ(scanned,
              (std::vector<std::string>{folder + "/backup.tvk.bak", folder + "/default.tvk",
                                        folder + "/other.tvk", folder + "/sub/third.tvk"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(KitScan, AMissingFolderHoldsNothing) {
    std::vector<std::string> scanned, messages;
    EXPECT_TRUE(scanKitFolder(home.file("no-such-folder"), scanned, messages));
    // Said to the caller, not shown.
    EXPECT_EQ(messages, std::vector<std::string>{"No Files Found In FieldKit Folder?"});
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_TRUE(scanned.empty());
}

TEST_F(KitScan, ALinkBackUpTheTreeEnds) {
    std::filesystem::create_directories(home.path / "kits" / "deeper");
    // Through the link, kits/deeper/loop/one.tvk is kits/one.tvk again, so following it would
    // repeat the kit at every level.
    std::filesystem::create_directory_symlink(home.path / "kits",
                                              home.path / "kits" / "deeper" / "loop");
    std::filesystem::rename(kit("built.tvk", record("a"), {"a"}), home.path / "kits" / "one.tvk");
    std::vector<std::string> scanned, messages;
    EXPECT_TRUE(scanKitFolder(home.file("kits"), scanned, messages));
    EXPECT_EQ(scanned, std::vector<std::string>{home.file("kits") + "/one.tvk"});
}

} // namespace
