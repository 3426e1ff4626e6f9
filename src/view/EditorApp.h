#pragma once

#include "view/EngineAppBase.h"

#include <cstdint>
#include <string>

#include <OgreColourValue.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Ogre {
class Camera;
class RaySceneQuery;
class RenderWindow;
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
    bool selectRenderSystem();
    void setRenderSystemOptions();
    void createRenderWindow();

    std::uintptr_t renderParentWindow = 0;
    RtShaderSupport* rtShader = nullptr;
};

extern EditorApp editorApp;

// The render system names looked up for each choice.
const char* renderSystemName(std::uint8_t choice);
