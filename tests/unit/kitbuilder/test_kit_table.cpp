// A kit folder's bunker table through tarvex-kit: checked and packed, printed
// by check beside the models' sizes, refused with the line that is wrong.

#include "KitBuilderFixture.h"

namespace {

using namespace kitbuilder_test;

const std::string columns =
    "model,code,family,long,short,height,unit,footprint_source,height_source\n";

class KitTable : public KitBuilder {
protected:
    // A wall whose long side runs along the depth, a cube and a post that no
    // row names, all in meters.
    void putModels() const {
        put("wall.obj", objBox({0, 0, 0}, {0.5, 1, 2}));
        put("crate.obj", objBox({0, 0, 0}, {1, 1, 1}));
        put("post.obj", objBox({0, 0, 0}, {0.2, 2, 0.2}));
    }
};

TEST_F(KitTable, APackedTableTravelsWithTheKitAndCheckPrintsItsFacts) {
    putModels();
    // The wall as the table has it; the crate's height listed 22 % taller than
    // the model, its footprint a guess three times the model's.
    const std::string table = "# sizes\r\n" + columns +
                              "wall,W,long wall,2,0.5,1,m,measured,listed\n"
                              "crate,C,crate,3,3,4,ft,estimate,listed\n";
    put("bunkers.csv", table);
    const std::string kit = home.file("table.tvk");
    const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(entryOf(kit, "bunkers.csv"), table);

    const ToolRun check = tarvexKit(scratch, {"check", kit});
    EXPECT_EQ(check.status, 0) << check.out;
    for (const char* line : {
             "wall: W, long wall, 6.56 x 1.64 x 3.28 ft, 2.00 x 0.500 x 1.00 m (long x short x "
             "height; footprint measured, height listed)\n",
             "wall: 0.500 x 2.00 x 1.00 m, 1.64 x 6.56 x 3.28 ft (width x depth x height)\n",
             "crate: C, crate, 3.00 x 3.00 x 4.00 ft, 0.914 x 0.914 x 1.22 m (long x short x "
             "height; footprint estimate, height listed)\n",
             "crate: warning: the model's height 1.00 m is 18.0 % off the table's 1.22 m\n",
             "post: 0.200 x 0.200 x 2.00 m, 0.656 x 0.656 x 6.56 ft (width x depth x height)\n",
             ": 3 items, no errors, 1 warning\n",
         })
        EXPECT_NE(check.out.find(line), std::string::npos) << line << "in:\n" << check.out;
    // One warning only: the wall agrees, the crate's footprint is an estimate.
    EXPECT_EQ(check.out.find("warning:"), check.out.rfind("warning:")) << check.out;
    EXPECT_EQ(check.out.find("post: P"), std::string::npos);

    // The editor's loader reads the packed table.
    ASSERT_TRUE(fieldKit.load(kit));
    ASSERT_EQ(fieldKit.itemCount(), 3u);
    EXPECT_EQ(fieldKit.items[2].label, "wall");
    EXPECT_EQ(fieldKit.items[2].facts.code, "W");
    EXPECT_FALSE(fieldKit.items[1].facts.known()); // post
}

TEST_F(KitTable, ABadTableStopsThePackAndNamesItsLine) {
    putModels();
    const struct {
        const char* name;
        std::string table;
        std::string error;
    } cases[] = {
        {"columns missing", "model,code,long,short,height\nwall,W,2,0.5,1\n",
         "tarvex-kit: bunkers.csv line 1: the header lacks the columns family, unit, "
         "footprint_source, height_source\n"},
        {"a word for a number", "# sizes\n" + columns + "wall,W,wall,2,wide,1,m,measured,listed\n",
         "tarvex-kit: bunkers.csv line 3: short is not a number: \"wide\"\n"},
        {"a negative size", columns + "\nwall,W,wall,2,0.5,-1,m,measured,listed\n",
         "tarvex-kit: bunkers.csv line 3: height must be more than 0: \"-1\"\n"},
        {"a model the folder lacks",
         columns + "wall,W,wall,2,0.5,1,m,measured,listed\nWall,W,wall,2,0.5,1,m,measured,listed\n",
         "tarvex-kit: bunkers.csv line 3: no model of the folder is named Wall\n"},
    };
    const std::string kit = home.file("out.tvk");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        home.write("out.tvk", "an older kit");
        put("bunkers.csv", c.table);
        const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
        EXPECT_EQ(pack.status, 1);
        EXPECT_NE(pack.err.find(c.error), std::string::npos) << pack.err;
        EXPECT_EQ(home.read("out.tvk"), "an older kit");
        EXPECT_FALSE(fs::exists(kit + ".partial"));
    }
}

TEST_F(KitTable, CheckFailsOnAPackedTableThatDoesNotRead) {
    putModels();
    put("bunkers.csv", columns + "wall,W,wall,2,0.5,1,m,measured,listed\n");
    const std::string kit = home.file("table.tvk");
    ASSERT_EQ(tarvexKit(scratch, {"pack", folder().string(), kit}).status, 0);
    const std::string broken = columns + "wall,W,wall,2,0.5,1,yd,measured,listed\n";
    editEntry(kit, "bunkers.csv", &broken);

    const ToolRun check = tarvexKit(scratch, {"check", kit});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("Error: The kit's bunker table was not used: bunkers.csv line 2: "
                             "unknown unit \"yd\" (ft, in, m or cm)\n"),
              std::string::npos)
        << check.out;
    // The models are still checked, as the editor still loads them.
    EXPECT_NE(check.out.find("wall: 0.500 x 2.00 x 1.00 m"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("no errors"), std::string::npos) << check.out;
}

} // namespace
