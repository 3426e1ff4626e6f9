#include "kits/ItemNames.h"
#include "kits/PaletteColumn.h"
#include "model/Units.h"
#include "ui/PaletteView.h"

#include "AppWindows.h"
#include "KitFixture.h"

#include <OgreManualObject.h>
#include <OgreMeshManager.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <QLineEdit>
#include <QScrollBar>

#include <climits>
#include <cmath>

namespace {

// Each item is 160 pixels high: its 138-pixel thumbnail slot and a band for its name;
// each kit's section starts with a header of 24.
constexpr int slot = 160;
constexpr int header = 24;

// The real palette window showing a kit of `count` items, 500 pixels high.
class PaletteTest : public KitFixture {
protected:
    // The items the palette shows, in its order, for a filter's text.
    std::vector<std::size_t> itemsShownFor(const char* text) {
        palette->findChild<QLineEdit*>(QStringLiteral("paletteFilter"))
            ->setText(QString::fromUtf8(text));
        std::vector<std::size_t> shown;
        for (const PaletteColumn::Row& row : palette->column().rows())
            if (!row.header)
                shown.push_back(row.ref.item);
        return shown;
    }
    void SetUp() override {
        KitFixture::SetUp();
        window = createAppWindows(parts);
        palette = window->paletteView();
        palette->resize(168, 500);
    }
    void TearDown() override {
        destroyAppWindows(window);
        KitFixture::TearDown();
    }

    // Adds a kit of `file`, its items named by `names` where given, else by their
    // stems ("item0", ...). Whether it loaded.
    bool showKit(std::uint32_t count, const std::string& tail = "",
                 const std::vector<std::string>& names = {},
                 const std::string& file = "palette.tvk") {
        std::vector<std::string> stems;
        std::string info;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string stem = "item" + std::to_string(i);
            stems.push_back(stem);
            const std::string name = i < names.size() ? names[i] : stem;
            info += "<" + name + "," + stem + ".bmp," + stem + ".mesh," + stem + ".material>";
        }
        return kits.add(kit(file, info + tail, stems));
    }
    // Where the first item's slot starts in the palette: below the filter and
    // the first kit's header.
    int top() const { return palette->columnTop() + header; }
    // The column's height in the palette.
    int visible() const { return 500 - palette->columnTop(); }
    std::optional<std::size_t> chosen() const {
        return kits.chosen ? std::optional<std::size_t>(kits.chosen->item) : std::nullopt;
    }
    void scroll(PaletteScroll step) { palette->column().scroll(step); }
    std::int32_t scrollOffset() const { return palette->column().scrollOffset(); }
    // A left press at a point of the palette, the button down as the platform sees it.
    void pressAt(int x, int y) { sendPress(x, y); }
    void sendPress(int x, int y) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y),
                          QPointF(palette->mapToGlobal(QPoint(x, y))), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(palette, &press);
    }
    // The button let go over the palette that took its press.
    void release() {
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(10, 10),
                       palette->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(palette, &up);
    }
    bool placing() const { return window->gestures().isPlacing(); }
    QScrollBar* bar() const { return palette->findChild<QScrollBar*>(); }
    QColor pixel(int x, int y) const { return palette->grab().toImage().pixelColor(x, y); }

    std::unique_ptr<MainWindow> window;
    PaletteView* palette = nullptr;
};

TEST_F(PaletteTest, PagesDownToTheEndOfTheColumnAndNoFurther) {
    showKit(4); // 674 pixels of content in less than 500
    const int content = header + 4 * slot + 10;
    const int end = visible() - content;
    for (std::int32_t offset = -19; offset > end; offset -= 20) {
        scroll(PaletteScroll::PageDown);
        EXPECT_EQ(scrollOffset(), offset);
    }
    scroll(PaletteScroll::PageDown);
    scroll(PaletteScroll::PageDown);
    EXPECT_EQ(scrollOffset(), end);
    EXPECT_TRUE(bar()->isEnabled());
    EXPECT_EQ(bar()->value(), -end);
    EXPECT_EQ(bar()->maximum() + bar()->pageStep() - 1, content);
    scroll(PaletteScroll::LineUp);
    EXPECT_EQ(scrollOffset(), end + 10);
    for (int i = 0; i < 10; ++i)
        scroll(PaletteScroll::PageUp);
    EXPECT_EQ(scrollOffset(), 1);
}

