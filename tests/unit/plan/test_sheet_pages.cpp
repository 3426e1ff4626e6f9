/*
 * Draws small layouts as plan pages and judges them by reading the output back. SVG output becomes
 * an SvgSheet of texts, paths and a turf rectangle, while PNG output is examined pixel by pixel
 * where line weight or ink contrast matters. Expected places are worked out from scene positions
 * and the turf rectangle found in the output, so the checks do not depend on where a page puts its
 * field. Several tests look bunkers up by the order in which they were placed, so moving a place
 * call there changes what the later checks refer to.
 */
#include "PlanFixture.h"
#include "SvgSheet.h"
#include "TempDir.h"

#include "model/FieldCoordinates.h"
#include "model/GridLines.h"
#include "model/Units.h"
#include "plan/BunkerNumbers.h"
#include "plan/Contrast.h"
#include "plan/PlanWriter.h"
#include "plan/Sheet.h"
#include "plan/SheetParts.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <numeric>
#include <random>
#include <set>

namespace {

// The kit's footprints, but for one model whose kit names no code.
class OneModelUncoded : public FootprintSource {
public:
    explicit OneModelUncoded(std::string mesh) : mesh_(std::move(mesh)) {}
    // Passes the kit's answer through, a null for an unknown mesh included, except for the chosen
    // mesh. For that one it returns a pointer to the member copy, which stays valid only as long
    // as this source lives and is rewritten by the next call for the same mesh.
    const Footprint* footprint(const std::string& mesh) override {
        const Footprint* kit = defaultKitFootprints().footprint(mesh);
        if (mesh != mesh_ || !kit)
            return kit;
        uncoded_ = *kit;
        // Only the code is emptied, so the model keeps its outline and colour and the test sees
        // the effect of the missing code alone.
        uncoded_.code.clear();
        return &uncoded_;
    }

private:
    std::string mesh_;
    Footprint uncoded_;
};

// The arguments come length first but the structure takes width first, hence the swapped order in
// the initialiser. A step of 0 leaves the layout without a step of its own; gridStepOf then gives
// the one in use.
FieldDimensions feetField(std::uint32_t length, std::uint32_t width, std::uint32_t step = 0) {
    return {width, length, width, length, feet().scale, step};
}

// A point `along` and `across` feet from the field's middle, in the scene.
Vec3 feetPoint(const FieldDimensions& d, double along, double across) {
    return scenePointOf({along, across}, d);
}

// Offers two ways to a page: page() calls drawSheet directly for one chosen PlanPage, and write()
// goes through writePlan, so paper size, resolution and file type take part too.
class SheetPages : public ::testing::Test {
protected:
    // One page drawn straight onto an A4 SVG at the writer's 96 dots an inch.
    SvgSheet page(const Layout& layout, PlanPage which, const PlanOptions& options = {},
                  FootprintSource* source = nullptr) {
        // The name is reused by every call, so a second page overwrites the first. That does no
        // harm because the file is read into an SvgSheet before returning.
        const std::string path = dir.file("page.svg");
        {
            // The inner scope ends the painter first and the generator after it, in reverse order
            // of declaration. The SVG is complete only once painting has ended, so reading it
            // inside this block could meet a partial file.
            QSvgGenerator svg;
            svg.setFileName(QString::fromStdString(path));
            svg.setResolution(96);
            // A4 landscape at 96 dots an inch: 297 / 25.4 * 96 is about 1123 and 210 / 25.4 * 96
            // about 794. The view box has the same size, so one user unit is one dot and distances
            // in the tests can be given in those units.
            svg.setSize(QSize(1123, 794));
            svg.setViewBox(QRect(0, 0, 1123, 794));
            QPainter painter(&svg);
            drawSheet(painter, QRectF(0, 0, 1123, 794), layout, options,
                      source ? *source : defaultKitFootprints(), which);
        }
        return readSvg(QString::fromStdString(path));
    }
    std::string write(const Layout& layout, const std::string& name, const PlanOptions& options) {
        std::string error;
        const std::string path = dir.file(name);
        // A failed write is recorded without stopping the test, and the path is returned all the
        // same, so the caller's read of it may then fail as well.
        EXPECT_TRUE(writePlan(layout, options, defaultKitFootprints(), path, error)) << error;
        return path;
    }
    TempDir dir;
};

// Where a scene position falls on the sheet, found from the turf's rectangle.
QPointF onTurf(const SvgSheet& svg, const FieldDimensions& d, const Vec3& position) {
    // Sheet units for one scene unit: the turf's drawn width over the field's length in scene
    // units. The same factor serves both axes, which relies on the plan being drawn without
    // distortion.
    const double perScene =
        svg.turf.width() / (d.fieldLength * d.unitScale * fieldSpace::sceneScale);
    // Offsets are taken from the field's centre, which falls on the turf's centre. Scene x runs to
    // the right and scene z down the page, so neither sign is flipped.
    return svg.turf.center() + QPointF((position.x - fieldSpace::centreX) * perScene,
                                       (position.z - fieldSpace::centreZ) * perScene);
}

// The texts that stand within `reach` of a point of the sheet.
std::vector<QString> textsNear(const SvgSheet& svg, const QPointF& at, double reach) {
    // Distance is measured to the text's recorded position, not to its nearest letter, so the
    // reach has to allow for how far that position lies from the point being labelled.
    std::vector<QString> near;
    for (const SvgText& t : svg.texts)
        if (std::hypot(t.at.x() - at.x(), t.at.y() - at.y()) < reach)
            near.push_back(t.text);
    return near;
}

bool hasText(const std::vector<QString>& texts, const char* text) {
    return std::find(texts.begin(), texts.end(), QString::fromUtf8(text)) != texts.end();
}

// The words expected beside a bunker follow from its side of the 50, its code and its label. With
// LeftHalf the dorito at 8 shows no code and with All it shows MD, while the label "home can"
// stands in place of the fourth bunker's Br in both cases.
TEST_F(SheetPages, CodesStandWhereAskedAndALabelInItsPlace) {
    Layout layout;
    place(layout, bunkerAt("Brick.mesh", -10, -4));
    place(layout, bunkerAt("Dorito.mesh", 8, 2));
    place(layout, bunkerAt("Can.mesh", 0, 5));    // on the 50, its kit names no code here
    place(layout, bunkerAt("Brick.mesh", -4, 4)); // labelled
    place(layout, bunkerAt("Nope.mesh", -12, 6)); // missing: a cross and its number
    layout.setLabel(layout.bunkers()[3].id, "home can");
    // Has to outlive the page calls below, which draw with footprints it owns.
    OneModelUncoded source("Can.mesh");
    struct Case {
        CodesShown codes;
        std::vector<const char*> perBunker; // the words beside each bunker, "" for none
    };
    const Case cases[] = {{CodesShown::LeftHalf, {"Br", "", "", "home can", ""}},
                          {CodesShown::All, {"Br", "MD", "", "home can", ""}}};
    // Each of these words is looked for beside each bunker, so a stray one fails as surely as a
    // missing one. "C" is expected beside none of them.
    const char* anyWords[] = {"Br", "MD", "C", "home can"};
    for (const Case& c : cases) {
        PlanOptions options;
        options.codes = c.codes;
        const SvgSheet svg = page(layout, PlanPage::Labelled, options, &source);
        // Indexed like layout.bunkers(), so numbers[i] is the number printed on bunker i.
        const std::vector<std::size_t> numbers = bunkerNumbers(layout);
        for (std::size_t i = 0; i < layout.bunkers().size(); ++i) {
            const std::vector<QString> near =
                textsNear(svg, onTurf(svg, layout.dimensions, layout.bunkers()[i].position), 45);
            EXPECT_TRUE(hasText(near, QString::number(numbers[i]).toUtf8().constData())) << i;
            // Compares two truths: whether the word is there and whether it is the expected one.
            // For a bunker whose entry is "" the right side is false for every word, so none of
            // them may appear.
            for (const char* words : anyWords)
                EXPECT_EQ(hasText(near, words), std::string(words) == c.perBunker[i])
                    << "bunker " << i << ": " << words;
        }
        EXPECT_TRUE(holdsText(svg, QStringLiteral("Labelled plan")));
    }
}

TEST_F(SheetPages, EveryWordOnTheFieldIsAtLeastSixPointsOnAnyPage) {
    struct Case {
        QPageSize::PageSizeId page;
        bool landscape;
        FieldDimensions field;
    };
    // A larger field leaves less paper for each foot: at 500 feet a foot gets three tenths of the
    // room it has at 150 on the same sheet. Those cases show that the lettering does not shrink
    // along with the bunkers.
    const Case cases[] = {{QPageSize::A4, true, feetField(150, 120)},
                          {QPageSize::A4, false, feetField(500, 400)},
                          {QPageSize::Letter, true, feetField(500, 400)},
                          {QPageSize::A3, true, FieldDimensions{}}};
    for (const Case& c : cases) {
        Layout layout;
        layout.dimensions = c.field;
        place(layout, bunkerAt("Brick.mesh", -2, 1));
        place(layout, bunkerAt("Dorito.mesh", -1, -1, 30));
        place(layout, bunkerAt("Can.mesh", 1, 0));
        PlanOptions options;
        options.page = c.page;
        options.landscape = c.landscape;
        options.codes = CodesShown::All;
        const SvgSheet svg = readSvg(QString::fromStdString(write(layout, "small.svg", options)));
        // Counted so that the size check cannot pass by finding no text on the turf.
        int onField = 0;
        for (const SvgText& t : svg.texts)
            if (svg.turf.contains(t.at)) {
                // The limit below is 6 points * 96 / 72 = 8 user units.
                ++onField;
                // Six points at the SVG's 96 user units an inch.
                EXPECT_GE(t.fontSize, 8) << t.text.toStdString();
            }
        EXPECT_EQ(onField, 6) << "three numbers and three codes";
    }
}

TEST_F(SheetPages, TheGridIsNamedAlongTheEdgesAsTheFieldShowsIt) {
    const FieldDimensions fields[] = {feetField(150, 120), feetField(150, 120, 5),
                                      FieldDimensions{40, 50, 40, 50, 20, 5}};
    for (const FieldDimensions& d : fields) {
        Layout layout;
        layout.dimensions = d;
        place(layout, bunkerAt("Brick.mesh", -2, 1));
        const SvgSheet svg = page(layout, PlanPage::Labelled);
        const std::vector<GridLabel> labels = gridLabels(d);
        // Guards the loop below, which would pass without checking a thing if gridLabels returned
        // an empty list.
        ASSERT_GT(labels.size(), 20u);
        for (const GridLabel& label : labels) {
            const auto found =
                std::find_if(svg.texts.begin(), svg.texts.end(), [&](const SvgText& t) {
                    // The text alone is not enough, since the same characters may stand elsewhere
                    // on the sheet. It also has to lie outside the turf and within 25 units of
                    // where the label's scene position falls.
                    return t.text == QString::fromStdString(label.text) &&
                           !svg.turf.contains(t.at) &&
                           std::hypot(t.at.x() - onTurf(svg, d, label.at).x(),
                                      t.at.y() - onTurf(svg, d, label.at).y()) < 25;
                });
            EXPECT_NE(found, svg.texts.end()) << label.text << " of step " << d.gridStep;
        }
        // The heading says the step.
        const std::string every = "lines every " + std::to_string(gridStepOf(d));
        // The step looked for comes from gridStepOf, not from d.gridStep, because the first field
        // stores 0 and the heading has to name the step in use.
        EXPECT_TRUE(std::any_of(svg.texts.begin(), svg.texts.end(), [&](const SvgText& t) {
            return t.text.toStdString().find(every) != std::string::npos;
        })) << every;
    }
}

// How many pixels of a row, around a point, differ from the turf.
int notTurfAround(const QImage& image, QPoint at, int reach) {
    // Both ends of the span count, so a reach of 6 looks at 13 pixels.
    int count = 0;
    for (int x = at.x() - reach; x <= at.x() + reach; ++x)
        count += image.pixelColor(x, at.y()) != sheetColours::turf;
    return count;
}

// Grows a rectangle over the pixels that have exactly the turf's colour. Lines and bunkers on the
// field leave gaps inside it but do not shrink it as long as some turf shows at each edge. An
// image without turf gives a null rectangle.
QRect turfIn(const QImage& image) {
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == sheetColours::turf)
                found |= QRect(x, y, 1, 1);
    return found;
}

