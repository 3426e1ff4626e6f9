/*
 * Writes whole sheets through writePlan and reads the files back: SVG as paths and texts, PNG as
 * pixels, PDF through the pdfinfo tool. Expected places are worked out from the turf found in the
 * output, so the tests do not depend on the sheet's margins. Most of them share leftHalfLayout(),
 * whose order matters because they pick bunkers and paths by index. The PNG encoder is also tested
 * alone, with images sent through a memory buffer and read by Qt.
 */
#include "PlanFixture.h"
#include "SvgSheet.h"
#include "TempDir.h"

#include "model/Mirror.h"
#include "plan/BunkerNumbers.h"
#include "plan/PlanWriter.h"
#include "plan/PngFile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>

namespace {

// The mean of the corners, not the centre of the area, so it leans towards the side with more
// corners; an empty polygon gives the origin.
QPointF centroid(const QPolygonF& polygon) {
    QPointF sum;
    for (const QPointF& p : polygon)
        sum += p;
    return polygon.isEmpty() ? sum : sum / polygon.size();
}

// Where a scene position falls on the sheet, found from the turf's rectangle.
QPointF onTurf(const QRectF& turf, const FieldDimensions& d, const Vec3& position) {
    // Sheet units for one scene length, used both ways since a plan is not stretched. On a field
    // 50 units long, a point 10 units right of the centre lands a fifth of the turf's width right
    // of its centre.
    const double perScene = turf.width() / (d.fieldLength * d.unitScale * fieldSpace::sceneScale);
    return turf.center() + QPointF((position.x - fieldSpace::centreX) * perScene,
                                   (position.z - fieldSpace::centreZ) * perScene);
}

// The bunkers' footprints among a sheet's paths: filled, but not in ink as the
// heading marks are; a number's halo is stroked, not filled.
std::vector<SvgShape> footprintPaths(const SvgSheet& svg) {
    // Keeps the sheet's drawing order, which lets the tests pair a path with a bunker by index.
    // The turf is not among the paths, as it is a rect.
    std::vector<SvgShape> footprints;
    std::copy_if(svg.paths.begin(), svg.paths.end(), std::back_inserter(footprints),
                 [](const SvgShape& s) { return s.fill != "none" && s.fill != "#141414"; });
    return footprints;
}

// Counts over all rings, since a path read back from the sheet has its corners in one flat list.
std::size_t cornersOf(const GroundShape& ground) {
    std::size_t corners = 0;
    for (const std::vector<Vec3>& ring : ground)
        corners += ring.size();
    return corners;
}

// Bunkers of most of the kit's models on the left half, one of a model no kit has.
Layout leftHalfLayout() {
    // The tests rely on this order: the giant brick is at index 2, the dorito at 5, and the model
    // without a footprint is last, so paths 0 to 5 belong to bunkers 0 to 5. A new bunker in
    // between shifts these indices, and the legend's counts change with it.
    Layout layout;
    place(layout, bunkerAt("Brick.mesh", -10, -4, 30));
    place(layout, bunkerAt("Can.mesh", -5, 3));
    place(layout, bunkerAt("GiantBrick.mesh", -12, 5, 90));
    place(layout, bunkerAt("Brick.mesh", -3, -6));
    place(layout, bunkerAt("Wedge.mesh", -8, 0, 45));
    place(layout, bunkerAt("Dorito.mesh", -2, 1, 90));
    place(layout, bunkerAt("Nope.mesh", -6, -2));
    return layout;
}

// GoogleTest makes a new fixture for each test, so files and summary do not carry over from one
// test to the next.
class PlanWriter : public ::testing::Test {
protected:
    // Returns the path, so a call can be nested in a reader. The check is an EXPECT because
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    std::string write(const Layout& layout, const std::string& name,
                      const PlanOptions& options = {}) {
        const std::string path = dir.file(name);
        std::string error;
        EXPECT_TRUE(writePlan(layout, options, defaultKitFootprints(), path, error, &summary))
            << error;
        return path;
    }
    TempDir dir;
    SheetSummary summary;
};

TEST_F(PlanWriter, SvgHoldsAFootprintAndANumberOnEveryBunkerAndTheLegendsCounts) {
    const Layout layout = leftHalfLayout();
    const SvgSheet svg = readSvg(QString::fromStdString(write(layout, "sheet.svg")));
    ASSERT_FALSE(svg.turf.isEmpty());
    const std::vector<Bunker>& bunkers = layout.bunkers();
    // One footprint per bunker whose model a kit has, in the model's colour, where
    // it stands: its true ground, corner for corner.
    const std::vector<SvgShape> paths = footprintPaths(svg);
    // Seven bunkers, six footprints: the last bunker's model is in no kit. The assertion also
    // guards the indexing below.
    ASSERT_EQ(paths.size(), bunkers.size() - 1);
    // Stops before the last bunker, for which the footprint would be null.
    for (std::size_t i = 0; i + 1 < bunkers.size(); ++i) {
        const Footprint* f = defaultKitFootprints().footprint(bunkers[i].mesh);
        const SvgShape& path = paths[i];
        EXPECT_EQ(path.fill, f->colour.name()) << bunkers[i].mesh;
        EXPECT_EQ(static_cast<std::size_t>(path.points.size()), cornersOf(f->ground));
        const QPointF expected = onTurf(svg.turf, layout.dimensions, bunkers[i].position);
        // The slack of 2 units is for the mean of the corners, which need not fall on the model's
        // origin.
        EXPECT_NEAR(centroid(path.points).x(), expected.x(), 2) << bunkers[i].mesh;
        EXPECT_NEAR(centroid(path.points).y(), expected.y(), 2) << bunkers[i].mesh;
    }
    // The dorito's tip points along +z in the model; turned a quarter counter-clockwise
    // seen from above, it points along +x, to the right of the sheet.
    // Its tip is cut: two corners, side by side across the sheet.
    const QPolygonF& dorito = paths[5].points;
    const qreal right = std::max_element(dorito.begin(), dorito.end(), [](QPointF a, QPointF b) {
                            return a.x() < b.x();
                        })->x();
    // The corners within half a unit of the rightmost one; an uncut tip would give one corner
    // here, and a side facing right would fail the next check but one.
    QPolygonF tip;
    std::copy_if(dorito.begin(), dorito.end(), std::back_inserter(tip),
                 [&](QPointF p) { return p.x() > right - 0.5; });
    ASSERT_EQ(tip.size(), 2);
    // The tip lies well to the right of the mean and level with it, so a dorito turned the wrong
    // way fails.
    EXPECT_GT(right - centroid(dorito).x(), 5);
    EXPECT_NEAR(centroid(tip).y(), centroid(dorito).y(), 0.5);
    // Each number once on the field, at its bunker (the cross's number beside it).
    const std::vector<std::size_t> numbers = bunkerNumbers(layout);
    // Exactly one match, so a number left out and a number drawn twice both fail. The window is
    // wider across than down, which leaves room for a number set beside its cross.
    for (std::size_t i = 0; i < bunkers.size(); ++i) {
        const QPointF expected = onTurf(svg.turf, layout.dimensions, bunkers[i].position);
        int near = 0;
        for (const SvgText& t : svg.texts)
            if (t.text == QString::number(numbers[i]) && std::abs(t.at.x() - expected.x()) < 20 &&
                std::abs(t.at.y() - expected.y()) < 10)
                ++near;
        EXPECT_EQ(near, 1) << "bunker " << numbers[i];
    }
    // The legend: each code and family with its count on the same row.
    const std::map<QString, QString> counts{{"Br \u00B7 Brick", "2"},
                                            {"C \u00B7 Cylinder", "1"},
                                            {"GB \u00B7 Giant brick", "1"},
                                            {"Wg \u00B7 Wing", "1"},
                                            {"MD \u00B7 Medium dorito", "1"},
                                            {"Nope (missing)", "1"},
                                            {"Total", "7"}};
    // The family starts with a capital here, as in "Medium dorito" for the kit's "medium dorito".
    // The missing model counts towards the total: 2 + 1 + 1 + 1 + 1 + 1 = 7.
    for (const auto& [model, count] : counts) {
        auto name = std::find_if(svg.texts.begin(), svg.texts.end(),
                                 [&](const SvgText& t) { return t.text == model; });
        ASSERT_NE(name, svg.texts.end()) << model.toStdString();
        // Same row means the very same y, and the count stands to the right of the name; a like
        // number elsewhere on the sheet does not satisfy this.
        const bool counted = std::any_of(svg.texts.begin(), svg.texts.end(), [&](const SvgText& t) {
            return t.text == count && t.at.y() == name->at.y() && t.at.x() > name->at.x();
        });
        EXPECT_TRUE(counted) << model.toStdString();
    }
    EXPECT_EQ(summary.missingModels, std::vector<std::string>{"Nope.mesh"});
}

TEST_F(PlanWriter, AnEmptyLayoutSaysNoBunkersOnItsField) {
    Layout empty;
    const SvgSheet svg = readSvg(QString::fromStdString(write(empty, "empty.svg")));
    ASSERT_FALSE(svg.turf.isEmpty());
    const auto said = std::find_if(svg.texts.begin(), svg.texts.end(),
                                   [](const SvgText& t) { return t.text == "No bunkers"; });
    ASSERT_NE(said, svg.texts.end());
    // The text's anchor must be on the field itself, not merely somewhere on the page.
    EXPECT_TRUE(svg.turf.contains(said->at));
    // A layout with bunkers does not say it.
    const SvgSheet full = readSvg(QString::fromStdString(write(leftHalfLayout(), "full.svg")));
    EXPECT_TRUE(std::none_of(full.texts.begin(), full.texts.end(),
                             [](const SvgText& t) { return t.text == "No bunkers"; }));
}

TEST_F(PlanWriter, MirroredLayoutDrawsSymmetricAboutTheFifty) {
    Layout layout = leftHalfLayout();
    // Taken in full before the layout grows, so the loop below adds bunkers without touching the
    // list it reads.
    const std::optional<std::vector<Bunker>> copies = mirrorFieldCopies(layout);
    ASSERT_TRUE(copies);
    for (const Bunker& copy : *copies)
        place(layout, copy);
    const SvgSheet svg = readSvg(QString::fromStdString(write(layout, "mirrored.svg")));
    const std::vector<SvgShape> paths = footprintPaths(svg);
    // The copies were placed after the originals and in their order, so path i has its mirror
    // image at half + i: with 7 + 7 bunkers, two of them without a model, 0 pairs with 6.
    const std::size_t half = paths.size() / 2;
    ASSERT_EQ(paths.size(), 2 * half);
    const double fifty = svg.turf.center().x();
    for (std::size_t i = 0; i < half; ++i) {
        const QPolygonF& left = paths[i].points;
        const QPolygonF& right = paths[half + i].points;
        ASSERT_EQ(left.size(), right.size());
        for (const QPointF& p : left) {
            // Reflection about the 50: with the line at x = 400, a corner at 300 must have a
            // partner at 500, at the same height.
            const QPointF reflected(2 * fifty - p.x(), p.y());
            // The partner is searched for, as the mirrored outline may start at another corner or
            // run the other way round.
            const bool matched = std::any_of(right.begin(), right.end(), [&](const QPointF& q) {
                return (q - reflected).manhattanLength() < 0.05;
            });
            EXPECT_TRUE(matched) << "footprint " << i;
        }
    }
}

// The bounds of the turf-coloured pixels.
QRect turfIn(const QImage& image) {
    // The same green that readSvg looks for as #4f8a3a, fully opaque; a pixel blended with
    // anything else does not count.
    const QRgb turf = qRgb(79, 138, 58);
    // A null rectangle united with another gives the other, so the first matching pixel sets the
    // bounds, and an image without turf gives an empty result.
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        // Reads four bytes a pixel, so the image must be in one of Qt's 32-bit formats.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == turf)
                found |= QRect(x, y, 1, 1);
    }
    return found;
}

