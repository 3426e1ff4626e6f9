#pragma once

#include "document/LayoutDocument.h"
#include "lanes/LaneSight.h"
#include "log/LogFile.h"
#include "model/FieldCoordinates.h"
#include "model/FootprintChecks.h"
#include "scene/SceneSync.h"
#include "shell/AppPaths.h"
#include "shell/Waits.h"
#include "view/CameraView.h"
#include "view/EngineAppBase.h"
#include "view/FieldTerrain.h"
#include "view/FrameScheduler.h"
#include "view/ViewSettings.h"

#include <cstdint>
#include <functional>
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
class HardwareBufferManager;
class RenderWindow;
class TextureManager;
class SceneManager;
class SceneNode;
} // namespace Ogre
class KitShelf;
struct FieldRead;
struct LayoutCompanion;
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

// The editor: the engine's view of the document being edited, owned by the
// application (and by each test). Its engine side lives in view/; the layout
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
    // A frame now (the window was exposed); it stands for one asked for.
    void redraw();
    // While rendering is enabled, a frame once the event loop's pass ends.
    void requestFrame();
    // Being removed: asks for a frame.
    void redrawIfEnabled() { requestFrame(); }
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
    AppPaths paths;
    LogFile logFile{"Tarvex.log", true, true, true, "Tarvex", false, false, &paths.home};
    // One stamped entry of the log.
    void log(const char* text) { logFile.writeEntry(text, true); }

    // The layout being edited, and its bunkers in the scene.
    LayoutDocument document;
    // The current kit, owned beside the editor: its chosen item is what placing
    // puts on the field. None: nothing is placed.
    KitShelf* kits = nullptr;
    // The pauses around saving, opening and screenshots.
    DeliberateWaits waits;
    // The dimensions of the field the scene shows: the document's, taken at each rebuild.
    FieldDimensions sceneDimensions;
    SceneSync sceneSync{document};

    // Picking and placement (editor/Picking.cpp); points are normalised to the
    // edit window.
    bool isSceneReady() const;
    Ogre::SceneNode* bunkerNodeAt(float x, float y);
    std::optional<BunkerId> bunkerAt(float x, float y);
    // The bunkers whose bounds reach into the rectangle between two points.
    std::vector<BunkerId> bunkersInRect(float x0, float y0, float x1, float y1);
    bool groundPointAt(float x, float y, Ogre::Vector3& point);
    void createBunkerAt(float x, float y);

    // Selection (editor/Selection.cpp).
    // Select Obj's click: the bunker there alone, or nothing when it was the
    // only one selected.
    void selectAt(float x, float y);
    // Shift+click: the bunker there joins the selection or leaves it.
    void toggleAt(float x, float y);
    // A press of Move, Rotate or Clone Obj: selects the bunker there unless it
    // is selected already; never deselects.
    void pickAt(float x, float y);
    void selectNone();
    void selectAll();
    void selectInRect(float x0, float y0, float x1, float y1, bool addToSelection);
    bool reselectAt(float x, float y);

    // Changes, each an undoable command. A gesture begins with each press: the
    // moves and turns until the next one are one command.
    void beginGesture() {
        ++gesture;
        lastKeyTurnMs.reset();
    }
    void moveSelectedTo(float x, float y);
    void rotateSelected(float dx, float dy);
    // Left and Right: the presses of one burst are one turn.
    void rotateSelectedByKey(float dx, std::uint32_t nowMs);
    // Typed values: the selection's centre to a field point, and one bunker's
    // heading, as one command.
    void placeSelectionAt(const FieldPoint& centre, std::optional<double> heading);
    // The selected bunkers become the kit's model `mesh` where they stand, as one
    // command; nothing when no mounted kit holds the model.
    void changeSelectedModel(const std::string& mesh);
    void cloneSelected();
    void duplicateSelected();
    void deleteSelected();
    void undo();
    void redo();

    // Snapping and measuring (editor/Measure.cpp).
    // Placed and moved bunkers and the tape's ends snap to this many units of the
    // layout (0: off), unless Ctrl is held during the drag (`snapIgnored`).
    double snapStep = 0;
    bool snapIgnored = false;
    // Shift held during a turn: headings snap to `headingSnapDegrees`.
    bool snapHeadings = false;
    Vec3 snappedGroundPoint(const Vec3& ground) const;
    // What the status bar shows of the view: the field point under the cursor
    // (none off the field) and the drag or measurement in progress.
    struct Readout {
        std::optional<FieldPoint> cursor;
        std::string activity;
    };
    const Readout& readout() const { return readout_; }
    // Told when the readout changes; it draws no frame.
    std::function<void()> onReadoutChanged;
    void hoverAt(float x, float y);
    // The left button went up: the drag's readout ends with it.
    void endDrag();
    // The tape measure: from a press to the cursor, kept until cleared. Between
    // the outlines of two bunkers under its ends it can measure their gap instead:
    // its ends are then the outlines' nearest points.
    struct Measurement {
        Vec3 from, to;
        bool gap = false;
    };
    // The models' outlines seen from above, for the tape's gaps; set by the window.
    OutlineSource modelOutlines;
    void startMeasureAt(float x, float y);
    // `gap` (Shift held): the gap between the bunkers under the tape's ends, when
    // both ends are on bunkers, two of them.
    void measureTo(float x, float y, bool gap = false);
    void finishMeasure();
    void clearMeasurements();
    const std::vector<Measurement>& measurements() const { return measurements_; }
    // The kept tapes and the one being drawn.
    std::vector<Measurement> shownMeasurements() const;
    // Where a ground point shows in the view, in view fractions; none behind the camera.
    std::optional<std::pair<float, float>> viewPointOf(const Vec3& point) const;
    // "10.0 yd at 90.0° to the 50", or "gap 3.2 yd"
    std::string measurementText(const Measurement& measurement) const;

    // Lanes (editor/Lanes.cpp): lines of sight kept with the layout, green while
    // clear and red from the first bunker that blocks them.
    Stance stance = Stance::Standing;
    // The models' triangles, for what blocks sight; set by the window.
    TriangleSource modelTriangles;
    void startLaneAt(float x, float y);
    void laneTo(float x, float y);
    // True when the press drew a lane or moved the seen-from marker: no click.
    bool finishLane();
    // A click of the Lane tool: the lane there becomes the selection (with
    // Shift it joins or leaves it); a click far from every lane selects none.
    void selectLaneAt(float x, float y, bool toggle);
    void clearLanes();
    // New lanes take the stance; selected lanes change to it, as one command.
    void chooseStance(Stance chosen);
    struct ShownLane {
        Lane lane;
        LaneTrace trace;
        bool selected = false;
    };
    // The kept lanes and the one being drawn, each traced when last refreshed.
    const std::vector<ShownLane>& shownLanes() const { return shownLanes_; }
    std::string laneText(const ShownLane& shown) const;
    // The ground seen from a point at the stance's eye height, shaded until hidden.
    void showSeenFrom(const Vec3& ground);
    void hideSeenGround();
    const std::optional<Vec3>& seenFrom() const { return seenFrom_; }
    // A press near the seen-from marker takes it along with the drag.
    bool grabSeenPointAt(float x, float y);
    // Lanes and shading drawn anew from the document (after each change).
    void refreshLanes();
    // Another layout: no lane is being drawn and nothing is shaded.
    void forgetLaneGestures();

    // Layout files (editor/FieldFile.cpp), the rebuild and the mirror.
    // Writes the layout; false (with a message shown) when it could not.
    bool saveField(std::string path);
    // Writes the lanes beside a layout file (see saveField).
    bool saveLanesBeside(const std::string& fieldPath);
    // Opens a layout file in place of the current layout. A file that cannot be
    // read or is refused changes nothing (the message says why): false. A file
    // that ends inside a bunker opens what it holds as an untitled, modified copy.
    bool openField(const std::string& path);
    // The layout a file's bytes hold, every bunker whether a kit holds its model
    // or not (those named in a message); nothing, with the reader's message, when
    // the bytes are refused. `damage` tells where a file that ends early ends.
    std::optional<Layout> layoutFrom(const std::string& bytes, std::string* damage = nullptr);
    // The same for a file the codec read.
    Layout layoutOf(const FieldRead& read, std::string* damage);
    // What is kept beside the layout's file: its lanes, grid step and kits.
    LayoutCompanion companionToKeep() const;
    // Reads a layout file without showing anything: for recovery copies.
    std::optional<Layout> readLayoutQuietly(const std::string& path);
    void newField(const FieldDimensions& dimensions);

    // Recovery copies in tmp/ (editor/Recovery.cpp). At exit: the previous
    // tmp/recovery.field is kept as tmp/recovery.1.field, the layout written,
    // and a marker left when it held unsaved changes.
    void writeRecoveryCopy();
    bool autosave();
    void removeAutosave();
    // The copy of a session that ended with unsaved changes, or empty.
    std::string lostSessionCopy() const;
    void forgetLostSession();
    void resizeField(const FieldDimensions& dimensions);
    void rebuildScene();
    // The field built anew with the view settings applied, drawn once.
    void redrawField();
    bool mirrorField();
    bool mirrorSelection();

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
    void rotateCamera(float dx, float dy);
    // The wheel: `steps` notches towards the point under the cursor (negative:
    // away), within the view's limits.
    void zoomAt(float x, float y, float steps);
    // A drag of the view from one point to another (view fractions): the ground
    // point under the first ends under the second.
    void panView(float fromX, float fromY, float toX, float toY);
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

    // The tape measure's lines over the ground (view/MeasureLines.cpp).
    void showMeasurements();
    // Lanes over the ground at their eye height, and the seen ground
    // (view/LaneLines.cpp).
    void drawLanes(const std::vector<ShownLane>& lanes);
    void drawSeenGround(const std::vector<Vec3>& polygon, const std::optional<Vec3>& eye);
    // Red outlines on the ground round the bunkers a designer is warned of.
    void showWarningMarks(const std::vector<std::vector<Vec3>>& outlines);

    // Select Obj's rubber band drawn over the view, corners in view fractions.
    void showSelectionBand(float x0, float y0, float x1, float y1);
    void hideSelectionBand();

    // Writes the view to an image file (the extension names the format).
    void saveScreenshot(std::string path);

    // Renderer setting file and restart.
    void readRendererSetting();
    void writeRendererSetting();
    // Asks whether to restart now; `mayRestart` (the unsaved-changes question)
    // decides whether a Yes goes on.
    void changeRenderSystem(std::uint8_t choice, const std::function<bool()>& mayRestart = {});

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
    std::uint32_t gesture = 0;
    std::optional<std::uint32_t> lastKeyTurnMs;
    // The bunker a group move follows: the one pressed on.
    std::optional<BunkerId> anchor;
    // Where a drag started: the anchor's position, or the poses a turn starts from.
    struct DragStart {
        std::uint32_t gesture = 0;
        std::vector<BunkerId> ids;
        std::vector<BunkerPose> poses;
        double turned = 0;
    };
    std::optional<DragStart> dragStart;
    const DragStart& dragStartFor(const std::vector<BunkerId>& ids);
    // Where the anchor stands among `ids` (the first when it is not there).
    std::size_t anchorIndexIn(const std::vector<BunkerId>& ids) const;
    void setActivity(std::string text);
    Readout readout_;
    std::vector<Measurement> measurements_;
    std::optional<Measurement> measuring;
    // Where the tape being drawn was pressed, and the bunker there.
    Vec3 tapeStart;
    std::optional<BunkerId> tapeStartBunker;
    std::optional<Measurement> gapBetween(BunkerId a, BunkerId b) const;
    Ogre::ManualObject* measureLines = nullptr;
    Ogre::ManualObject* laneLines = nullptr;
    Ogre::ManualObject* seenGround = nullptr;
    std::optional<Lane> drawingLane;
    std::vector<ShownLane> shownLanes_;
    std::vector<ShownLane> traceLanes();
    // The lanes file of the open layout that could not be read: never overwritten.
    std::string refusedLanesFile;
    bool draggingSeenPoint = false;
    std::optional<Vec3> seenFrom_;
    // The bunkers as solids and as blocks of sight on the ground, derived again
    // only when the layout changed.
    std::vector<SolidBunker> solids;
    std::vector<SightBlock> sightBlocks;
    std::optional<std::uint64_t> solidsRevision;
    const std::vector<SolidBunker>& laneSolids();
    std::optional<Vec3> laneEndAt(float x, float y) const;
    Ogre::ManualObject* warningMarks = nullptr;
    std::vector<std::vector<Vec3>> warningOutlines;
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
    Ogre::HardwareBufferManager* headlessBuffers = nullptr;
    Ogre::TextureManager* headlessTextures = nullptr;
    RtShaderSupport* rtShader = nullptr;
    Ogre::ManualObject* selectionBand = nullptr;
};

// Unlit lines in their vertices' colours, drawn over everything (the band, tapes,
// warning marks, lanes): the material's name, made on first use.
const char* overlayLineMaterial();

// The render system names looked up for each choice.
const char* renderSystemName(std::uint8_t choice);
// What the View Options list calls the choice.
const char* rendererLabel(std::uint8_t choice);