TEST_F(SheetPages, GridLinesStandAtTheLayoutsStepHeavierEveryTenFeet) {
    struct Case {
        std::uint32_t step;
        std::vector<int> lines, between; // feet from the 50
        bool heavierAtTen;
    };
    // With step 0 this 150 foot field has lines at the tens and none at 5. Step 5 adds 5 and -15
    // but still nothing at 3 or -7. Step 1 has a line at every foot, so there is no gap to list
    // and the weight of the lines is compared instead.
    const Case cases[] = {{0, {10, 20, -30}, {3, 5, -7}, false},
                          {5, {5, 10, -15}, {3, -7}, false},
                          {1, {3, 10, -7}, {}, true}};
    for (const Case& c : cases) {
        Layout layout;
        layout.dimensions = feetField(150, 120, c.step);
        place(layout, bunkerAt("Brick.mesh", -20, 0));
        PlanOptions options;
        // At a high resolution a foot spans enough pixels for lines one foot apart to be told from
        // each other and for their widths to differ measurably.
        options.dpi = 300;
        const QImage image(QString::fromStdString(write(layout, "grid.png", options)));
        const QRectF turf = QRectF(turfIn(image)).adjusted(0, 0, 1, 1);
        const double perFoot = turf.width() / 150;
        // Along a row 23.5 feet above the centre line, clear of every line across.
        auto at = [&](int along) {
            // Halfway between two whole feet, the row misses the lines across even at step 1; at
            // step 5 the nearest ones are at 20 and 25. Minus is up, as y grows downwards in the
            // image.
            return QPointF(turf.center().x() + along * perFoot, turf.center().y() - 23.5 * perFoot)
                .toPoint();
        };
        // A third of a foot to either side: wide enough to catch a line that rounding has moved by
        // a pixel, and short of the neighbouring line a foot away at step 1.
        const int reach = static_cast<int>(perFoot / 3);
        for (int along : c.lines)
            EXPECT_GT(notTurfAround(image, at(along), reach), 0) << c.step << ": " << along;
        for (int along : c.between)
            EXPECT_EQ(notTurfAround(image, at(along), reach), 0) << c.step << ": " << along;
        if (c.heavierAtTen) {
            // The extra pixel keeps rounding from passing as weight, since two equal lines can
            // cover counts one apart depending on how they fall on the pixel grid.
            EXPECT_GT(notTurfAround(image, at(10), reach), notTurfAround(image, at(3), reach) + 1);
        }
    }
}

