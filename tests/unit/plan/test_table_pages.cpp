#include "PlanFixture.h"
#include "TableFixture.h"
#include "TempDir.h"

#include "plan/PlanWriter.h"
#include "plan/TablePagination.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QXmlStreamReader>

#include <map>

namespace {

// The lines a page uses for what it holds.
std::size_t linesUsed(const TablePage& page) {
    std::size_t lines = page.rows > 0 ? rowHeadLines + page.rows : 0;
    if (page.counts > 0)
        lines += countHeadLines + (page.rows > 0 ? gapLines : 0) + page.counts;
    return lines;
}

TEST(TablePagination, EveryLineOnceInOrderNoPageOverfullAndNoHeadingAlone) {
    for (std::size_t lines : {std::size_t{0}, std::size_t{6}, std::size_t{7}, std::size_t{40}})
        for (std::size_t rows : {0, 1, 5, 38, 39, 40, 58, 1000})
            for (std::size_t counts : {0, 1, 4, 12}) {
                SCOPED_TRACE(testing::Message()
                             << lines << " lines, " << rows << " rows, " << counts << " counts");
                const std::vector<TablePage> pages = paginateTable(rows, counts, lines);
                ASSERT_FALSE(pages.empty());
                std::size_t row = 0, count = 0;
                for (const TablePage& page : pages) {
                    EXPECT_LE(linesUsed(page), std::max(lines, fewestTableLines));
                    if (page.rows > 0) {
                        EXPECT_EQ(page.firstRow, row);
                    }
                    if (page.counts > 0) {
                        EXPECT_EQ(page.firstCount, count);
                        EXPECT_EQ(row + page.rows, rows) << "counts before the last bunker";
                    }
                    row += page.rows;
                    count += page.counts;
                    // A page with nothing is only the table of no bunkers.
                    EXPECT_TRUE(page.rows + page.counts > 0 || pages.size() == 1);
                }
                EXPECT_EQ(row, rows);
                EXPECT_EQ(count, counts);
            }
}

// A layout of `count` bunkers in rows across the field, of coded models.
Layout manyBunkers(std::size_t count) {
    Layout layout;
    const char* meshes[] = {"Snake.mesh", "MiniDorito.mesh", "Dorito.mesh", "Can.mesh"};
    for (std::size_t i = 0; i < count; ++i)
        place(layout, bunkerAt(meshes[i % 4], -14.5f + static_cast<float>(i % 50) * 0.58f,
                               -7.5f + static_cast<float>(i / 50) * 0.7f));
    return layout;
}

// What the rows show for each code, and a can's row its model where the code stands.
const std::map<QString, QString> codedModels{
    {"SB", "Snake"}, {"SD", "MiniDorito"}, {"MD", "Dorito"}, {"Can", "Can"}};

struct SvgPage {
    std::vector<QString> texts;
    std::vector<double> fontSizes; // per text, in the SVG's pixels
};

SvgPage readSvg(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    SvgPage page;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QStringLiteral("text")) {
            page.fontSizes.push_back(xml.attributes().value("font-size").toDouble());
            page.texts.push_back(xml.readElementText());
        }
    return page;
}

struct PaginationCase {
    std::size_t bunkers;
    std::size_t pages; // on A4 landscape: 40 lines, 39 bunker rows under their heads
};

class TablePages : public ::testing::TestWithParam<PaginationCase> {};

// Each table page read back as SVG: its "page n of m", then every bunker's number
// in the first column exactly once across the pages, and the counts once.
TEST_P(TablePages, EveryNumberOnExactlyOnePage) {
    const Layout layout = manyBunkers(GetParam().bunkers);
    CodedFootprints footprints;
    PlanOptions options;
    options.pages = {PlanPage::Table};
    ASSERT_EQ(planPageCount(layout, options, footprints), GetParam().pages);
    TempDir dir;
    std::map<std::size_t, int> seen;
    int totals = 0, noBunkers = 0;
    for (std::size_t index = 1; index <= GetParam().pages; ++index) {
        options.pageIndex = static_cast<int>(index);
        const std::string path = dir.file("table.svg");
        std::string error;
        ASSERT_TRUE(writePlan(layout, options, footprints, path, error)) << error;
        const SvgPage page = readSvg(path);
        ASSERT_FALSE(page.texts.empty());
        EXPECT_EQ(page.texts[0], QStringLiteral("Setup table"));
        EXPECT_EQ(page.texts[1], QStringLiteral("page %1 of %2").arg(index).arg(GetParam().pages));
        EXPECT_TRUE(
            page.texts[3].startsWith(QStringLiteral("Each grid line is named for the cell")))
            << page.texts[3].toStdString();
        // A bunker row is its number, its code (none for a can) and its model.
        for (std::size_t t = 0; t + 2 < page.texts.size(); ++t) {
            bool isNumber = false;
            const std::size_t number = page.texts[t].toULong(&isNumber);
            const QString& next = page.texts[t + 1];
            const QString& model = next == QStringLiteral("Can") ? next : page.texts[t + 2];
            if (isNumber && codedModels.count(next) && codedModels.at(next) == model)
                ++seen[number];
        }
        for (const QString& text : page.texts) {
            totals += text == QStringLiteral("Total");
            noBunkers += text == QStringLiteral("No bunkers");
        }
    }
    EXPECT_EQ(seen.size(), GetParam().bunkers);
    for (const auto& [number, times] : seen) {
        EXPECT_GE(number, 1u);
        EXPECT_LE(number, GetParam().bunkers);
        EXPECT_EQ(times, 1) << "bunker " << number;
    }
    EXPECT_EQ(totals, GetParam().bunkers > 0 ? 1 : 0);
    EXPECT_EQ(noBunkers, GetParam().bunkers == 0 ? 1 : 0);
}

// Under the heading of every paper, at six points or more and within the page's
// width: how the table's offsets from the grid read on the plan.
TEST(TableHeading, SaysHowTheGridsLinesAreNamedInThePlansWords) {
    struct Case {
        QPageSize::PageSizeId page;
        bool landscape;
        double widthMm;
    };
    const Case cases[] = {{QPageSize::A4, true, 297},
                          {QPageSize::A4, false, 210},
                          {QPageSize::Letter, false, 215.9},
                          {QPageSize::A3, false, 297}};
    Layout layout;
    place(layout, bunkerAt("Can.mesh", -3, 2));
    CodedFootprints footprints;
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << (c.landscape ? " landscape" : " portrait"));
        PlanOptions options;
        options.pages = {PlanPage::Table};
        options.page = c.page;
        options.landscape = c.landscape;
        const std::string path = dir.file("table.svg");
        std::string error;
        ASSERT_TRUE(writePlan(layout, options, footprints, path, error)) << error;
        const SvgPage page = readSvg(path);
        ASSERT_GT(page.texts.size(), 3u);
        EXPECT_EQ(page.texts[3].toStdString(),
                  "Each grid line is named for the cell it begins, from line 1 (bottom sideline, "
                  "near side) and A (left end); \"past\" is away from 1 or A, \"short of\" "
                  "towards it.");
        // Six points at 96 pixels an inch, and no wider than the page within its margins.
        EXPECT_GE(page.fontSizes[3], 8);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(static_cast<int>(page.fontSizes[3]));
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(page.texts[3]),
                  (c.widthMm - 2 * 10) * 96 / 25.4);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TablePages,
                         ::testing::Values(PaginationCase{0, 1}, PaginationCase{1, 1},
                                           PaginationCase{58, 2}, PaginationCase{1000, 26}),
                         [](const auto& info) { return std::to_string(info.param.bunkers); });

} // namespace