TEST_F(PlanWriter, PngHasThePagesSizeAtItsDpiWithTurfAndBunkerColours) {
    struct Case {
        QPageSize::PageSizeId page;
        bool landscape;
        int dpi;
        QSize size;
    };
    // The sizes are the paper's, in dots: A4 is 297 mm wide on its side, and 297 / 25.4 * 150 =
    // 1753.9, rounded to 1754; Letter is 11 inches, or 1100 dots at 100 dpi.
    const Case cases[] = {{QPageSize::A4, true, 150, {1754, 1240}},
                          {QPageSize::A3, false, 72, {842, 1191}},
                          {QPageSize::Letter, true, 100, {1100, 850}}};
    const Layout layout = leftHalfLayout();
    for (const Case& c : cases) {
        PlanOptions options;
        options.page = c.page;
        options.landscape = c.landscape;
        options.dpi = c.dpi;
        const QImage image(QString::fromStdString(write(layout, "sheet.png", options)));
        EXPECT_EQ(image.size(), c.size);
        // The file holds whole dots per metre, so the way back needs rounding: 5906 * 0.0254 =
        // 150.01, which is 150 dpi.
        EXPECT_EQ(qRound(image.dotsPerMeterX() * 0.0254), c.dpi);
        const QRect turf = turfIn(image);
        ASSERT_FALSE(turf.isEmpty());
        // The giant brick (bunker 3) is 8 by 4 feet: its colour around its middle,
        // clear of its number; turf where nothing stands.
        const Footprint* giant = defaultKitFootprints().footprint("GiantBrick.mesh");
        const QPointF middle = onTurf(QRectF(turf).adjusted(0, 0, 1, 1), layout.dimensions,
                                      layout.bunkers()[2].position);
        // The giant brick is turned by 90 degrees, so its long side runs down the sheet and a step
        // downwards leaves the number but not the brick.
        const QPoint beside = (middle + QPointF(0, turf.height() / 24.0)).toPoint();
        EXPECT_EQ(image.pixelColor(beside), giant->colour) << c.dpi;
        // On the right half, where this layout has no bunkers.
        const QPointF empty =
            onTurf(QRectF(turf), layout.dimensions, bunkerAt("", 9.5f, 5.5f).position);
        EXPECT_EQ(image.pixelColor(empty.toPoint()), QColor(79, 138, 58)) << c.dpi;
    }
}

