#include "shell/ProgramFiles.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// A prefix laid out with the given files (folders made as needed).
void lay(const TempDir& prefix, std::initializer_list<const char*> files) {
    for (const char* file : files) {
        const std::filesystem::path path = prefix.path / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
}

TEST(ProgramFilesBeside, TellsTheInstalledLayoutFromThePortableOne) {
    const struct {
        const char* name;
        std::initializer_list<const char*> files;
        bool installed;
    } cases[] = {
        {"staged", {"bin/tarvex", "bin/plugins.cfg", "fieldkits/default.tvk"}, false},
        {"installed", {"bin/tarvex", "share/tarvex/plugins.cfg"}, true},
        // Files beside the program win: a stage never reads an installed copy.
        {"both", {"bin/tarvex", "bin/plugins.cfg", "share/tarvex/plugins.cfg"}, false},
        // A staged program whose configuration went keeps failing as it did.
        {"neither", {"bin/tarvex"}, false},
        {"share without configuration", {"bin/tarvex", "share/tarvex/media/x"}, false},
        {"configuration is a folder", {"bin/tarvex", "share/tarvex/plugins.cfg/x"}, false},
    };
    for (const auto& c : cases) {
        TempDir prefix;
        lay(prefix, c.files);
        const std::string root = prefix.path.string();
        const ProgramFiles files = programFilesBeside(root + "/bin");
        EXPECT_EQ(files.installed, c.installed) << c.name;
        if (c.installed) {
            EXPECT_EQ(files.home, root + "/share/tarvex") << c.name;
            EXPECT_EQ(files.fieldKits, root + "/share/tarvex/fieldkits") << c.name;
        } else {
            EXPECT_EQ(files.home, root + "/bin") << c.name;
            EXPECT_EQ(files.fieldKits, root + "/fieldkits") << c.name;
        }
    }
}

} // namespace
