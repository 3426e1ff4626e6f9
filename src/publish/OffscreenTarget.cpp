/*
 * Renders the live scene from another pose into a texture and hands the result back as a QImage.
 * The constructor builds the texture, a camera and its node inside the scene's own scene manager,
 * taking settings from the window's camera and viewport; render then only moves that camera,
 * updates the target and reads the pixels back. A failure is kept as text in error_ and shows as
 * an empty image. release undoes whatever was built, both after a failed construction and in the
 * destructor, so the SceneView must outlive this object.
 */
#include "publish/OffscreenTarget.h"

#include "view/EditingMarks.h"
#include "view/SceneView.h"

#include <OgreCamera.h>
#include <OgreException.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <vector>

namespace {

// Both names are fixed and the engine wants them unique, so only one target may exist at a time.
const char* const textureName = "PublishedView";
const char* const cameraName = "PublishedViewCamera";
// Edges smoothed as a published picture needs them.
constexpr unsigned antialiasing = 4;

// The selected bunkers' boxes, hidden while it lives.
class SelectionBoxesHidden {
public:
    // Remembers just the nodes whose box was showing, so the destructor turns no other box on.
    explicit SelectionBoxesHidden(SceneView& scene) {
        for (BunkerId id : scene.document.selection())
            if (Ogre::SceneNode* node = scene.sceneSync.nodeOf(id);
                node && node->getShowBoundingBox()) {
                node->showBoundingBox(false);
                hidden.push_back(node);
            }
    }
    ~SelectionBoxesHidden() {
        for (Ogre::SceneNode* node : hidden)
            node->showBoundingBox(true);
    }
    // A copy would turn the boxes back on when it ended, while the other still needs them hidden.
    SelectionBoxesHidden(const SelectionBoxesHidden&) = delete;
    SelectionBoxesHidden& operator=(const SelectionBoxesHidden&) = delete;

private:
    // Borrowed from the scene manager; the nodes must not be destroyed while this object lives.
    std::vector<Ogre::SceneNode*> hidden;
};

} // namespace

OffscreenTarget::OffscreenTarget(SceneView& scene, unsigned width, unsigned height)
    : scene(scene), width(width), height(height) {
    if (!scene.sceneManager || !scene.camera || !scene.renderWindow) {
        error_ = "no scene is drawn";
        return;
    }
    try {
        Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
            textureName, Ogre::RGN_INTERNAL, Ogre::TEX_TYPE_2D, width, height, 0,
            Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET, nullptr, false, antialiasing);
        target = texture->getBuffer()->getRenderTarget();
        // Drawn only when render asks for it, not along with the window's frames.
        target->setAutoUpdated(false);

        const Ogre::Camera& shown = *scene.camera;
        camera = scene.sceneManager->createCamera(cameraName);
        node = scene.sceneManager->getRootSceneNode()->createChildSceneNode();
        node->attachObject(camera);
        // Keeps the vertical upright when lookAt turns the node, so the picture does not roll.
        node->setFixedYawAxis(true, Ogre::Vector3::UNIT_Y);
        // Copied once: later changes to the window's camera do not reach this one.
        camera->setNearClipDistance(shown.getNearClipDistance());
        camera->setFarClipDistance(shown.getFarClipDistance());
        camera->setPolygonMode(shown.getPolygonMode());
        camera->setAspectRatio(aspect());

        const Ogre::Viewport& window = *scene.renderWindow->getViewport(0);
        Ogre::Viewport* viewport = target->addViewport(camera);
        viewport->setBackgroundColour(window.getBackgroundColour());
        // The shader renderer's generated techniques are found by their scheme.
        viewport->setMaterialScheme(window.getMaterialScheme());
        // Every visibility bit but the editing marks' one, so objects carrying only that flag stay
        // out of the picture.
        viewport->setVisibilityMask(~editingMarkFlag);
        viewport->setOverlaysEnabled(false);
    } catch (const Ogre::Exception& failure) {
        error_ = failure.getDescription();
        // The destructor will run release again; the cleared pointers and the check for the
        // texture keep that second pass from freeing anything twice.
        release();
    }
}

OffscreenTarget::~OffscreenTarget() {
    release();
}

void OffscreenTarget::release() noexcept {
    // Each piece is freed on its own, so that one the engine refuses to free
    // leaves the others freed; release runs in the destructor, which may not throw.
    const auto freeing = [](auto free) {
        try {
            free();
        } catch (const Ogre::Exception&) {
        }
    };
    // The camera goes first, while the node it is attached to still exists.
    if (camera)
        freeing([this] { scene.sceneManager->destroyCamera(camera); });
    if (node)
        freeing([this] { scene.sceneManager->destroySceneNode(node); });
    camera = nullptr;
    node = nullptr;
    // The render target belongs to the texture removed below, so it is only forgotten here, not
    // freed.
    target = nullptr;
    // No texture manager where no render system was ever made.
    Ogre::TextureManager* textures = Ogre::TextureManager::getSingletonPtr();
    if (textures)
        freeing([textures] {
            if (textures->resourceExists(textureName, Ogre::RGN_INTERNAL))
                textures->remove(textureName, Ogre::RGN_INTERNAL);
        });
}

QImage OffscreenTarget::render(const ViewPose& pose) {
    if (!target)
        return {};
    // Position before aim, because lookAt works out the direction from where the node stands.
    node->setPosition(pose.eye.x, pose.eye.y, pose.eye.z);
    node->lookAt(Ogre::Vector3(pose.target.x, pose.target.y, pose.target.z), Ogre::Node::TS_WORLD);
    camera->setFOVy(Ogre::Degree(pose.fovYDegrees));
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
    try {
        // Lives to the end of the try block, so the boxes come back even when the update or the
        // copy throws.
        const SelectionBoxesHidden unboxed(scene);
        // The swap resolves an antialiased target into its texture.
        target->update(true);
        // Wraps the image's own memory, so the copy lands there directly. That needs rows without
        // padding, which four bytes a pixel give: a row of 801 pixels is 3204 bytes, already a
        // multiple of Qt's 4-byte row alignment.
        const Ogre::PixelBox pixels(width, height, 1, Ogre::PF_BYTE_RGBA, image.bits());
        target->copyContentsToMemory(Ogre::Box(0, 0, width, height), pixels);
    } catch (const Ogre::Exception& failure) {
        error_ = failure.getDescription();
        return {};
    }
    // The picture is opaque whatever the engine left in its alpha.
    image.reinterpretAsFormat(QImage::Format_RGBX8888);
    // The line above only relabels the bytes; this conversion rearranges them into the RGB32
    // layout.
    return image.convertToFormat(QImage::Format_RGB32);
}