TEST_F(PlanWriter, TheUnderlayChangesTheSheetWhereItLiesAndNowhereElse) {
    const Layout layout = leftHalfLayout();
    // A 300 x 200 px picture, drawn from half its pixels, pinned along the top
    // sideline from 14 to 4 yards left of the 50: it reaches 6.7 yards down.
    QImage magenta(150, 100, QImage::Format_RGB32);
    magenta.fill(Qt::magenta);
    Underlay underlay;
    // The pins count in the full picture's pixels, not in those of the reduced image that is
    // drawn.
    underlay.imageWidth = 300;
    underlay.imageHeight = 200;
    const Vec3 from = bunkerAt("", -14, -7).position, to = bunkerAt("", -4, -7).position;
    // Two pins fix scale, turn and place: 300 px span 10 yards, so 30 px make a yard.
    underlay.pins = {{{0, 0}, {from.x, from.z}}, {{300, 0}, {to.x, to.z}}};
    std::string error;
    const std::optional<Homography> placement = placementOf(underlay, layout.dimensions, error);
    ASSERT_TRUE(placement) << error;
    PlanOptions options;
    // Qt draws a glyph's first appearance in a process a hair apart from later
    // ones (its glyph cache fills): the sheets compared are not the first drawn.
    write(layout, "first.png", options);
    const QImage without(QString::fromStdString(write(layout, "without.png", options)));
    // Takes both the reduced image and the full size, as the placement maps the full picture's
    // pixels to the field.
    options.underlay = SheetUnderlay{magenta, {300, 200}, *placement};
    const QImage with(QString::fromStdString(write(layout, "with.png", options)));
    ASSERT_EQ(with.size(), without.size());

    const QRectF turf = QRectF(turfIn(without)).adjusted(0, 0, 1, 1);
    // The picture's 200 px at 30 px to the yard are 20 / 3 yards, measured down from the top
    // sideline at -7.
    const QRectF lies =
        QRectF(onTurf(turf, layout.dimensions, from),
               onTurf(turf, layout.dimensions, bunkerAt("", -4, -7 + 20.0f / 3).position));
    int inside = 0, changedInside = 0, changedOutside = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const bool changed = with.pixel(x, y) != without.pixel(x, y);
            // A band of 2 pixels to either side of the picture's edge counts neither as inside nor
            // as outside, since edge pixels may be partly covered.
            if (lies.adjusted(2, 2, -2, -2).contains(x, y)) {
                ++inside;
                changedInside += changed;
            } else if (!lies.adjusted(-2, -2, 2, 2).contains(x, y)) {
                changedOutside += changed;
            }
        }
    // Faded: the turf shows through, a tint of magenta over it.
    EXPECT_GT(changedInside, inside * 8 / 10);
    EXPECT_EQ(changedOutside, 0);
    // Pure magenta has a red of 255 and the turf 79. A value strictly between shows a blend: at
    // half strength it would be 167.
    const QColor tinted = with.pixelColor(lies.center().toPoint() + QPoint(0, 3));
    EXPECT_GT(tinted.red(), 79);
    EXPECT_LT(tinted.red(), 255);
}

