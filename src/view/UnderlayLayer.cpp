#include "view/UnderlayLayer.h"

#include "model/FieldCoordinates.h"
#include "view/EditingMarks.h"

#include <OgreImage.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

// Defined with the other overlays (view/MeasureLines.cpp).
const char* overlayLineMaterial();

namespace {

constexpr const char* textureName = "Tarvex/UnderlayPicture";
constexpr const char* materialName = "Tarvex/Underlay";
// Just over the turf (at 0.2), under the grid's lines (0.35 and up).
constexpr float pictureHeight = 0.27f;
// A projective map is drawn as a grid of this many cells a side, each cell's
// corners mapped exactly: the error inside a cell is far below a pixel.
constexpr int gridCells = 24;

// The picture, unlit, its opacity in the vertices' alpha, drawn after the
// opaque scene and under anything that stands on it.
Ogre::MaterialPtr pictureMaterial() {
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (Ogre::MaterialPtr existing = materials.getByName(materialName, Ogre::RGN_DEFAULT))
        return existing;
    Ogre::MaterialPtr material = materials.create(materialName, Ogre::RGN_DEFAULT);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    pass->setDepthWriteEnabled(false);
    pass->setDepthBias(1, 1);
    pass->setCullingMode(Ogre::CULL_NONE);
    pass->setVertexColourTracking(Ogre::TVC_DIFFUSE);
    Ogre::TextureUnitState* unit = pass->createTextureUnitState(textureName);
    unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_CLAMP);
    unit->setTextureFiltering(Ogre::TFO_BILINEAR);
    return material;
}

Ogre::ManualObject* groundObject(Ogre::SceneManager& scene, const char* name) {
    Ogre::ManualObject* object = scene.createManualObject(name);
    object->setQueryFlags(0);
    object->setVisibilityFlags(editingMarkFlag);
    object->setCastShadows(false);
    object->setDynamic(true);
    scene.getRootSceneNode()->createChildSceneNode()->attachObject(object);
    return object;
}

} // namespace

void UnderlayLayer::show(Ogre::SceneManager& scene, const std::optional<Underlay>& underlay,
                         const QImage& pixels, const FieldDimensions& dimensions) {
    underlay_ = underlay;
    pixels_ = pixels;
    if (!picture) {
        picture = groundObject(scene, "Underlay");
        pins = groundObject(scene, "UnderlayPins");
        pins->setRenderQueueGroup(Ogre::RENDER_QUEUE_OVERLAY);
    }
    std::string error;
    std::optional<Homography> placement;
    if (underlay && !pixels.isNull()) {
        placement = placementOf(*underlay, dimensions, error);
        if (!placement) {
            // A calibration that no longer holds (a file's): the picture fit on the field.
            Underlay fit = *underlay;
            fit.pins.clear();
            placement = placementOf(fit, dimensions, error);
        }
    }
    const bool shown = placement && !underlay->hidden;
    picture->setVisible(shown);
    pins->setVisible(shown && !underlay->locked);
    if (!shown)
        return;
    if (!hasTexture || pixels.cacheKey() != textureKey)
        makeTexture(pixels);
    drawPicture(*placement);
    drawPins(*underlay, dimensions);
}

void UnderlayLayer::forgetObjects() {
    picture = nullptr;
    pins = nullptr;
}

void UnderlayLayer::makeTexture(const QImage& pixels) {
    const QImage rgba = pixels.convertToFormat(QImage::Format_RGBA8888);
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    if (textures.resourceExists(textureName, Ogre::RGN_DEFAULT))
        textures.remove(textureName, Ogre::RGN_DEFAULT);
    Ogre::Image image;
    // Rows of four bytes a pixel need no padding: the bytes are the image's.
    image.loadDynamicImage(const_cast<uchar*>(rgba.constBits()), rgba.width(), rgba.height(), 1,
                           Ogre::PF_BYTE_RGBA);
    textures.loadImage(textureName, Ogre::RGN_DEFAULT, image, Ogre::TEX_TYPE_2D, Ogre::MIP_DEFAULT);
    // The material holds the texture by name; it finds the new one.
    pictureMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setTextureName(
        textureName);
    textureKey = pixels.cacheKey();
    hasTexture = true;
}

void UnderlayLayer::drawPicture(const Homography& placement) {
    const Ogre::ColourValue tint(1, 1, 1, float(std::clamp(underlay_->opacity, 0.0, 1.0)));
    picture->clear();
    picture->begin(pictureMaterial(), Ogre::RenderOperation::OT_TRIANGLE_LIST);
    for (int row = 0; row <= gridCells; ++row)
        for (int column = 0; column <= gridCells; ++column) {
            const double u = double(column) / gridCells, v = double(row) / gridCells;
            const GroundPoint at =
                placement.map({u * underlay_->imageWidth, v * underlay_->imageHeight});
            picture->position(float(at.x), pictureHeight, float(at.z));
            picture->textureCoord(float(u), float(v));
            picture->colour(tint);
        }
    const auto corner = [](int row, int column) {
        return static_cast<Ogre::uint32>(row * (gridCells + 1) + column);
    };
    for (int row = 0; row < gridCells; ++row)
        for (int column = 0; column < gridCells; ++column)
            picture->quad(corner(row, column), corner(row + 1, column), corner(row + 1, column + 1),
                          corner(row, column + 1));
    picture->end();
}

// Each pin as a cross in a square where its image point was put on the field.
void UnderlayLayer::drawPins(const Underlay& underlay, const FieldDimensions& dimensions) {
    pins->clear();
    if (underlay.pins.empty())
        return;
    const float half = float(0.02 * sceneLengthOfUnit(dimensions) *
                             std::max(dimensions.fieldLength, dimensions.fieldWidth));
    const Ogre::ColourValue colour(1.0f, 0.2f, 0.8f);
    pins->begin(overlayLineMaterial(), Ogre::RenderOperation::OT_LINE_LIST);
    const auto line = [this, &colour](float ax, float az, float bx, float bz) {
        pins->position(ax, pictureHeight, az);
        pins->colour(colour);
        pins->position(bx, pictureHeight, bz);
        pins->colour(colour);
    };
    for (const UnderlayPin& pin : underlay.pins) {
        const float x = float(pin.ground.x), z = float(pin.ground.z);
        line(x - half, z, x + half, z);
        line(x, z - half, x, z + half);
        const float h = half * 0.6f;
        line(x - h, z - h, x + h, z - h);
        line(x + h, z - h, x + h, z + h);
        line(x + h, z + h, x - h, z + h);
        line(x - h, z + h, x - h, z - h);
    }
    pins->end();
}