// Fill, text and halo are told apart by how far a pixel lies inside what is not
// the fill: the glyphs are the innermost pixels, their halo around them.
TEST_F(SheetPages, ANumberOnADarkBunkerContrastsWithItsFill) {
    for (const char* mesh : {"GiantBrick.mesh", "Can.mesh", "Temple.mesh"}) {
        const Footprint* model = defaultKitFootprints().footprint(mesh);
        ASSERT_NE(model, nullptr);
        Layout layout;
        place(layout, bunkerAt(mesh, -6, 0));
        PlanOptions options;
        options.dpi = 300;
        const QImage image(QString::fromStdString(write(layout, "dark.png", options)));
        const QRectF turf = QRectF(turfIn(image)).adjusted(0, 0, 1, 1);
        const double perYard = turf.width() / layout.dimensions.fieldLength;
        // The bunker stands 6 units of field length left of the middle and on the centre line, so
        // only x is shifted.
        const QPoint centre(qRound(turf.center().x() - 6 * perYard), qRound(turf.center().y()));
        // Within the can's short side around its middle: the number and the fill alone.
        const QRect box(centre - QPoint(30, 26), centre + QPoint(30, 26));
        // Sampled 34 pixels below the middle, beyond the box's 26, so that the number does not
        // cover it. The assertion then confirms that the sample is the model's own colour and not
        // an outline or the turf.
        const QColor fill = image.pixelColor(centre + QPoint(0, 34));
        ASSERT_EQ(fill, model->colour) << mesh;
        // Steps from each pixel to the nearest fill pixel, found by a breadth-first search that
        // starts from all fill pixels at once. Being first in, first out, the queue reaches each
        // pixel by a shortest way, so its first depth is final. With a halo two pixels wide, the
        // halo gets depths 1 and 2 and the glyph inside it 3 and more.
        std::map<std::pair<int, int>, int> depth;
        std::deque<QPoint> queue;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.pixelColor(x, y) == fill) {
                    depth[{x, y}] = 0;
                    queue.push_back({x, y});
                }
        int deepest = 0;
        while (!queue.empty()) {
            const QPoint p = queue.front();
            queue.pop_front();
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + step;
                // Skipping pixels that already have a depth keeps each one from being queued
                // twice, which is also what ends the loop.
                if (!box.contains(q) || depth.count({q.x(), q.y()}))
                    continue;
                depth[{q.x(), q.y()}] = depth[{p.x(), p.y()}] + 1;
                deepest = std::max(deepest, depth[{q.x(), q.y()}]);
                queue.push_back(q);
            }
        }
        // Without a number the box would be plain fill with a deepest value of 0, and the loop
        // below would then compare the fill with itself.
        ASSERT_GE(deepest, 3) << mesh << ": no number in its middle";
        int glyphs = 0;
        for (const auto& [at, d] : depth)
            if (d == deepest) {
                ++glyphs;
                // Only the innermost pixels are judged, because those at a glyph's edge may be
                // blended with the halo and have a contrast of their own.
                EXPECT_GE(contrastRatio(image.pixelColor(at.first, at.second), fill), 4.5) << mesh;
            }
        EXPECT_GT(glyphs, 0);
        // Dark enough that the sheet's black ink would not read on it.
        if (std::string(mesh) != "Temple.mesh") {
            EXPECT_LT(contrastRatio(sheetColours::ink, fill), 4.5) << mesh;
        }
    }
}