// The seed is fixed and the C++ standard defines this generator's sequence, so a failure repeats
// with the same pixels. The mask makes each pixel opaque.
QImage noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random() | 0xff000000u);
    return image;
}

TEST(PngFile, ReadsBackAsTheSamePixelsAndDotsPerMetre) {
    // The colour is opaque, so nothing is lost when the alpha channel is dropped on writing.
    QImage premultiplied(5, 3, QImage::Format_ARGB32_Premultiplied);
    premultiplied.fill(QColor(10, 200, 30));
    // At three bytes a pixel, one row takes 27,000 bytes.
    QImage flatWide(9000, 2, QImage::Format_RGB32);
    flatWide.fill(QColor(79, 138, 58));
    struct Case {
        const char* name;
        QImage image;
        int dotsPerMetre;
    };
    const Case cases[] = {
        {"one pixel", noise(1, 1), 1},
        {"odd width", noise(7, 5), 2835},
        // Incompressible: its data spans several chunks.
        {"noise", noise(300, 250), 5906},
        // A row longer than a chunk.
        {"flat and wide", flatWide, 47244},
        // Deflated in bands of unequal heights, joined into one stream.
        {"tall", noise(33, 1030), 11811},
        {"another format", premultiplied, 3780},
    };
    for (const Case& c : cases) {
        QImage image = c.image;
        // The two resolutions differ by one, so a writer that swaps them or writes one twice is
        // caught.
        image.setDotsPerMeterX(c.dotsPerMetre);
        image.setDotsPerMeterY(c.dotsPerMetre + 1);
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(writeRgbPng(image, out)) << c.name;
        QImage read;
        ASSERT_TRUE(read.loadFromData(bytes, "PNG")) << c.name;
        EXPECT_FALSE(read.hasAlphaChannel()) << c.name;
        // Both sides go to one format first, because images in different formats do not compare
        // equal even with like colours.
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
                  image.convertToFormat(QImage::Format_RGB32))
            << c.name;
        EXPECT_EQ(read.dotsPerMeterX(), c.dotsPerMetre) << c.name;
        EXPECT_EQ(read.dotsPerMeterY(), c.dotsPerMetre + 1) << c.name;
    }
}

