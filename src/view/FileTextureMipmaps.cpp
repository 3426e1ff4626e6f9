/*
 * Computes the mipmap levels of file textures on the CPU and uploads them ready made, instead of
 * leaving them to the driver. It visits each texture unit of the named materials, picks the
 * suitable unloaded textures and loads them with a chain of halved images. Textures it passes over
 * keep their settings and can load the ordinary way.
 */
#include "view/FileTextureMipmaps.h"

#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgrePixelFormat.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <algorithm>

namespace {

// Requiring an unloaded texture also means that one shared by several units is handled just once.
bool levelsMadeHere(const Ogre::TextureUnitState& unit, const Ogre::Texture& texture) {
    const int usage = texture.getUsage();
    return unit.getGamma() == 1.0f && !unit.isHardwareGammaEnabled() &&
           unit.getTextureType() == Ogre::TEX_TYPE_2D && unit.getNumMipmaps() != 0 &&
           !texture.isLoaded() && !texture.isManuallyLoaded() && (usage & Ogre::TU_AUTOMIPMAP) &&
           !(usage & Ogre::TU_RENDERTARGET);
}

void loadWithOwnLevels(const Ogre::TextureUnitState& unit, const std::string& group) {
    const Ogre::TexturePtr texture =
        Ogre::TextureManager::getSingleton().getByName(unit.getTextureName(), group);
    if (!texture || !levelsMadeHere(unit, *texture))
        return;
    const int usage = texture->getUsage();
    try {
        Ogre::Image picture;
        picture.load(texture->getName(), texture->getGroup());
        // Compressed, volume and already mipmapped pictures are left to Ogre's normal loading.
        if (Ogre::PixelUtil::isCompressed(picture.getFormat()) || picture.getDepth() != 1 ||
            picture.getNumMipmaps() > 0)
            return;
        // The flag is cleared before the upload, or levels would be generated over the ones
        // supplied here. The handler below restores it if loading throws.
        texture->setUsage(usage & ~Ogre::TU_AUTOMIPMAP);
        texture->loadImage(withHalvedLevels(picture, texture->getNumMipmaps()));
    } catch (const Ogre::Exception&) {
        texture->setUsage(usage);
    }
}

} // namespace

// Each level from the one above it: halving with a linear filter averages
// every 2 x 2 block, as the driver does.
Ogre::Image withHalvedLevels(const Ogre::Image& picture, Ogre::uint32 wanted) {
    const Ogre::uint32 width = picture.getWidth(), height = picture.getHeight();
    Ogre::uint32 levels = 0;
    // Stops at the wanted count or once the longer side reaches 1. For 16 x 4 with 5 wanted, it
    // gives 4 levels: 8 x 2, 4 x 1, 2 x 1 and 1 x 1.
    while (levels < wanted && std::max(width, height) >> (levels + 1))
        ++levels;
    Ogre::Image image;
    image.create(picture.getFormat(), width, height, 1, 1, levels);
    Ogre::PixelUtil::bulkPixelConversion(picture.getPixelBox(), image.getPixelBox(0, 0));
    // Must run from large to small, as each level is the source of the next.
    for (Ogre::uint32 level = 1; level <= levels; ++level)
        Ogre::Image::scale(image.getPixelBox(0, level - 1), image.getPixelBox(0, level));
    return image;
}

void loadTexturesWithOwnMipmaps(const std::vector<std::string>& materials) {
    for (const std::string& name : materials) {
        const Ogre::MaterialPtr material =
            Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
        // An unknown material name is skipped and the rest are still handled.
        if (!material)
            continue;
        for (const Ogre::Technique* technique : material->getTechniques())
            for (const Ogre::Pass* pass : technique->getPasses())
                for (const Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                    loadWithOwnLevels(*unit, material->getGroup());
    }
}
