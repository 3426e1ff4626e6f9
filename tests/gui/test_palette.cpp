#include "editor/EditWindowProc.h"
#include "kits/PaletteWindow.h"
#include "shell/WindowPlacement.h"
#include "ui/AppWindow.h"
#include "ui/MainWindowProc.h"

#include "AppWindows.h"
#include "KitFixture.h"

#include <QApplication>
#include <QScrollBar>

namespace {

// The real palette window showing a kit of `count` items, 500 pixels high.
class PaletteTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        createAppWindows();
        paletteScrollOffset = 1;
    }
    void TearDown() override {
        destroyAppWindows();
        KitFixture::TearDown();
    }

    void showKit(std::uint32_t count, const std::string& tail = "") {
        std::vector<std::string> stems;
        std::string info;
        for (std::uint32_t i = 0; i < count; ++i) {
            stems.push_back("item" + std::to_string(i));
            info += record(stems.back());
        }
        palettePlacement.height = 500;
        fieldKit.load(kit("palette.tvk", info + tail, stems));
        paintPalette();
    }
    void scroll(std::uintptr_t code) { paletteWindow.send(msg::VScroll, code); }
    // A left press at a point of the palette, measured from its outer corner.
    void pressAt(int x, int y) {
        platform.down.insert(InputKey::LeftButton);
        platform.cursor = {mainPlacement.x + palettePlacement.x + x,
                           mainPlacement.y + palettePlacement.y + y};
        paletteWindow.send(msg::LButtonDown);
    }
    QScrollBar* bar() const { return paletteWindow.widget()->findChild<QScrollBar*>(); }
    QColor pixel(int x, int y) const {
        return paletteWindow.widget()->grab().toImage().pixelColor(x, y);
    }
};

TEST_F(PaletteTest, PagesDownToTheEndOfTheColumnAndNoFurther) {
    showKit(4); // 562 pixels of content in 500
    const std::int32_t expected[] = {-19, -39, -59, -62, -62};
    for (std::int32_t offset : expected) {
        scroll(scrollCode::PageDown);
        EXPECT_EQ(paletteScrollOffset, offset);
    }
    EXPECT_TRUE(bar()->isEnabled());
    EXPECT_EQ(bar()->value(), 62);
    scroll(scrollCode::LineUp);
    EXPECT_EQ(paletteScrollOffset, -52);
    for (int i = 0; i < 10; ++i)
        scroll(scrollCode::PageUp);
    EXPECT_EQ(paletteScrollOffset, 1);
}

TEST_F(PaletteTest, AShortColumnDoesNotScroll) {
    showKit(2);
    for (std::uintptr_t code : {scrollCode::PageDown, scrollCode::LineDown, scrollCode::PageUp})
        scroll(code);
    EXPECT_EQ(paletteScrollOffset, 1);
    EXPECT_FALSE(bar()->isEnabled());
    EXPECT_TRUE(bar()->isVisible());
}

TEST_F(PaletteTest, APressChoosesTheItemUnderTheCursor) {
    showKit(3);
    const struct {
        const char* name;
        int x, y;
        std::int32_t chosen;
    } cases[] = {
        {"between two thumbnails", 50, 148, 0},
        {"right of a thumbnail, left of 148", 140, 160, 1},
        {"the third", 60, 300, 2},
        {"left of the column", 10, 300, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clickArmed = true;
        dragState = 0;
        pressAt(c.x, c.y);
        EXPECT_EQ(currentKitItem, c.chosen);
        EXPECT_EQ(dragState, 1);
        EXPECT_FALSE(clickArmed);
    }
}

TEST_F(PaletteTest, APressWhileNotArmedOrWithTheButtonUpDoesNothing) {
    showKit(3);
    clickArmed = false;
    pressAt(60, 300);
    EXPECT_EQ(currentKitItem, 0);
    EXPECT_EQ(dragState, 0);

    clickArmed = true;
    dragState = 2;
    platform.down.clear();
    paletteWindow.send(msg::LButtonDown);
    EXPECT_EQ(dragState, 0);
    EXPECT_EQ(currentKitItem, 0);
}

TEST_F(PaletteTest, DrawsThumbnailsAndTheHighlight) {
    showKit(3);
    currentKitItem = 1;
    paintPalette();
    EXPECT_EQ(pixel(7, 138 + 7), QColor(Qt::black));       // frame around the chosen thumbnail
    EXPECT_NE(pixel(7, 7), QColor(Qt::black));             // not around the others
    EXPECT_EQ(pixel(70, 138 + 70), QColor(Qt::darkGreen)); // its thumbnail
    EXPECT_EQ(pixel(70, 70), QColor(Qt::darkGreen));
}

TEST_F(PaletteTest, AKitThatFailsPartwayLeavesTheCurrentKitShowing) {
    showKit(3);
    showKit(2, "<x,x.bmp,x.mesh,x.material,>");
    ASSERT_EQ(fieldKit.itemCount(), 3u);
    ASSERT_TRUE(fieldKit.loaded);
    EXPECT_EQ(pixel(70, 138 * 2 + 70), QColor(Qt::darkGreen)); // the third thumbnail
}

} // namespace