TEST(PngFile, FailsOnANullImageOrADeviceThatRefusesBytes) {
    QByteArray bytes;
    QBuffer open(&bytes);
    open.open(QIODevice::WriteOnly);
    EXPECT_FALSE(writeRgbPng(QImage(), open));
    // Never opened, so the device accepts no bytes.
    QBuffer closed(&bytes);
    EXPECT_FALSE(writeRgbPng(noise(4, 4), closed));
}

std::string pdfInfo(const std::string& path) {
    // Errors are joined to the output, so a failing check prints what the tool complained about.
    // The quotes keep a path with spaces in one piece.
    const std::string command = "pdfinfo '" + path + "' 2>&1";
    std::string info;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            info += buffer;
        // The exit status is not 0 when the tool is not installed or cannot read the file.
        EXPECT_EQ(pclose(pipe), 0) << info;
    }
    return info;
}

TEST_F(PlanWriter, PdfHoldsThePagesAskedForInTheirOrder) {
    PlanOptions options;
    options.page = QPageSize::A3;
    const std::string path = write(leftHalfLayout(), "sheet.pdf", options);
    const std::string info = pdfInfo(path);
    // The labelled plan, the clean plan and the table's one page.
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    // A3 on its side, 420 by 297 mm in points of 1/72 inch: the options ask only for the paper, so
    // this also holds the default orientation.
    EXPECT_NE(info.find("1191 x 842 pts (A3)"), std::string::npos) << info;
    // A model no kit has is reported whichever pages are drawn.
    EXPECT_EQ(summary.missingModels, std::vector<std::string>{"Nope.mesh"});

    struct Case {
        std::vector<PlanPage> pages;
        bool lanes;
        std::size_t count;
    };
    const Case cases[] = {
        {{}, true, 4},
        {{PlanPage::Table}, false, 1},
        {{PlanPage::Clean, PlanPage::Table, PlanPage::Labelled, PlanPage::Table}, false, 4},
        {{PlanPage::Lanes}, false, 1},
    };
    // No pages named means the usual three, and a lane adds a fourth. A page named twice is drawn
    // twice, and a lanes page asked for by name is there even without lanes.
    for (const Case& c : cases) {
        options.pages = c.pages;
        // The options are reused from case to case, so the first case's lane would otherwise stay.
        options.lanes.clear();
        if (c.lanes)
            options.lanes.push_back({bunkerAt("Can.mesh", -10, 0).position,
                                     bunkerAt("Can.mesh", 10, 0).position, 1, "clear"});
        // The count told in advance must agree with the pages in the written file; the line break
        // in the search text keeps 1 from matching 10.
        EXPECT_EQ(planPageCount(leftHalfLayout(), options, defaultKitFootprints()), c.count);
        const std::string info = pdfInfo(write(leftHalfLayout(), "pages.pdf", options));
        EXPECT_NE(info.find("Pages:           " + std::to_string(c.count) + "\n"),
                  std::string::npos)
            << info;
    }
}

