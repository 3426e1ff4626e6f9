#pragma once

#include "model/FieldDimensions.h"
#include "model/Underlay.h"

#include <QImage>

#include <optional>
#include <string>

namespace Ogre {
class ManualObject;
class SceneManager;
} // namespace Ogre

// The traced picture on the ground: over the turf, under the lines and the
// bunkers, in every view; and its pins while it may still be moved.
class UnderlayLayer {
public:
    // Shows the underlay with its picture's pixels (null image: nothing shown).
    // The texture is made again only when the pixels are other pixels.
    void show(Ogre::SceneManager& scene, const std::optional<Underlay>& underlay,
              const QImage& pixels, const FieldDimensions& dimensions);
    // The scene was cleared, and took the layer's objects with it.
    void forgetObjects();
    // The engine went, and took the texture too.
    void forgetEngine() {
        forgetObjects();
        hasTexture = false;
    }
    // What to show again after the scene was built anew.
    const std::optional<Underlay>& shownUnderlay() const { return underlay_; }
    const QImage& shownPixels() const { return pixels_; }

private:
    void makeTexture(const QImage& pixels);
    void drawPicture(const Homography& placement);
    void drawPins(const Underlay& underlay, const FieldDimensions& dimensions);

    Ogre::ManualObject* picture = nullptr;
    Ogre::ManualObject* pins = nullptr;
    std::optional<Underlay> underlay_;
    QImage pixels_;
    qint64 textureKey = 0;
    bool hasTexture = false;
};
