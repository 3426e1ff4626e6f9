#pragma once

#include "view/EngineAppBase.h"
#include "view/FieldTerrain.h"

#include <cstdint>
#include <string>
#include <vector>

#include <OgreColourValue.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Ogre {
class Camera;
class RaySceneQuery;
class HardwareBufferManager;
class RenderWindow;
class TextureManager;
class SceneManager;
class SceneNode;
} // namespace Ogre
class RtShaderSupport;

namespace renderer {
constexpr std::uint8_t OpenGL = 0;
constexpr std::uint8_t Shader = 1; // stands where the Direct3D 9 choice stood
} // namespace renderer

struct CameraPose {
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
};

// The single application object. Its engine side lives in view/; the layout
// operations live in editor/.
class EditorApp : public EngineAppBase {
public:
    EditorApp();
    ~EditorApp() override;

    // Engine bootstrap.
    bool start() override;
    bool initialiseEngine() override;
    bool configureRenderSystem() override;
    void buildScene() override;
    void releaseScene() override;
    void prepareResourceListener() override;
    void destroyRoot() override;
    void redraw();

    // The native window the engine renders into; set before `start`.
    void setRenderParentWindow(std::uintptr_t handle) { renderParentWindow = handle; }
    // Follows the edit window's size: window, viewport and camera aspect.
    void resizeRenderWindow(int width, int height);

    // Base scene.
    void createBaseScene();
    FieldTerrain fieldTerrain;

    // View settings: each acts on the scene at once and redraws.
    void showTerrain(bool on);
    void showYardLines(bool on);
    void showFiftyYardLine(bool on);
    void showCentreYardLine(bool on);
    void showSkyBox(bool on);
    void enableShadows(bool on);
    void enableGouraudShading(bool on);
    void showSolid(bool on);
    void applyBackgroundColour(float r, float g, float b, float a);

    // An engine without a render system, for tests and tools: resources from
    // `mediaFolder`, the octree scene manager, the camera, no window.
    void startHeadless(const std::string& mediaFolder);

    // Picking and placement (editor/Picking.cpp); points are normalised to the
    // edit window.
    bool isSceneReady() const;
    Ogre::SceneNode* bunkerNodeAt(float x, float y);
    bool groundPointAt(float x, float y, Ogre::Vector3& point);
    void createBunkerAt(float x, float y);
    // The next bunker's entity name, "bunker_" and the number taken.
    std::string takeBunkerName();

    // Selection and manipulation (editor/Selection.cpp).
    void selectAt(float x, float y);
    void selectNone();
    bool reselectAt(float x, float y);
    void moveSelectedTo(float x, float y);
    void rotateSelected(float dx, float dy);
    void cloneSelected();
    void deleteSelected();
    void removeAllBunkers();

    // Layout files (editor/FieldFile.cpp), the rebuild and the mirror.
    void saveField(std::string path);
    void loadField(const std::string& path);
    // The bunkers as the layout file stores them, in the order of the root's children.
    std::vector<struct BunkerRecord> collectBunkers();
    void rebuildScene();
    bool mirrorField();
    // Adds the bunkers of a layout file's bytes (and takes its dimensions).
    void addBunkersFrom(const std::string& layoutBytes);
    // Makes a bunker of the mesh with the next number; engine errors propagate.
    Ogre::SceneNode* createBunker(const std::string& mesh, const Ogre::Vector3& position,
                                  const Ogre::Quaternion& orientation);

    // Camera views and navigation (editor/CameraViews.cpp).
    void applyTopView();
    void applyFirstPersonView();
    void applyPerspectiveView();
    void storeView();
    void restoreView();
    void resetView();
    void clampCameraPosition();
    void moveCamera(float dx, float dy, float dz);
    void rotateCamera(float dx, float dy);
    // Switches the Perspective camera's tracking of the 50-yard line off.
    void stopAutoTracking();
    // The camera stands and turns through its scene node.
    Ogre::SceneNode* cameraNode() const;
    Ogre::Vector3 cameraPosition() const;
    Ogre::Quaternion cameraOrientation() const;

    // Writes the view to an image file (the extension names the format).
    void saveScreenshot(std::string path);

    // Renderer setting file and restart.
    void readRendererSetting();
    void writeRendererSetting();
    void changeRenderSystem(std::uint8_t choice);

    Ogre::Root* engineRoot() const { return root; }

    Ogre::Camera* camera = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    Ogre::RenderWindow* renderWindow = nullptr;
    Ogre::RaySceneQuery* rayQuery = nullptr;

    Ogre::SceneNode* selectedNode = nullptr;
    std::int32_t bunkerCounter = 0;
    CameraPose storedViews[3];

    Ogre::ColourValue sceneBackgroundColour = Ogre::ColourValue::White;
    std::uint8_t rendererChoice = renderer::OpenGL;

private:
    void createPlayerCamera() override;
    void createMainViewport() override;
    void redrawIfEnabled();
    Ogre::Ray cursorRay(float x, float y) const;

    void applyDefaultPose(std::int32_t mode);
    void faceTrackedTarget();
    void createYardLines(bool widthLines);
    bool selectRenderSystem();
    void setRenderSystemOptions();
    void createRenderWindow();

    std::uintptr_t renderParentWindow = 0;
    Ogre::HardwareBufferManager* headlessBuffers = nullptr;
    Ogre::TextureManager* headlessTextures = nullptr;
    RtShaderSupport* rtShader = nullptr;
};

extern EditorApp editorApp;

// The render system names looked up for each choice.
const char* renderSystemName(std::uint8_t choice);
