/*
 * Turns the lane study into two overlay objects: bands and lines for the lanes, and a see-through
 * fan for the ground seen from one eye. showLanes takes both from `lanes` and passes them to
 * drawLanes and drawSeenGround. Each of these makes its object on first use, then clears it,
 * refills it and asks for a frame. With nothing to show, the object is hidden and its old content
 * left in place. Without a scene manager neither does anything.
 */
#include "view/SceneView.h"

#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

namespace {

const Ogre::ColourValue clearColour(0.2f, 1.0f, 0.35f);
const Ogre::ColourValue blockedColour(0.95f, 0.1f, 0.1f);
// The seen ground: a light wash of yellow over the grass.
const Ogre::ColourValue seenColour(1.0f, 0.95f, 0.3f, 0.45f);
// Under the tapes and the lanes, over the grass and the yard lines.
constexpr float seenHeight = 0.3f;
// Half the width of a lane's band, and of a selected lane's, in scene lengths.
constexpr float bandHalfWidth = 0.4f;
constexpr float selectedHalfWidth = 0.9f;

constexpr const char* seenMaterial = "Tarvex/SeenGround";

// Unlit see-through triangles in their vertices' colours, under what is drawn over them.
const char* seenGroundMaterial() {
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    // Materials outlive a cleared scene, and creating a second one under the same name throws, so
    // the one made earlier is used again.
    if (materials.resourceExists(seenMaterial, Ogre::RGN_DEFAULT))
        return seenMaterial;
    Ogre::MaterialPtr material = materials.create(seenMaterial, Ogre::RGN_DEFAULT);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    // The wash is see-through, so it must not fill the depth buffer and hide what is drawn after
    // it.
    pass->setDepthWriteEnabled(false);
    // Which way the triangles face depends on the order of the polygon's points, so both faces are
    // drawn.
    pass->setCullingMode(Ogre::CULL_NONE);
    pass->setVertexColourTracking(Ogre::TVC_DIFFUSE);
    return seenMaterial;
}

void line(Ogre::ManualObject& lines, const Ogre::Vector3& a, const Ogre::Vector3& b,
          const Ogre::ColourValue& colour) {
    lines.position(a);
    lines.colour(colour);
    lines.position(b);
    lines.colour(colour);
}

Ogre::Vector3 vec(const Vec3& v) {
    return {v.x, v.y, v.z};
}

struct LaneEyes {
    Ogre::Vector3 from, hit, to;
};

// blockedAt is a share of the way between the eyes, not a length: with the eyes 40 apart and a
// share of 0.25, `hit` lies 10 from the first eye.
LaneEyes eyesOf(const LaneStudy::ShownLane& shown) {
    const Ogre::Vector3 from = vec(laneEyeFrom(shown.lane));
    const Ogre::Vector3 to = vec(laneEyeTo(shown.lane));
    return {from, from + (to - from) * shown.trace.blockedAt, to};
}

void addLaneBands(Ogre::ManualObject& bands, const LaneStudy::ShownLane& shown) {
    const LaneEyes eyes = eyesOf(shown);
    const float halfWidth = shown.selected ? selectedHalfWidth : bandHalfWidth;
    // The clear band ends at `hit` even when nothing blocks the lane, so an open lane is covered
    // in full only if its blockedAt is 1.
    addFlatBand(bands, eyes.from, eyes.hit, halfWidth, clearColour);
    if (shown.trace.blocked)
        addFlatBand(bands, eyes.hit, eyes.to, halfWidth, blockedColour);
}

// The line itself, seen edge on at eye height, and posts from the ground to the
// eyes that show the stance from any side.
void addLaneLines(Ogre::ManualObject& lines, const LaneStudy::ShownLane& shown) {
    const LaneEyes eyes = eyesOf(shown);
    // Past `hit` an open lane goes on in the clear colour, so unlike the band its line reaches the
    // far eye whatever blockedAt is.
    const Ogre::ColourValue& end = shown.trace.blocked ? blockedColour : clearColour;
    line(lines, eyes.from, eyes.hit, clearColour);
    line(lines, eyes.hit, eyes.to, end);
    line(lines, vec(shown.lane.from), eyes.from, clearColour);
    line(lines, vec(shown.lane.to), eyes.to, end);
}

} // namespace

