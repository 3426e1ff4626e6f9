/*
 * Brings Ogre up inside the edit window, draws frames and takes the engine down again. start()
 * runs initialiseEngine(), which creates the log, the root, the render system and window, the
 * scene manager, the camera and the viewport, then the resources and the scene, each step relying
 * on earlier ones. Signals from the document and the studies lead to rebuilds or updates of what
 * is shown. destroyRoot() undoes the set-up and also clears the pointers to objects that die with
 * the engine.
 */
#include "view/SceneView.h"

#include "engine/HeadlessEngine.h"
#include "shell/AppPaths.h"
#include "view/RtShaderSupport.h"
#include "view/ViewSettings.h"

#include <OgreCamera.h>
#include <OgreHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

namespace {

struct RenderSystemOption {
    const char* name;
    const char* value;
};

// Order matters, because setRenderSystemOptions() stops at the first rejection: if "Video Mode"
// throws, "Full Screen" is already set, but the three options after it are never passed on.
const RenderSystemOption renderSystemOptions[] = {
    {"Full Screen", "No"}, {"Video Mode", "800 x 600 @ 16-bit colour"}, {"Anti aliasing", "None"},
    {"VSync", "Yes"},      {"Floating-point mode", "Consistent"},
};

} // namespace

const char* rendererLabel(std::uint8_t choice) {
    return choice == renderer::OpenGL ? "OpenGL" : "OpenGL 3+";
}

// These must match Ogre's own names letter for letter, since selectRenderSystem() compares them
// with getName(). A choice other than OpenGL gives the 3+ name.
const char* renderSystemName(std::uint8_t choice) {
    return choice == renderer::OpenGL ? "OpenGL Rendering Subsystem"
                                      : "OpenGL 3+ Rendering Subsystem";
}

SceneView::SceneView(LayoutDocument& document, const Tapes& tapes, LaneStudy& lanes,
                     PlayStudy& plays, AppPaths& paths, LogFile& log, DeliberateWaits& waits)
    : paths(paths), logFile(log), document(document), waits(waits), tapes(tapes), lanes(lanes),
      plays(plays) {
    // A new layout or new dimensions: the field is built anew.
    const auto buildAnew = [this] {
        // The document can change while no engine is up; there is then no scene to rebuild.
        if (sceneManager)
            redrawField();
    };
    // `frames` is the context object of these connections, so Qt drops them when it is destroyed.
    QObject::connect(&document, &LayoutDocument::layoutReplaced, &frames, buildAnew);
    QObject::connect(&document, &LayoutDocument::dimensionsChanged, &frames, buildAnew);
    QObject::connect(&sceneSync, &SceneSync::sceneChanged, &frames, [this] { requestFrame(); });
    QObject::connect(&tapes, &Tapes::changed, &frames, [this] { showMeasurements(); });
    QObject::connect(&lanes, &LaneStudy::changed, &frames, [this] { showLanes(); });
    QObject::connect(&plays, &PlayStudy::changed, &frames, [this] { showPlay(); });
    QObject::connect(&lanes, &LaneStudy::stanceChanged, &frames,
                     [this] { eyeHeightFollowsStance(); });
}

void SceneView::redrawField() {
    rebuildScene();
    reapplyViewSettings();
}

SceneView::~SceneView() {
    // The base destructor later calls its own destroyRoot(), which finds the root and the log
    // already null.
    SceneView::destroyRoot();
}

bool SceneView::start() {
    const bool started = initialiseEngine();
    // initialiseEngine() returns false only when no render system could be selected, which is
    // before the window is created, so there would be nothing to activate.
    if (started)
        renderWindow->setActive(true);
    return started;
}

bool SceneView::initialiseEngine() {
    // The engine's own log goes to its file only, never to the console.
    engineLog = new Ogre::LogManager;
    const std::string engineLogFile = paths.writable + "/Ogre.log";
    engineLog->createLog(engineLogFile, true, false, false);
    // Ogre's root adopts a log manager that already exists; without one it would make its own,
    // which also writes to the console.
    root = new Ogre::Root(paths.home + "/plugins.cfg", paths.writable + "/ogre.cfg", engineLogFile);
    addResourceLocations(paths.home);
    // On failure the root and the log stay allocated until destroyRoot() frees them.
    if (!configureRenderSystem())
        return false;
    // This type comes from Ogre's octree plug-in, so plugins.cfg must load it or the call throws.
    sceneManager = root->createSceneManager("OctreeSceneManager");
    sceneSync.attach(sceneManager);
    createPlayerCamera();
    createMainViewport();
    // Textures take this default when they are created, so it must be set before the resource
    // scripts are parsed and the scene is built.
    Ogre::TextureManager::getSingleton().setDefaultNumMipmaps(5);
    prepareResourceListener();
    initialiseResourceGroups();
    buildScene();
    // The query is kept until releaseScene(). Its all-ones mask matches an object with any query
    // flag set.
    rayQuery = sceneManager->createRayQuery(Ogre::Ray(), 0xFFFFFFFF);
    sceneBackgroundColour = Ogre::ColourValue::White;
    return true;
}

bool SceneView::configureRenderSystem() {
    readRendererSetting();
    if (!selectRenderSystem())
        return false;
    setRenderSystemOptions();
    // With false, Ogre makes no window itself, which leaves that to createRenderWindow(). A render
    // system must already be set, or this throws.
    root->initialise(false, "OGRE Render Window");
    createRenderWindow();
    return true;
}

