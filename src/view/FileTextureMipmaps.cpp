#include "view/FileTextureMipmaps.h"

#include <OgreException.h>
#include <OgrePixelFormat.h>
#include <OgreTextureManager.h>

#include <algorithm>
#include <vector>

namespace {

bool wantsDriverLevels(const Ogre::Texture& texture) {
    const int usage = texture.getUsage();
    return !texture.isLoaded() && !texture.isManuallyLoaded() &&
           texture.getTextureType() == Ogre::TEX_TYPE_2D && (usage & Ogre::TU_AUTOMIPMAP) &&
           !(usage & Ogre::TU_RENDERTARGET) && texture.getNumMipmaps() > 0;
}

} // namespace

// Each level from the one above it: halving with a linear filter averages
// every 2 x 2 block, as the driver does.
Ogre::Image withHalvedLevels(const Ogre::Image& picture, Ogre::uint32 wanted) {
    const Ogre::uint32 width = picture.getWidth(), height = picture.getHeight();
    Ogre::uint32 levels = 0;
    while (levels < wanted && std::max(width, height) >> (levels + 1))
        ++levels;
    Ogre::Image image;
    image.create(picture.getFormat(), width, height, 1, 1, levels);
    Ogre::PixelUtil::bulkPixelConversion(picture.getPixelBox(), image.getPixelBox(0, 0));
    for (Ogre::uint32 level = 1; level <= levels; ++level)
        Ogre::Image::scale(image.getPixelBox(0, level - 1), image.getPixelBox(0, level));
    return image;
}

void loadFileTexturesWithOwnMipmaps() {
    auto& textures = Ogre::TextureManager::getSingleton();
    std::vector<Ogre::TexturePtr> waiting;
    for (auto each = textures.getResourceIterator(); each.hasMoreElements();)
        if (auto texture = Ogre::static_pointer_cast<Ogre::Texture>(each.getNext());
            wantsDriverLevels(*texture))
            waiting.push_back(texture);
    for (const Ogre::TexturePtr& texture : waiting) {
        Ogre::Image picture;
        try {
            picture.load(texture->getName(), texture->getGroup());
        } catch (const Ogre::Exception&) {
            continue;
        }
        if (Ogre::PixelUtil::isCompressed(picture.getFormat()) || picture.getDepth() != 1 ||
            picture.getNumMipmaps() > 0)
            continue;
        texture->setUsage(texture->getUsage() & ~Ogre::TU_AUTOMIPMAP);
        texture->loadImage(withHalvedLevels(picture, texture->getNumMipmaps()));
    }
}
