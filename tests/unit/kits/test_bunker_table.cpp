// The bunker table's reader on small texts: what it keeps, and what it refuses.

#include "kits/BunkerTable.h"

#include <gtest/gtest.h>

namespace {

const std::string header = "model,code,family,long,short,height,unit,footprint_source,"
                           "height_source\n";

// The same kind of row is given in four units and must come out in meters: 6.7 ft x 0.3048 is
// 2.04216, and 73.2 in x 0.0254 is 1.85928, the same as 6.1 ft. The row in meters also shows that
// ".5" is accepted without a leading zero.
TEST(BunkerTable, ReadsRowsInMetersWhateverTheUnit) {
    const struct {
        const char* name;
        std::string text;
        double longSide, shortSide, height; // meters
    } cases[] = {
        {"feet", header + "Dorito,MD,medium dorito,6.7,6.1,6,ft,measured,listed\n", 2.04216,
         1.85928, 1.8288},
        {"inches", header + "Dorito,MD,medium dorito,80,73.2,72,in,measured,listed\n", 2.032,
         1.85928, 1.8288},
        {"meters", header + "Dorito,MD,medium dorito,2,1.8,.5,m,measured,listed\n", 2, 1.8, 0.5},
        {"centimeters", header + "Dorito,MD,medium dorito,204,186,160,cm,measured,listed\n", 2.04,
         1.86, 1.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BunkerTable table = readBunkerTable(c.text);
        ASSERT_TRUE(table.read()) << table.error;
        const BunkerFacts* facts = table.find("Dorito");
        // Stops the test here if the row was not found, because the lines below read through the
        // pointer.
        ASSERT_NE(facts, nullptr);
        // The conversion multiplies floating-point numbers, so the sides are compared within a
        // billionth of a meter and not for equality.
        EXPECT_NEAR(facts->longSide, c.longSide, 1e-9);
        EXPECT_NEAR(facts->shortSide, c.shortSide, 1e-9);
        EXPECT_NEAR(facts->height, c.height, 1e-9);
    }
}

TEST(BunkerTable, KeepsEachRowsFactsAndSkipsWhatIsNoRow) {
    // A byte order mark, CRLF, comments (one indented), blank lines, blanks
    // around values, columns in another order and one more than needed.
    const std::string text = "\xEF\xBB\xBF# The tournament set\r\n"
                             "\r\n"
                             "height_source,notes,model,code,family,long,short,height,unit,"
                             "footprint_source\r\n"
                             "  # heights from listings\r\n"
                             "listed,,MiniDorito,SD,small dorito,5.2,4.5,5.0,ft,measured\r\n"
                             "   \r\n"
                             "estimate, new , Tree , Tr , tree ,3.6,3.6,7,ft,estimate\r\n"
                             "listed,x,Can,C,cylinder,128,125,160,cm,measured";
    // The mark at the start has to be dropped before the first line is judged, or that line would
    // not begin with '#' and would be taken for the header. The last row has no line end and is
    // still read.
    const BunkerTable table = readBunkerTable(text);
    ASSERT_TRUE(table.read()) << table.error;
    ASSERT_EQ(table.rows.size(), 3u);
    // Lines are counted as they stand in the text, skipped ones included: comment 1, blank 2,
    // header 3, comment 4, MiniDorito 5, blanks 6, Tree 7, Can 8.
    EXPECT_EQ(table.rows[0].line, 5);
    EXPECT_EQ(table.rows[1].line, 7);
    EXPECT_EQ(table.rows[2].line, 8);
    const BunkerFacts* dorito = table.find("MiniDorito");
    ASSERT_NE(dorito, nullptr);
    EXPECT_EQ(dorito->code, "SD");
    EXPECT_EQ(dorito->family, "small dorito");
    EXPECT_EQ(dorito->footprintSource, SizeSource::Measured);
    EXPECT_EQ(dorito->heightSource, SizeSource::Listed);
    // 5.0 ft x 0.3048 is 1.524 m. The value is found by its column's name, as the header here puts
    // the height after the two sides but the sources at opposite ends.
    EXPECT_NEAR(dorito->height, 1.524, 1e-9);
    const BunkerFacts* tree = table.find("Tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->code, "Tr");
    EXPECT_EQ(tree->family, "tree");
    EXPECT_EQ(tree->footprintSource, SizeSource::Estimate);
    EXPECT_EQ(tree->heightSource, SizeSource::Estimate);
    ASSERT_NE(table.find("Can"), nullptr);
    EXPECT_NEAR(table.find("Can")->height, 1.6, 1e-9);
    EXPECT_EQ(table.find("Cake"), nullptr);
    EXPECT_EQ(table.find("tree"), nullptr); // names are matched as written
}

// A header alone counts as read and gives no rows, unlike a text without a header, which is an
// error in the next test.
TEST(BunkerTable, AHeaderWithoutRowsIsAnEmptyTable) {
    const BunkerTable table = readBunkerTable("# none yet\n" + header);
    EXPECT_TRUE(table.read()) << table.error;
    EXPECT_TRUE(table.rows.empty());
}

TEST(BunkerTable, NamesTheLineAndTheProblem) {
    // A valid row of nine values. Under the six-column header of "columns missing" it would have
    // too many, yet the error expected there is the header's, so the header is judged before the
    // rows.
    const std::string row = "Dorito,MD,medium dorito,6.7,6.1,6,ft,measured,listed\n";
    const struct {
        const char* name;
        std::string text;
        // The complete message, compared for equality. Values are quoted as written, but a long
        // one is cut: of the 5001 characters in the last case the first 40 are shown, followed by
        // "...".
        std::string error;
    } cases[] = {
        {"empty", "", "bunkers.csv has no header line"},
        {"comments only", "# a\n\n#b\n", "bunkers.csv has no header line"},
        {"columns missing", "#\nmodel,family,long,short,height,source\n" + row,
         "bunkers.csv line 2: the header lacks the columns code, unit, footprint_source, "
         "height_source"},
        {"a column twice",
         "model,code,code,family,long,short,height,unit,footprint_source,"
         "height_source\n",
         "bunkers.csv line 1: the column code is named twice"},
        {"too few values", header + "Dorito,MD,medium dorito,6.7,6.1,6,ft,measured\n",
         "bunkers.csv line 2: 8 values where the header names 9"},
        {"too many values", header + "\n" + row + "Can,C,can,4,4,5,ft,measured,listed,x\n",
         "bunkers.csv line 4: 10 values where the header names 9"},
        {"a word for a number", header + "Dorito,MD,medium dorito,6.7,6.1,tall,ft,measured,listed",
         "bunkers.csv line 2: height is not a number: \"tall\""},
        {"a unit in the number", header + "Dorito,MD,medium dorito,6.7ft,6.1,6,ft,measured,listed",
         "bunkers.csv line 2: long is not a number: \"6.7ft\""},
        {"a decimal comma", header + "Dorito,MD,medium dorito,6;7,6.1,6,ft,measured,listed",
         "bunkers.csv line 2: long is not a number: \"6;7\""},
        {"an exponent", header + "Dorito,MD,medium dorito,6.7,6e1,6,ft,measured,listed",
         "bunkers.csv line 2: short is not a number: \"6e1\""},
        {"no number", header + "Dorito,MD,medium dorito,6.7,,6,ft,measured,listed",
         "bunkers.csv line 2: short is not a number: \"\""},
        {"two points", header + "Dorito,MD,medium dorito,6.7.1,6,6,ft,measured,listed",
         "bunkers.csv line 2: long is not a number: \"6.7.1\""},
        {"negative", header + "Dorito,MD,medium dorito,6.7,-6.1,6,ft,measured,listed",
         "bunkers.csv line 2: short must be more than 0: \"-6.1\""},
        {"zero", header + "Dorito,MD,medium dorito,6.7,6.1,0.0,ft,measured,listed",
         "bunkers.csv line 2: height must be more than 0: \"0.0\""},
        {"unknown unit", header + "Dorito,MD,medium dorito,6.7,6.1,6,yd,measured,listed",
         "bunkers.csv line 2: unknown unit \"yd\" (ft, in, m or cm)"},
        {"unknown source", header + "Dorito,MD,medium dorito,6.7,6.1,6,ft,measured,guessed",
         "bunkers.csv line 2: unknown height_source \"guessed\" (measured, listed or "
         "estimate)"},
        {"empty code", header + "Dorito,,medium dorito,6.7,6.1,6,ft,measured,listed",
         "bunkers.csv line 2: the code is empty"},
        {"long code", header + "Dorito,MEDIUMDOR,medium dorito,6.7,6.1,6,ft,measured,listed",
         "bunkers.csv line 2: the code is longer than 8 characters: \"MEDIUMDOR\""},
        {"a blank in the code", header + "Dorito,M D,medium dorito,6.7,6.1,6,ft,measured,listed",
         "bunkers.csv line 2: the code holds a blank: \"M D\""},
        {"no model", header + ",MD,medium dorito,6.7,6.1,6,ft,measured,listed",
         "bunkers.csv line 2: the model is empty"},
        {"a model twice", header + row + "# again\n" + row,
         "bunkers.csv line 4: the model Dorito is named twice (first on line 2)"},
        {"a long value is cut",
         header + "Dorito,MD,d," + std::string(5000, '7') +
             "x,6.1,6,ft,"
             "measured,listed",
         "bunkers.csv line 2: long is not a number: \"" + std::string(40, '7') + "...\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BunkerTable table = readBunkerTable(c.text);
        EXPECT_EQ(table.error, c.error);
        EXPECT_FALSE(table.read());
        EXPECT_TRUE(table.rows.empty()); // a table that does not read gives no facts at all
    }
}

TEST(BunkerTable, CountsACodesCharactersNotItsBytes) {
    // Eight characters of two bytes each.
    const std::string eight = "\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84";
    // The eight letters take 16 bytes and fit the limit of 8 characters. The next line adds one
    // letter, making 9 characters, and is refused; the rest of both rows is valid, so the code
    // decides the result.
    EXPECT_TRUE(readBunkerTable(header + "A," + eight + ",a,1,1,1,m,listed,listed\n").read());
    EXPECT_FALSE(readBunkerTable(header + "A," + eight + "x,a,1,1,1,m,listed,listed\n").read());
}

// The text is a valid header followed by comments, which would read as an empty table if it were
// smaller, so its size is the one ground for refusing it.
TEST(BunkerTable, RefusesATextLargerThanAnyTable) {
    std::string text = header;
    // Stops at the first length above the limit. A filler line has 58 bytes, so the text ends at
    // most 58 bytes past it.
    while (text.size() <= largestBunkerTable)
        text += "# filler filler filler filler filler filler filler filler\n";
    EXPECT_EQ(readBunkerTable(text).error, "bunkers.csv is larger than 1 MiB");
}

} // namespace