TEST_F(PlanWriter, SvgAndPngHoldTheAskedPageOfTheDocument) {
    PlanOptions options;
    // Pages count from 1, so 3 is the table, after the labelled and the clean plan.
    options.pageIndex = 3;
    const SvgSheet table =
        readSvg(QString::fromStdString(write(leftHalfLayout(), "table.svg", options)));
    const auto holds = [](const SvgSheet& sheet, const char* text) {
        return std::any_of(sheet.texts.begin(), sheet.texts.end(),
                           [&](const SvgText& t) { return t.text == QString::fromUtf8(text); });
    };
    EXPECT_TRUE(holds(table, "Setup table"));
    // No turf rect was met while reading, so the sheet's rectangle kept its empty default.
    EXPECT_TRUE(table.turf.isEmpty());
    options.pageIndex = 1;
    const SvgSheet plan =
        readSvg(QString::fromStdString(write(leftHalfLayout(), "plan.svg", options)));
    EXPECT_FALSE(holds(plan, "Setup table"));
    EXPECT_FALSE(plan.turf.isEmpty());
}

TEST_F(PlanWriter, FailsWithoutLeavingAPartialFile) {
    // An earlier sheet at a path that is about to fail; its text must still be there at the end.
    dir.write("kept.svg", "old sheet");
    struct Case {
        std::string path;
        PlanOptions options;
        const char* error;
    };
    PlanOptions tooFine;
    tooFine.dpi = 5000;
    PlanOptions pastTheEnd;
    pastTheEnd.pageIndex = 4;
    PlanOptions beforeTheStart;
    beforeTheStart.pageIndex = 0;
    PlanOptions noPages;
    noPages.pages = {PlanPage::Table};
    noPages.pageIndex = 2;
    // An error needs to contain only the given part, so the rest of a message can change. The bad
    // page numbers lie on both sides of the range, and the count in the message follows the pages
    // asked for.
    const Case cases[] = {
        {dir.file("no-such-folder/sheet.svg"), {}, "No such file"},
        {dir.file("sheet.txt"), {}, "must end in .svg, .pdf or .png"},
        {dir.file("kept.png"), tooFine, "resolution"},
        {dir.file("kept.svg"), pastTheEnd, "there is no page 4: the document has 3 pages"},
        {dir.file("kept.png"), beforeTheStart, "there is no page 0"},
        {dir.file("kept.svg"), noPages, "there is no page 2: the document has 1 page"},
        {dir.path.string(), {}, "must end in"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writePlan(leftHalfLayout(), c.options, defaultKitFootprints(), c.path, error))
            << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
    }
    // A folder named like a sheet is not replaced.
    std::filesystem::create_directory(dir.file("folder.svg"));
    std::string error;
    EXPECT_FALSE(
        writePlan(leftHalfLayout(), {}, defaultKitFootprints(), dir.file("folder.svg"), error));
    EXPECT_EQ(dir.read("kept.svg"), "old sheet");
    std::size_t entries = 0;
    // Only the old sheet and the folder are expected, so a kept.png made by a failed write counts
    // as left behind too.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        entries += entry.path().filename() != "kept.svg" && entry.path().filename() != "folder.svg";
    EXPECT_EQ(entries, 0u) << "a temporary file was left behind";
}

} // namespace