TEST_F(PaletteTest, TheWheelScrollsOneItemANotchAndHalfNotchesAddUp) {
    showKit(6); // 994 pixels of content in less than 500
    const auto turn = [this](int eighths) {
        QWheelEvent wheel(QPointF(70, 70), QPointF(palette->mapToGlobal(QPoint(70, 70))), QPoint(),
                          QPoint(0, eighths), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(palette, &wheel);
    };
    turn(-120); // a notch towards the user: down the column
    EXPECT_EQ(scrollOffset(), 1 - slot);
    turn(-60);
    EXPECT_EQ(scrollOffset(), 1 - slot); // half a notch waits for the other half
    turn(-60);
    EXPECT_EQ(scrollOffset(), 1 - 2 * slot);
    const int end = visible() - (header + 6 * slot + 10);
    for (int i = 0; i < 10; ++i)
        turn(-120);
    EXPECT_EQ(scrollOffset(), end); // no further than the end
    EXPECT_EQ(bar()->value(), -end);
    turn(120);
    EXPECT_EQ(scrollOffset(), end + slot);
}

TEST_F(PaletteTest, AShortColumnDoesNotScroll) {
    showKit(2);
    for (PaletteScroll step :
         {PaletteScroll::PageDown, PaletteScroll::LineDown, PaletteScroll::PageUp})
        scroll(step);
    EXPECT_EQ(scrollOffset(), 1);
    EXPECT_FALSE(bar()->isEnabled());
    EXPECT_TRUE(bar()->isVisible());
}

TEST_F(PaletteTest, APressChoosesTheItemUnderTheCursorItsNameIncluded) {
    showKit(3);
    const std::optional<std::size_t> none;
    const struct {
        const char* name;
        int x, y;
        std::optional<std::size_t> chosen;
    } cases[] = {
        {"the first thumbnail", 70, 70, 0},
        {"the first name", 70, 152, 0},
        {"below the first name, above the second thumbnail", 50, slot + 5, none},
        {"right of a thumbnail, left of 148", 140, slot + 40, 1},
        {"the second name", 60, slot + 150, 1},
        {"the third", 60, 2 * slot + 80, 2},
        {"left of the column", 10, 2 * slot + 80, none},
        {"below the last name", 60, 3 * slot + 5, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kits.chosen.reset();
        pressAt(c.x, top() + c.y);
        EXPECT_EQ(chosen(), c.chosen);
        EXPECT_TRUE(placing());
        release();
    }
}

TEST_F(PaletteTest, ScrolledToTheEndTheLastNameIsShownAndPicksItsItem) {
    showKit(4);
    for (int i = 0; i < 20; ++i)
        scroll(PaletteScroll::PageDown);
    ASSERT_EQ(scrollOffset(), visible() - (header + 4 * slot + 10));
    pressAt(70, 500 - 14); // the last name, at the foot of the palette
    EXPECT_EQ(chosen(), 3u);
}

TEST_F(PaletteTest, APressDuringAGestureDoesNothingAndTheReleaseEndsPlacing) {
    showKit(3);
    pressAt(60, top() + slot + 70); // the second item: a gesture under way
    ASSERT_EQ(chosen(), 1u);
    ASSERT_TRUE(placing());
    pressAt(60, top() + 70); // not taken until the button is let go
    EXPECT_EQ(chosen(), 1u);
    EXPECT_TRUE(placing());

    release();
    EXPECT_FALSE(placing());
    EXPECT_EQ(chosen(), 1u);
    // Let go, the next press is a gesture of its own.
    pressAt(60, top() + 2 * slot + 70);
    EXPECT_TRUE(placing());
    EXPECT_EQ(chosen(), 2u);
    release();
    EXPECT_FALSE(placing());
}

TEST_F(PaletteTest, DrawsThumbnailsAndTheHighlight) {
    showKit(3);
    kits.chosen = KitItemRef{0, 1};
    EXPECT_EQ(pixel(7, top() + slot + 7), QColor(Qt::black)); // frame around the chosen thumbnail
    EXPECT_NE(pixel(7, top() + 7), QColor(Qt::black));        // not around the others
    EXPECT_EQ(pixel(70, top() + slot + 70), QColor(Qt::darkGreen)); // its thumbnail
    EXPECT_EQ(pixel(70, top() + 70), QColor(Qt::darkGreen));
}

// The pixels of one band of the palette that differ from its background.
struct Ink {
    int count = 0, left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    double contrast = 1; // the strongest against the background, as WCAG counts it
};

double luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

Ink inkIn(const QImage& image, const QRect& band, const QColor& background) {
    Ink ink;
    const double behind = luminance(background);
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour == background)
                continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            const double l = luminance(colour);
            ink.contrast =
                std::max(ink.contrast, (std::max(l, behind) + 0.05) / (std::min(l, behind) + 0.05));
        }
    return ink;
}