// Adds two triangles that form a rectangle centred on the way from a to b; the caller must have
// begun a triangle list. The cross product with the up axis is level, so the band lies flat across
// its direction: from (0, 0, 0) to (10, 0, 0) with a half width of 0.4, the corners lie at z =
// -0.4 and z = 0.4.
void addFlatBand(Ogre::ManualObject& bands, const Ogre::Vector3& a, const Ogre::Vector3& b,
                 float halfWidth, const Ogre::ColourValue& colour) {
    Ogre::Vector3 side = (b - a).crossProduct(Ogre::Vector3::UNIT_Y);
    // When a and b coincide or stand one above the other there is no sideways direction, and the
    // triangles would have no area.
    if (side.squaredLength() == 0)
        return;
    side.normalise();
    side *= halfWidth;
    for (const Ogre::Vector3& corner :
         {a - side, a + side, b + side, a - side, b + side, b - side}) {
        bands.position(corner);
        bands.colour(colour);
    }
}

void SceneView::drawLanes(const std::vector<LaneStudy::ShownLane>& lanes) {
    if (!sceneManager)
        return;
    if (lanes.empty()) {
        hideOverlay(laneLines);
        return;
    }
    if (!laneLines)
        laneLines = groundLines("Lanes");
    laneLines->clear();
    // A section holds one kind of primitive, so the bands and the lines need a section each, and
    // each goes through the lanes once.
    laneLines->begin(overlayLineMaterial(), Ogre::RenderOperation::OT_TRIANGLE_LIST);
    for (const LaneStudy::ShownLane& shown : lanes)
        addLaneBands(*laneLines, shown);
    laneLines->end();
    laneLines->begin(overlayLineMaterial(), Ogre::RenderOperation::OT_LINE_LIST);
    for (const LaneStudy::ShownLane& shown : lanes)
        addLaneLines(*laneLines, shown);
    laneLines->end();
    laneLines->setVisible(true);
    requestFrame();
}

void SceneView::drawSeenGround(const std::vector<Vec3>& polygon, const std::optional<Vec3>& eye) {
    if (!sceneManager)
        return;
    if (!eye || polygon.size() < 3) {
        hideOverlay(seenGround);
        return;
    }
    if (!seenGround) {
        seenGround = groundLines("SeenGround");
        // Under the tapes and the lanes: their overlay queue draws after it.
        seenGround->setRenderQueueGroup(Ogre::RENDER_QUEUE_MAIN + 1);
    }
    seenGround->clear();
    // The polygon is star-shaped about the eye: a fan from it covers it exactly.
    seenGround->begin(seenGroundMaterial(), Ogre::RenderOperation::OT_TRIANGLE_LIST);
    const Ogre::Vector3 centre(eye->x, seenHeight, eye->z);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec3& a = polygon[i];
        // The modulo closes the fan: with four points, the last triangle joins point 3 to point 0.
        const Vec3& b = polygon[(i + 1) % polygon.size()];
        for (const Ogre::Vector3& corner :
             {centre, Ogre::Vector3(a.x, seenHeight, a.z), Ogre::Vector3(b.x, seenHeight, b.z)}) {
            seenGround->position(corner);
            seenGround->colour(seenColour);
        }
    }
    seenGround->end();
    // The eye's post, over everything.
    seenGround->begin(overlayLineMaterial(), Ogre::RenderOperation::OT_LINE_LIST);
    const float eyeHeight = eyeHeightInScene(lanes.stance());
    line(*seenGround, Ogre::Vector3(eye->x, 0, eye->z), Ogre::Vector3(eye->x, eyeHeight, eye->z),
         Ogre::ColourValue(1.0f, 0.6f, 0.0f));
    for (float d : {-1.5f, 1.5f}) {
        line(*seenGround, Ogre::Vector3(eye->x + d, seenHeight, eye->z),
             Ogre::Vector3(eye->x - d, seenHeight, eye->z), Ogre::ColourValue(1.0f, 0.6f, 0.0f));
        line(*seenGround, Ogre::Vector3(eye->x, seenHeight, eye->z + d),
             Ogre::Vector3(eye->x, seenHeight, eye->z - d), Ogre::ColourValue(1.0f, 0.6f, 0.0f));
    }
    seenGround->end();
    seenGround->setVisible(true);
    requestFrame();
}

void SceneView::showLanes() {
    drawLanes(lanes.shownLanes());
    drawSeenGround(lanes.seenGround(), lanes.seenFrom());
}
