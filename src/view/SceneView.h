#pragma once

#include "document/LayoutDocument.h"
#include "lanes/LaneSight.h"
#include "log/LogFile.h"
#include "model/FieldCoordinates.h"
#include "model/FootprintChecks.h"
#include "scene/SceneSync.h"
#include "shell/AppPaths.h"
#include "shell/Waits.h"
#include "tools/ToolContext.h"
#include "view/CameraView.h"
#include "view/EngineAppBase.h"
#include "view/FieldTerrain.h"
#include "view/FrameScheduler.h"
#include "view/UnderlayLayer.h"
#include "view/ViewSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OgreColourValue.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Ogre {
class Camera;
class ManualObject;
class RaySceneQuery;
class RenderWindow;
class SceneManager;
class SceneNode;
} // namespace Ogre
class HeadlessEngine;
class KitShelf;
class RtShaderSupport;

namespace renderer {
constexpr std::uint8_t OpenGL = 0;
constexpr std::uint8_t Shader = 1; // stands where the Direct3D 9 choice stood
} // namespace renderer

struct CameraPose {
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    // The Plan view's zoom: the height of the ground it shows.
    float planHeight = 0;
};

// A ring drawn on the ground round a warned bunker; a light one (dashed, paler)
// for a bunker only partly over a line.
struct WarningMark {
    std::vector<Vec3> ring;
    bool light = false;
};

// The engine's view of the document being edited: the field, its bunkers, the
// cameras and what is drawn over the ground. It answers the tools' picking and
// moves the camera for them; the edits themselves are the tools' (src/tools).
class SceneView : public EngineAppBase, public ScenePicking, public ViewControl {
public:
    // The view of `document`, its tapes and lanes drawn over the ground; the
    // engine's files in `paths.home` (its log in `paths.writable`), its steps
    // logged in `log`.
    SceneView(LayoutDocument& document, const Tapes& tapes, LaneStudy& lanes, PlayStudy& plays,
              AppPaths& paths, LogFile& log, DeliberateWaits& waits);
    ~SceneView() override;

    // Engine bootstrap.
    bool start() override;
    bool initialiseEngine() override;
    bool configureRenderSystem() override;
    void buildScene() override;
    void releaseScene() override;
    void prepareResourceListener() override;
    void destroyRoot() override;
    // A frame now (the window was exposed); it stands for one asked for.
    void redraw();
    // While rendering is enabled, a frame once the event loop's pass ends.
    void requestFrame();
    // When the frames asked for are drawn; `frames.drawPending()` draws one now.
    FrameScheduler frames{[this] { drawFrame(); }};
    // Frames asked of the engine so far (headless too), for tests and benchmarks.
    std::uint64_t framesDrawn = 0;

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
    // Pushes the nine view settings into the scene in their fixed order.
    void reapplyViewSettings();
    void applyBackgroundColour(float r, float g, float b, float a);

    // An engine without a render system, for tests and tools: resources from
    // `mediaFolder`, the octree scene manager, the camera, no window.
    void startHeadless(const std::string& mediaFolder);

    // Where the program lives, and its log there.
    AppPaths& paths;
    LogFile& logFile;
    // One stamped entry of the log.
    void log(const char* text) { logFile.writeEntry(text, true); }

    // The layout shown, and its bunkers in the scene.
    LayoutDocument& document;
    // The pauses around screenshots (and the files' reading and writing).
    DeliberateWaits& waits;
    // The dimensions of the field the scene shows: the document's, taken at each rebuild.
    FieldDimensions sceneDimensions;
    SceneSync sceneSync{document};
    // What the tools show over the ground.
    const Tapes& tapes;
    LaneStudy& lanes;
    PlayStudy& plays;

    // Picking (view/Picking.cpp); points are normalised to the edit window.
    bool isSceneReady() const;
    Ogre::SceneNode* bunkerNodeAt(float x, float y);
    std::optional<BunkerId> bunkerAt(ViewPoint at) override;
    std::optional<Vec3> groundPointAt(ViewPoint at) override;
    std::optional<Vec3> planePointAt(ViewPoint at) override;
    std::vector<BunkerId> bunkersInRect(ViewPoint a, ViewPoint b) override;
    void rotateCamera(float dx, float dy) override;
    void panView(ViewPoint from, ViewPoint to) override;
    void zoomAt(ViewPoint at, float notches) override { zoomAt(at.x, at.y, notches); }
    void showSelectionBand(ViewPoint a, ViewPoint b) override;
    void hideSelectionBand() override;

    // Where a ground point shows in the view, in view fractions; none behind the camera.
    std::optional<std::pair<float, float>> viewPointOf(const Vec3& point) const;

    // The field built anew (view/Rebuild.cpp).
    void rebuildScene();
    // The field built anew with the view settings applied, drawn once.
    void redrawField();