TEST_F(PaletteTest, NamesStandUnderTheirThumbnailsElidedToTheirWidthAndReadable) {
    const std::string longName(60, 'W');
    palette->resize(168, 600);
    showKit(3, "", {"Snake", longName, "Dorito"});
    kits.chosen = KitItemRef{0, 1};
    const QImage image = palette->grab().toImage();
    const QColor background = palette->palette().color(QPalette::Button);
    const int barLeft = bar()->geometry().left();
    ASSERT_GE(image.height(), 3 * slot + 10);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const int top = this->top() + 1 + slot * i;
        const Ink name = inkIn(image, QRect(0, top + 144, barLeft, 16), background);
        EXPECT_GT(name.count, 20);
        EXPECT_GE(name.left, 10);
        EXPECT_LT(name.right, 138);
        EXPECT_GE(name.contrast, 4.5);
        // Nothing drawn between the name and the next item's highlight.
        EXPECT_EQ(inkIn(image, QRect(0, top + slot, barLeft, 6), background).count, 0);
    }
    // The long name fills the width it has and ends in an ellipsis: low dots, not
    // the full height of a clipped letter.
    const QRect band(0, top() + 1 + slot + 144, barLeft, 16);
    const Ink cut = inkIn(image, band, background);
    EXPECT_GT(cut.right - cut.left, 110);
    EXPECT_GE(cut.bottom - cut.top, 7);
    const Ink end = inkIn(image, QRect(cut.right - 4, band.top(), 5, band.height()), background);
    EXPECT_LE(end.bottom - end.top, 3);
    EXPECT_GE(end.top, cut.top + 4);
}