TEST_F(SheetPages, HeadingMarksPointWhereDoritosAndWingsFace) {
    Layout layout;
    place(layout, bunkerAt("Dorito.mesh", -8, -3, 90)); // faces +x: right
    place(layout, bunkerAt("Wedge.mesh", 6, 2));        // faces +z: down the page
    place(layout, bunkerAt("Brick.mesh", 0, 5, 90));    // no front
    const SvgSheet svg = page(layout, PlanPage::Clean);
    // Holds the average of each ink-filled path's points, a single position to compare with the
    // bunker's. The marks come in drawing order, which the checks below take to be the order of
    // placing: the dorito first, then the wedge.
    std::vector<QPointF> marks;
    for (const SvgShape& path : svg.paths)
        if (path.fill == sheetColours::ink.name())
            marks.push_back(std::accumulate(path.points.begin(), path.points.end(), QPointF()) /
                            path.points.size());
    // Two marks for three bunkers: the brick is turned by 90 degrees as well, yet gets none. The
    // assertion also protects the indexing that follows.
    ASSERT_EQ(marks.size(), 2u);
    const double perYard = svg.turf.width() / layout.dimensions.fieldLength;
    const QPointF dorito = onTurf(svg, layout.dimensions, layout.bunkers()[0].position);
    const QPointF wing = onTurf(svg, layout.dimensions, layout.bunkers()[1].position);
    // The mark has to lie ahead of the bunker's middle in the direction it faces, but no more than
    // three yards away, and level with it on the other axis.
    EXPECT_GT(marks[0].x() - dorito.x(), perYard * 0.5);
    EXPECT_LT(marks[0].x() - dorito.x(), perYard * 3);
    EXPECT_NEAR(marks[0].y(), dorito.y(), 1);
    EXPECT_GT(marks[1].y() - wing.y(), perYard * 0.2);
    EXPECT_NEAR(marks[1].x(), wing.x(), 1);
}