bool SceneView::selectRenderSystem() {
    // Only an exception leads to the second attempt; a renderer missing from the list returns
    // false at once. For example, if setting OpenGL throws, the choice becomes Shader and the next
    // pass looks for "OpenGL 3+ Rendering Subsystem". Should that throw too, the choice flips back
    // to OpenGL.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Ogre::RenderSystem* chosen = nullptr;
            for (Ogre::RenderSystem* available : root->getAvailableRenderers())
                if (available->getName() == renderSystemName(rendererChoice)) {
                    chosen = available;
                    break;
                }
            if (!chosen)
                return false;
            root->setRenderSystem(chosen);
            return true;
        } catch (const Ogre::Exception&) {
            logFile.writeEntry("Failed To Find Renderer", true);
            // The switched choice is kept after a success, so it names the renderer really in use.
            rendererChoice =
                rendererChoice == renderer::OpenGL ? renderer::Shader : renderer::OpenGL;
            logFile.writeEntry("One Loop For Renderer", true);
        }
    }
    // Both attempts failed: there is no render system to set options on.
    return false;
}

void SceneView::setRenderSystemOptions() {
    Ogre::RenderSystem* renderSystem = root->getRenderSystem();
    try {
        for (const RenderSystemOption& option : renderSystemOptions)
            renderSystem->setConfigOption(option.name, option.value);
    } catch (const Ogre::Exception&) {
        // A rejected option skips the rest, silently.
    }
}

void SceneView::createRenderWindow() {
    Ogre::NameValuePairList parameters;
    // The engine draws into the edit window itself, not into a child window of
    // its own: the X server's expose events then reach Qt, which repaints.
    parameters["externalWindowHandle"] = std::to_string(renderParentWindow);
    renderWindow = root->createRenderWindow("TVDEditClass", 800, 600, false, &parameters);
}

void SceneView::createPlayerCamera() {
    camera = sceneManager->createCamera("PlayerCam");
    Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode();
    node->attachObject(camera);
    // Set before lookAt(), so that turning the node keeps the camera upright instead of letting it
    // roll.
    node->setFixedYawAxis(true, Ogre::Vector3::UNIT_Y);
    node->setPosition(0, 0, 500);
    node->lookAt(Ogre::Vector3(0, 0, -300), Ogre::Node::TS_WORLD);
    camera->setNearClipDistance(5);
}

void SceneView::createMainViewport() {
    Ogre::Viewport* viewport = renderWindow->addViewport(camera, 0, 0, 0, 1, 1);
    viewport->setBackgroundColour(Ogre::ColourValue(0, 0, 0, 1));
    // The casts keep the fraction: 800 by 600 gives 1.333, where integer division would give 1.
    camera->setAspectRatio(static_cast<Ogre::Real>(viewport->getActualWidth()) /
                           static_cast<Ogre::Real>(viewport->getActualHeight()));
}

void SceneView::prepareResourceListener() {
    // Only a render system without the fixed-function pipeline, such as OpenGL 3+, gets this
    // support; otherwise rtShader stays null. It attaches to viewport 0, so the main viewport must
    // exist by now.
    if (!root->getRenderSystem()->getCapabilities()->hasCapability(Ogre::RSC_FIXED_FUNCTION)) {
        rtShader = new RtShaderSupport;
        rtShader->attach(sceneManager, renderWindow->getViewport(0));
    }
}

void SceneView::releaseScene() {
    // A query must be destroyed by the scene manager that made it, so this has to run while that
    // manager still exists.
    if (sceneManager && rayQuery)
        sceneManager->destroyQuery(rayQuery);
    rayQuery = nullptr;
}

void SceneView::destroyRoot() {
    // The terrain and the shader support go first, while the scene manager and the root they work
    // with are still alive.
    fieldTerrain.release();
    delete rtShader;
    rtShader = nullptr;
    // The camera, the scene manager and the render window belong to the engine and are freed with
    // the root; here the pointers are only cleared so that nothing uses them afterwards.
    camera = nullptr;
    sceneManager = nullptr;
    sceneSync.attach(nullptr);
    selectionBand = nullptr;
    measureLines = nullptr;
    warningMarks = nullptr;
    laneLines = nullptr;
    underlayLayer.forgetEngine();
    seenGround = nullptr;
    renderWindow = nullptr;
    // The root is nulled before the reset so that the base class does not delete it a second time.
    if (headlessEngine) {
        root = nullptr; // the headless engine's own
        headlessEngine.reset();
    }
    EngineAppBase::destroyRoot();
}

void SceneView::redraw() {
    frames.drawNow();
}

void SceneView::requestFrame() {
    if (renderingEnabled)
        frames.requestFrame();
}

void SceneView::drawFrame() {
    // Counted before the check, so calls made without a root or a window count too.
    ++framesDrawn;
    if (root && renderWindow)
        root->renderOneFrame();
}

void SceneView::resizeRenderWindow(int width, int height) {
    if (!renderWindow || width <= 0 || height <= 0)
        return;
    renderWindow->resize(static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Updates the viewports to the window's new size, which the aspect ratio below is then read
    // from.
    renderWindow->windowMovedOrResized();
    if (Ogre::Viewport* viewport = renderWindow->getViewport(0))
        camera->setAspectRatio(static_cast<Ogre::Real>(viewport->getActualWidth()) /
                               static_cast<Ogre::Real>(viewport->getActualHeight()));
}
