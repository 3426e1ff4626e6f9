#pragma once

#include "publish/PublishedViews.h"

#include <QImage>

#include <string>

namespace Ogre {
class Camera;
class RenderTexture;
class SceneNode;
} // namespace Ogre
class SceneView;

// A render texture of one size with a camera of its own in the scene view's
// scene, made for one publishing and released after: the field, its lines,
// the sky and the bunkers as the editor shows them, without what it draws for
// editing (the selection's boxes, tapes, lanes, warning rings, the underlay).
// The window's camera and what it shows stay as they are.
class OffscreenTarget {
public:
    // Made at once; `error()` says why it could not be.
    OffscreenTarget(SceneView& scene, unsigned width, unsigned height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool made() const { return target != nullptr; }
    const std::string& error() const { return error_; }
    float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }

    // The scene as `pose` sees it, opaque; a null image when the engine failed
    // (`error()` says why).
    QImage render(const ViewPose& pose);

private:
    // Frees what was made, whatever construction got to; never throws.
    void release() noexcept;

    SceneView& scene;
    unsigned width, height;
    Ogre::RenderTexture* target = nullptr;
    Ogre::Camera* camera = nullptr;
    Ogre::SceneNode* node = nullptr;
    std::string error_;
};