// Every number as the legend's runs write them, by their lines' texts.
std::multiset<int> legendNumbers(const SvgSheet& svg) {
    // The x positions of the "Numbers" headings, rounded to whole units so that tiny differences
    // in the file do not separate a run from its heading. There may be several when the legend is
    // set in more than one column.
    std::set<double> columns;
    double top = 1e9;
    for (const SvgText& t : svg.texts)
        if (t.text == QStringLiteral("Numbers")) {
            columns.insert(std::round(t.at.x()));
            top = std::min(top, t.at.y());
        }
    // Matches a line made of numbers and ranges only, such as "1-3, 7,". The optional comma at the
    // end allows for a list that continues on the next line.
    const QRegularExpression runs(QStringLiteral("^[0-9]+(-[0-9]+)?(, [0-9]+(-[0-9]+)?)*,?$"));
    std::multiset<int> numbers;
    for (const SvgText& t : svg.texts) {
        // Keeps texts below the topmost heading and in line with one of them, so a bunker's count
        // or a number on the field is not taken for a listed one.
        if (t.at.y() <= top || !columns.count(std::round(t.at.x())) ||
            !runs.match(t.text).hasMatch())
            continue;
        // "1-3, 7," splits into "1-3," and "7,", which lose their commas and give 1, 2, 3 and 7. A
        // lone number is both front and back of its split, so the same loop inserts it once.
        for (QString run : t.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            run.remove(QLatin1Char(','));
            const QStringList ends = run.split(QLatin1Char('-'));
            for (int n = ends.front().toInt(); n <= ends.back().toInt(); ++n)
                numbers.insert(n);
        }
    }
    return numbers;
}