TEST_F(PaletteTest, ToolTipsNameTheItemAndItsSizeOnTheField) {
    showKit(2, "", {"Big Box", "Lost"});
    // 20 by 10 by 14 scene lengths: at the bunkers' scale of 0.3, in yards of 6.
    Ogre::ManualObject box("box");
    box.begin("BaseWhiteNoLighting", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    box.position(0, 0, 0);
    box.position(20, 10, 0);
    box.position(0, 0, 14);
    box.end();
    box.convertToMesh("item0.mesh");
    EXPECT_EQ(paletteToolTip(kits.kit(0), 0, FieldDimensions{}),
              "Big Box\n1.0 \xC3\x97 0.7 \xC3\x97 0.5 yd (length \xC3\x97 width \xC3\x97 height)");
    FieldDimensions feet;
    feet.unitScale = ::feet().scale;
    EXPECT_EQ(paletteToolTip(kits.kit(0), 0, feet),
              "Big Box\n3.0 \xC3\x97 2.1 \xC3\x97 1.5 ft (length \xC3\x97 width \xC3\x97 height)");
    EXPECT_EQ(paletteToolTip(kits.kit(0), 1, FieldDimensions{}), "Lost"); // no model to measure
    const auto itemAt = [this](float x, float y) -> std::optional<std::size_t> {
        const auto found = palette->column().itemAt(x, y);
        return found ? std::optional<std::size_t>(found->item) : std::nullopt;
    };
    EXPECT_EQ(itemAt(70, header + 150), 0u); // on its name
    EXPECT_EQ(itemAt(70, header + slot + 70), 1u);
    EXPECT_EQ(itemAt(155, header + 70), std::nullopt); // right of the pictures
    Ogre::MeshManager::getSingleton().remove("item0.mesh");
}

TEST_F(PaletteTest, AKitThatFailsPartwayLeavesThePaletteAsItWas) {
    showKit(3);
    EXPECT_FALSE(showKit(2, "<x,x.bmp,x.mesh,x.material,>", {}, "broken.tvk"));
    ASSERT_EQ(kits.size(), 1u);
    ASSERT_EQ(kits.kit(0).itemCount(), 3u);
    EXPECT_EQ(pixel(70, top() + slot * 2 + 70), QColor(Qt::darkGreen)); // the third thumbnail
}

// A code or name typed whole comes first: "T" is the temple, not the Maya temple
// or the medium dorito whose names hold a "t".
TEST_F(PaletteTest, TheFilterPutsTheItemItNamesFirst) {
    std::string info;
    for (const char* stem : {"MayaTemple", "Dorito", "Temple"})
        info += record(stem);
    const std::string table =
        "model,code,family,long,short,height,unit,footprint_source,height_source\n"
        "MayaTemple,MT,Maya temple,5,5,8.2,ft,measured,listed\n"
        "Dorito,MD,medium dorito,6.7,6.1,6.5,ft,measured,listed\n"
        "Temple,T,temple,4.8,4.7,4.9,ft,measured,listed\n";
    ASSERT_TRUE(kits.add(
        kit("sport.tvk", info, {"MayaTemple", "Dorito", "Temple"}, {{"bunkers.csv", table}})));
    const struct {
        const char* text;
        std::size_t first;
    } filters[] = {{"T", 2}, {"temple", 2}, {"mt", 0}, {"md", 1}};
    for (const auto& f : filters) {
        const std::vector<std::size_t> shown = itemsShownFor(f.text);
        ASSERT_FALSE(shown.empty()) << f.text;
        EXPECT_EQ(shown.front(), f.first) << f.text;
    }
}

TEST_F(PaletteTest, ItemsOfAFamilyStandTogetherNamedByCodeAndFamily) {
    std::string info;
    for (const char* stem : {"RedDorito", "Can", "BlueDorito", "Crate"})
        info += record(stem);
    const std::string table =
        "model,code,family,long,short,height,unit,footprint_source,height_source\n"
        "RedDorito,SD,small dorito,5.2,4.5,5,ft,measured,listed\n"
        "Can,C,cylinder,128,125,160,cm,measured,listed\n"
        "BlueDorito,SD,small dorito,1.6,1.4,1.5,m,estimate,estimate\n";
    ASSERT_TRUE(kits.add(kit("sport.tvk", info, {"RedDorito", "Can", "BlueDorito", "Crate"},
                             {{"bunkers.csv", table}})));
    std::vector<std::string> captions;
    for (const PaletteColumn::Row& row : palette->column().rows())
        if (!row.header)
            captions.push_back(caption(kits.kit(0), row.ref.item));
    EXPECT_EQ(captions, (std::vector<std::string>{"SD \u00B7 Small dorito (RedDorito)",
                                                  "SD \u00B7 Small dorito (BlueDorito)",
                                                  "C \u00B7 Cylinder", "Crate"}));
    FieldDimensions feet;
    feet.unitScale = ::feet().scale;
    EXPECT_EQ(paletteToolTip(kits.kit(0), 1, feet),
              "C \u00B7 Cylinder\nTrue size: 4.2 \u00D7 4.1 ft, 5.2 ft high (footprint measured, "
              "height listed)");
    EXPECT_EQ(paletteToolTip(kits.kit(0), 3, feet), "Crate"); // no facts, no model to measure

    // The filter finds items by code and by family too.
    const struct {
        const char* text;
        std::vector<std::size_t> items;
    } filters[] = {{"sd", {0, 2}}, {"cylinder", {1}}, {"crate", {3}}, {"dorito", {0, 2}}};
    for (const auto& f : filters) {
        const std::vector<std::size_t> shown = itemsShownFor(f.text);
        EXPECT_EQ(shown, f.items) << f.text;
    }
}

TEST_F(PaletteTest, EachKitIsASectionThatFoldsFiltersAndCanBeTakenOff) {
    ASSERT_TRUE(showKit(2, "", {"Snake", "Can"}, "first.tvk"));
    ASSERT_TRUE(showKit(2, "", {"Tall Can", "Dorito"}, "second.tvk"));
    ASSERT_EQ(kits.size(), 2u);
    // The second kit's header stands below the first kit's two items.
    const int second = top() + 2 * slot;
    pressAt(60, second + header + 70);
    EXPECT_EQ(kits.chosen, (std::optional<KitItemRef>(KitItemRef{1, 0})));
    release();

    // Its header folds the first section: the second moves up under it.
    pressAt(40, palette->columnTop() + 10);
    release();
    EXPECT_TRUE(palette->column().isFolded(0));
    EXPECT_EQ(palette->column().itemAt(60, 2 * header + 70),
              (std::optional<KitItemRef>(KitItemRef{1, 0})));
    pressAt(40, palette->columnTop() + 10);
    release();
    EXPECT_FALSE(palette->column().isFolded(0));

    // The filter keeps the items whose names hold its text, in any case.
    palette->findChild<QLineEdit*>(QStringLiteral("paletteFilter"))->setText(QStringLiteral("can"));
    std::vector<std::string> shown;
    for (const PaletteColumn::Row& row : palette->column().rows())
        if (!row.header)
            shown.push_back(kits.item(row.ref)->label);
    EXPECT_EQ(shown, (std::vector<std::string>{"Can", "Tall Can"}));
    palette->findChild<QLineEdit*>(QStringLiteral("paletteFilter"))->clear();

    // The mark at the right of the first header takes that kit off; the chosen
    // item follows its kit.
    pressAt(140, palette->columnTop() + 10);
    release();
    ASSERT_EQ(kits.size(), 1u);
    EXPECT_EQ(kits.kit(0).items[0].label, "Tall Can");
    EXPECT_EQ(kits.chosen, (std::optional<KitItemRef>(KitItemRef{0, 0})));
}

} // namespace
