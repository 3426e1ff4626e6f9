/*
 * Checks that withHalvedLevels keeps the picture and adds averaged mipmaps, stopping at the wanted
 * count or at one pixel, whichever comes first.
 */
#include "view/FileTextureMipmaps.h"

#include <gtest/gtest.h>

#include <OgreColourValue.h>

namespace {

// Every 2 by 2 block holds two white and two black pixels, so each halved level should be an even
// grey.
Ogre::Image checkerboard(Ogre::uint32 size) {
    Ogre::Image image;
    image.create(Ogre::PF_BYTE_RGB, size, size);
    for (Ogre::uint32 y = 0; y < size; ++y)
        for (Ogre::uint32 x = 0; x < size; ++x)
            image.setColourAt((x + y) % 2 ? Ogre::ColourValue::White : Ogre::ColourValue::Black, x,
                              y, 0);
    return image;
}

// A level left unwritten would be black: the turf seen from afar.
TEST(FileTextureMipmaps, EverySmallerLevelIsTheMeanOfThePictureDownToOnePixel) {
    // 8 px allows only 4, 2 and 1, so 5 wanted become 3, while 256 px has room for all 5 and ends
    // at 8 px.
    const struct {
        Ogre::uint32 size, wanted, levels;
    } cases[] = {{256, 5, 5}, {8, 5, 3}, {2, 5, 1}, {1, 5, 0}, {16, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " px, " << c.wanted << " wanted");
        const Ogre::Image picture = checkerboard(c.size);
        const Ogre::Image levels = withHalvedLevels(picture, c.wanted);
        ASSERT_EQ(levels.getNumMipmaps(), c.levels);
        // Pixel 1 is white, but a one-pixel picture has only pixel 0, hence the remainder.
        EXPECT_EQ(levels.getColourAt(1 % c.size, 0, 0), picture.getColourAt(1 % c.size, 0, 0));
        for (Ogre::uint32 level = 1; level <= c.levels; ++level) {
            const Ogre::PixelBox box = levels.getPixelBox(0, level);
            ASSERT_EQ(box.getWidth(), c.size >> level);
            for (Ogre::uint32 y = 0; y < box.getHeight(); ++y)
                for (Ogre::uint32 x = 0; x < box.getWidth(); ++x)
                    EXPECT_NEAR(box.getColourAt(x, y, 0).g, 0.5f, 0.01f) << level;
        }
    }
}

} // namespace