// Numbers that do not fit the legend at six points are left to the setup table,
// and the legend says so; its codes and counts stay.
TEST_F(SheetPages, TheLegendHoldsEveryNumberOnceOrLeavesThemToTheTableAtSixPoints) {
    const char* meshes[] = {"Brick.mesh", "Can.mesh",  "Dorito.mesh", "MiniDorito.mesh",
                            "Tree.mesh",  "Cake.mesh", "X.mesh",      "Snake.mesh"};
    const QString noted = QStringLiteral("Numbers: the setup table lists every bunker.");
    struct Case {
        std::size_t bunkers;
        QPageSize::PageSizeId page;
        bool landscape;
        bool numbersListed;
    };
    // The same 1000 bunkers overflow the legend on A4 either way round and fit on A3 landscape, so
    // both outcomes are tested at the largest count.
    const Case cases[] = {{7, QPageSize::A4, true, true},
                          {1000, QPageSize::A4, true, false},
                          {1000, QPageSize::A4, false, false},
                          {1000, QPageSize::A3, true, true}};
    for (const Case& c : cases) {
        Layout layout;
        layout.dimensions = feetField(500, 400);
        // A fixed seed repeats the same scatter on every run with a given standard library. The
        // ranges stop 5 feet short of the field's edges at 250 and 200.
        std::mt19937 random(11);
        std::uniform_real_distribution<double> along(-245, 245), across(-195, 195);
        for (std::size_t i = 0; i < c.bunkers; ++i)
            layout.place(meshes[i % std::size(meshes)],
                         {feetPoint(layout.dimensions, along(random), across(random)), {}});
        PlanOptions options;
        options.page = c.page;
        options.landscape = c.landscape;
        const std::string path = write(layout, "legend.svg", options);
        const SvgSheet svg = readSvg(QString::fromStdString(path));
        std::multiset<int> expected;
        // Where the legend should give way to the table, the condition is false from the start and
        // the expected set stays empty, so any number still listed counts as extra.
        for (int n = 1; c.numbersListed && n <= static_cast<int>(c.bunkers); ++n)
            expected.insert(n);
        const std::multiset<int> listed = legendNumbers(svg);
        std::vector<int> missing, extra;
        // Multisets are already sorted, as set_difference requires, and they keep repeats: a
        // number listed twice leaves one copy in extra, and one left out appears in missing.
        std::set_difference(expected.begin(), expected.end(), listed.begin(), listed.end(),
                            std::back_inserter(missing));
        std::set_difference(listed.begin(), listed.end(), expected.begin(), expected.end(),
                            std::back_inserter(extra));
        EXPECT_TRUE(missing.empty() && extra.empty())
            << c.bunkers << " on " << c.page << (c.landscape ? " landscape" : " portrait") << ": "
            << missing.size() << " missing from " << (missing.empty() ? 0 : missing.front()) << ", "
            << extra.size() << " extra from " << (extra.empty() ? 0 : extra.front());
        // sizePoints gives the upright paper in points of 1/72 inch, so A4's 595 by 842 becomes
        // about 793 by 1123 user units. Landscape swaps the two.
        const QSizeF size = QPageSize(c.page).sizePoints() * (96.0 / 72);
        const QRectF sheet(QPointF(), c.landscape ? size.transposed() : size);
        for (const SvgText& t : svg.texts) {
            // Text may not be cut short to fit: neither the ellipsis character nor three dots may
            // appear.
            EXPECT_FALSE(t.text.contains(QChar(0x2026)) || t.text.contains(QStringLiteral("...")))
                << t.text.toStdString();
            EXPECT_TRUE(sheet.contains(t.at)) << t.text.toStdString();
            // Six points at the SVG's 96 user units an inch.
            EXPECT_GE(t.fontSize, 8) << t.text.toStdString();
        }
        EXPECT_EQ(holdsText(svg, QStringLiteral("Numbers")), c.numbersListed);
        EXPECT_EQ(holdsText(svg, noted), !c.numbersListed);
        // Every code's count (an eighth of the bunkers each, rounded up) and the total.
        const QString eighth = QString::number((c.bunkers + 7) / 8);
        // With 1000 bunkers over eight models each count is 125, so that text has to occur at
        // least eight times. Seven bunkers use only seven models, and there (7 + 7) / 8 = 1 has to
        // occur at least once.
        EXPECT_GE(std::count_if(svg.texts.begin(), svg.texts.end(),
                                [&](const SvgText& t) { return t.text == eighth; }),
                  c.bunkers >= 8 ? 8 : 1);
        EXPECT_TRUE(holdsText(svg, QStringLiteral("Br \u00B7 Brick")));
        EXPECT_TRUE(holdsText(svg, QString::number(c.bunkers)));
    }
}