    // Camera views and navigation (view/CameraViews.cpp, view/Navigation.cpp).
    void applyTopView();
    void applyFirstPersonView();
    void applyPerspectiveView();
    void applyPlanView();
    // Stores the current view's pose, then shows `view` where it was left.
    void switchView(CameraView view);
    void storeView();
    void restoreView();
    // The next rebuild shows a field of its own (New, Open): every view starts
    // fitted to it instead of where it was left.
    void fitViewsToNextField() { refitViews = true; }
    void resetView();
    void clampCameraPosition();
    void moveCamera(float dx, float dy, float dz);
    // The wheel: `steps` notches towards the point under the cursor (negative:
    // away), within the view's limits.
    void zoomAt(float x, float y, float steps);
    // Where the ray through a view point meets the ground plane.
    std::optional<Ogre::Vector3> groundPlanePointAt(float x, float y) const;
    // The height of ground the Plan view shows at first: the field with a margin.
    float fittedPlanHeight() const;
    // The Top view's first height: the same ground in its field of view.
    float fittedTopHeight() const;
    // First Person stands at the stance's eye height (or will when next shown).
    void eyeHeightFollowsStance();
    // Switches the Perspective camera's tracking of the 50-yard line off.
    void stopAutoTracking();
    // The camera stands and turns through its scene node.
    Ogre::SceneNode* cameraNode() const;
    Ogre::Vector3 cameraPosition() const;
    Ogre::Quaternion cameraOrientation() const;

    // The tapes' lines over the ground (view/MeasureLines.cpp).
    void showMeasurements();
    // Lanes over the ground at their eye height, and the seen ground
    // (view/LaneLines.cpp).
    void showLanes();
    // The players as discs in their team's colour, their runs to cover and the
    // stretches where they are exposed (view/PlayLines.cpp).
    void showPlay();
    // The traced picture with its pixels as read (a null image: none shown).
    void showUnderlay(const std::optional<Underlay>& underlay, const QImage& pixels);
    // Red rings on the ground round the bunkers a designer is warned of.
    void showWarningMarks(const std::vector<WarningMark>& marks);

    // Writes the view to an image file (the extension names the format); the
    // message that says why it could not, or empty.
    std::string saveScreenshot(std::string path);

    // Renderer setting file and restart.
    void readRendererSetting();
    void writeRendererSetting();
    // `restartNow` asks whether to restart now; `mayRestart` (the unsaved-changes
    // question) decides whether a Yes goes on.
    void changeRenderSystem(std::uint8_t choice, const std::function<bool()>& restartNow,
                            const std::function<bool()>& mayRestart = {});

    Ogre::Root* engineRoot() const { return root; }

    Ogre::Camera* camera = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    Ogre::RenderWindow* renderWindow = nullptr;
    Ogre::RaySceneQuery* rayQuery = nullptr;

    CameraView cameraView = CameraView::Top;
    CameraPose storedViews[cameraViewCount];

    Ogre::ColourValue sceneBackgroundColour = Ogre::ColourValue::White;
    // View Options: what it shows, and the background colour as entered.
    ViewSettings viewSettings;
    Rgba backgroundColour;
    // Frames are drawn only between start-up and shutdown.
    bool renderingEnabled = false;
    // The program starts itself again after it has shut down.
    bool restartRequested = false;
    std::uint8_t rendererChoice = renderer::OpenGL;

private:
    void createPlayerCamera() override;
    void createMainViewport() override;
    Ogre::Ray cursorRay(float x, float y) const;

    bool refitViews = false;
    void drawFrame();
    void drawLanes(const std::vector<LaneStudy::ShownLane>& shown);
    void drawSeenGround(const std::vector<Vec3>& polygon, const std::optional<Vec3>& eye);
    Ogre::ManualObject* measureLines = nullptr;
    Ogre::ManualObject* laneLines = nullptr;
    Ogre::ManualObject* seenGround = nullptr;
    Ogre::ManualObject* playLines = nullptr;
    Ogre::ManualObject* warningMarks = nullptr;
    std::vector<WarningMark> warningRings;
    UnderlayLayer underlayLayer;
    Ogre::ManualObject* groundLines(const char* name);
    // Hides a shown overlay and asks for the frame that shows it gone.
    void hideOverlay(Ogre::ManualObject* overlay);

    void applyDefaultPose(CameraView view);
    void useProjectionOf(CameraView view);
    void faceTrackedTarget();
    void createYardLines(bool widthLines);
    bool selectRenderSystem();
    void setRenderSystemOptions();
    void createRenderWindow();

    std::uintptr_t renderParentWindow = 0;
    // Without a display: the engine that owns the root.
    std::unique_ptr<HeadlessEngine> headlessEngine;
    RtShaderSupport* rtShader = nullptr;
    Ogre::ManualObject* selectionBand = nullptr;
};

// Unlit lines in their vertices' colours, drawn over everything (the band, tapes,
// warning marks, lanes): the material's name, made on first use.
const char* overlayLineMaterial();
// A flat band from a to b, level, as triangles of the overlay material: seen
// from above it reads at any zoom, where a line of one pixel gets lost on the grass.
void addFlatBand(Ogre::ManualObject& bands, const Ogre::Vector3& a, const Ogre::Vector3& b,
                 float halfWidth, const Ogre::ColourValue& colour);

// The render system names looked up for each choice.
const char* renderSystemName(std::uint8_t choice);
// What the View Options list calls the choice.
const char* rendererLabel(std::uint8_t choice);