TEST_F(SheetPages, TheCleanPlanNamesNothingOnTheFieldAndCountsByCode) {
    Layout layout;
    place(layout, bunkerAt("Brick.mesh", -10, -4));
    place(layout, bunkerAt("Brick.mesh", 10, -4));
    place(layout, bunkerAt("MiniDorito.mesh", -3, 5));
    // The label and the lane below are there to be left out: the clean page must show neither,
    // even when the layout and the options supply them.
    layout.setLabel(layout.bunkers()[0].id, "home can");
    PlanOptions options;
    options.lanes = {
        {bunkerAt("", -12, 2).position, bunkerAt("", 2, 2).position, 1, "14.0 yd, clear"}};
    const SvgSheet svg = page(layout, PlanPage::Clean, options);
    for (const SvgText& t : svg.texts)
        EXPECT_FALSE(svg.turf.contains(t.at)) << t.text.toStdString();
    // Counts paths by the brick's fill colour, which shows that the two bricks are still drawn
    // although nothing on the field names them.
    const auto footprints =
        std::count_if(svg.paths.begin(), svg.paths.end(), [](const SvgShape& s) {
            return s.fill == QColor(defaultKitFootprints().footprint("Brick.mesh")->colour).name();
        });
    EXPECT_EQ(footprints, 2);
    EXPECT_TRUE(holdsText(svg, QStringLiteral("Clean plan")));
    EXPECT_TRUE(holdsText(svg, QStringLiteral("Br \u00B7 Brick")));
    EXPECT_TRUE(holdsText(svg, QStringLiteral("SD \u00B7 Small dorito")));
    EXPECT_TRUE(holdsText(svg, QStringLiteral("2")));
    EXPECT_FALSE(holdsText(svg, QStringLiteral("Numbers")));
    EXPECT_FALSE(holdsText(svg, QStringLiteral("14.0 yd, clear")));
}

TEST_F(SheetPages, TheLanesPageNamesEachLaneAndListsItsReadingAndStance) {
    Layout layout;
    place(layout, bunkerAt("Can.mesh", -5, 2));
    PlanOptions options;
    // The empty mesh name does not matter here, as only the position of the bunker that bunkerAt
    // builds is used.
    options.lanes = {{bunkerAt("", -12, 2).position, bunkerAt("", 2, 2).position, 0.5f,
                      "14.0 yd, blocked at 7.0 yd", Stance::Kneeling},
                     {bunkerAt("", -12, -4).position, bunkerAt("", 2, -4).position, 1,
                      "14.0 yd, clear", Stance::Prone}};
    // The reading from the options followed by the stance in words, so the list has to add the
    // stance itself.
    const char* const listedAs[] = {"14.0 yd, blocked at 7.0 yd, kneeling",
                                    "14.0 yd, clear, prone"};
    const SvgSheet svg = page(layout, PlanPage::Lanes, options);
    EXPECT_TRUE(holdsText(svg, QStringLiteral("Lanes")));
    for (std::size_t i = 0; i < options.lanes.size(); ++i) {
        const SheetLane& lane = options.lanes[i];
        const QString name = QStringLiteral("L%1").arg(i + 1);
        // The lane's name is expected near its midpoint. The height is set to 0 because onTurf
        // uses only x and z.
        const Vec3 middle{(lane.from.x + lane.to.x) / 2, 0, (lane.from.z + lane.to.z) / 2};
        EXPECT_TRUE(hasText(textsNear(svg, onTurf(svg, layout.dimensions, middle), 30),
                            name.toUtf8().constData()));
        // In the list: the name, and its reading on the lines beside it.
        const auto listed = std::find_if(svg.texts.begin(), svg.texts.end(), [&](const SvgText& t) {
            // The name also stands on the field, so the turf is excluded to find the entry in the
            // list.
            return t.text == name && !svg.turf.contains(t.at);
        });
        ASSERT_NE(listed, svg.texts.end()) << i;
        QStringList reading;
        // Gathers what stands to the right of the name, from its own line to 40 units below, since
        // a long reading may wrap. Texts beginning with L are dropped so that another lane's name
        // does not get in between. The window can reach into the next entry, so only the start of
        // the joined text is compared.
        for (const SvgText& t : svg.texts)
            if (t.at.x() > listed->at.x() && t.at.y() >= listed->at.y() - 1 &&
                t.at.y() < listed->at.y() + 40 && !svg.turf.contains(t.at) &&
                !t.text.startsWith(QLatin1Char('L')))
                reading << t.text;
        EXPECT_TRUE(reading.join(QLatin1Char(' ')).startsWith(QString::fromUtf8(listedAs[i])))
            << reading.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_FALSE(holdsText(svg, QStringLiteral("Numbers")));
}

TEST_F(SheetPages, TheBreakoutsPageDrawsEachRunAndListsItsExposures) {
    Layout layout;
    place(layout, bunkerAt("Can.mesh", -5, 2));
    PlanOptions options;
    const Vec3 start = bunkerAt("", -14, 0).position, end = bunkerAt("", -6, 2).position;
    // The second run has a single point and so no way to draw; its name is still expected at that
    // point.
    options.breakout.runs = {{"H1", true, {start, end}, "1.4 s to C 1"},
                             {"A2", false, {bunkerAt("", 14, 0).position}, "stays at the start"}};
    // The leading 0 is the index of the exposed run, here H1: the list is expected to give this
    // window under H1 and "never exposed" under A2.
    options.breakout.exposures = {{0, "A2", {start, end}, "exposed to A2 from 0.4 s to 10.0 s"}};
    const SvgSheet svg = page(layout, PlanPage::Breakouts, options);
    EXPECT_TRUE(holdsText(svg, QStringLiteral("Breakouts")));
    // On the field: each player's name at the start, the arrival time at the end,
    // and the exposure's shooter and window.
    EXPECT_TRUE(hasText(textsNear(svg, onTurf(svg, layout.dimensions, start), 30), "H1"));
    EXPECT_TRUE(hasText(textsNear(svg, onTurf(svg, layout.dimensions, end), 30), "H1 1.4 s"));
    EXPECT_TRUE(hasText(
        textsNear(svg, onTurf(svg, layout.dimensions, options.breakout.runs[1].path[0]), 30),
        "A2"));
    // The exposure covers the whole run from start to end, so its label is looked for around the
    // middle of that stretch, with a wider reach than for the names.
    const Vec3 middle{(start.x + end.x) / 2, 0, (start.z + end.z) / 2};
    EXPECT_TRUE(
        hasText(textsNear(svg, onTurf(svg, layout.dimensions, middle), 60), "A2 0.4\u201310.0 s"));
    // Joined with single spaces in the order of the file, so the expected sentence holds wherever
    // the list breaks its lines between words, and also proves that each run is followed by its
    // own exposures.
    QStringList listed;
    for (const SvgText& t : svg.texts)
        if (!svg.turf.contains(t.at))
            listed << t.text;
    EXPECT_TRUE(listed.join(QLatin1Char(' '))
                    .contains(QStringLiteral("H1 1.4 s to C 1 exposed to A2 from 0.4 s to 10.0 s "
                                             "A2 stays at the start never exposed")))
        << listed.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(holdsText(svg, QStringLiteral("Numbers")));
}

} // namespace
