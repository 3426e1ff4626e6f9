/*
 * Draws the tapes, the warning rings and the underlay picture, and holds the helpers that the
 * other overlays share. groundLines makes an overlay object and hideOverlay turns one off. The
 * tapes and rings are rebuilt in full on each call, so a call replaces what was shown before.
 * viewPointOf goes from the scene to the view, giving the place where a scene point appears.
 */
#include "view/EditingMarks.h"
#include "view/SceneView.h"

#include <OgreCamera.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>

namespace {

// Over the grass and the yard lines.
constexpr float tapeHeight = 0.6f;
// Half the length of the ticks across each end, in scene lengths.
constexpr float tickHalf = 1.5f;

// Three segments: the tape and a tick across each end. For a tape from x = 0 to x = 10 along z =
// 0, `side` becomes (0, 0, 1.5), so each tick runs from z = -1.5 to z = 1.5.
void addTape(Ogre::ManualObject& lines, const Measurement& tape, const Ogre::ColourValue& colour) {
    const Ogre::Vector3 from(tape.from.x, tapeHeight, tape.from.z);
    const Ogre::Vector3 to(tape.to.x, tapeHeight, tape.to.z);
    Ogre::Vector3 side = (to - from).crossProduct(Ogre::Vector3::UNIT_Y);
    // A tape of no length keeps a zero `side`, and its ticks shrink to points.
    if (side.squaredLength() > 0)
        side.normalise();
    side *= tickHalf;
    for (const auto& [a, b] :
         {std::pair{from, to}, {from - side, from + side}, {to - side, to + side}}) {
        lines.position(a);
        lines.colour(colour);
        lines.position(b);
        lines.colour(colour);
    }
}

// Dashes along a light mark's edges, in scene lengths.
constexpr float dash = 1.2f;

void addRing(Ogre::ManualObject& lines, const WarningMark& mark) {
    const Ogre::ColourValue strong(0.95f, 0.05f, 0.05f);
    const Ogre::ColourValue light(1.0f, 0.55f, 0.55f);
    const std::vector<Vec3>& ring = mark.ring;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Ogre::Vector3 a(ring[i].x, tapeHeight, ring[i].z);
        const Ogre::Vector3 b(ring[(i + 1) % ring.size()].x, tapeHeight,
                              ring[(i + 1) % ring.size()].z);
        if (!mark.light) {
            for (const Ogre::Vector3& end : {a, b}) {
                lines.position(end);
                lines.colour(strong);
            }
            continue;
        }
        // Dashes start afresh at each corner: an edge of length 5 gets 0 to 1.2, 2.4 to 3.6 and
        // 4.8 to 5. An edge of no length never enters the loop, so the division by `length` is
        // never by zero.
        const float length = a.distance(b);
        // Every other dash drawn, the last cut at the corner.
        for (float from = 0; from < length; from += 2 * dash) {
            for (const float at : {from, std::min(from + dash, length)}) {
                lines.position(a + (b - a) * (at / length));
                lines.colour(light);
            }
        }
    }
}

} // namespace

// The scene manager must exist and hold no manual object of this name yet, or creation throws. It
// owns the result, so callers keep a plain pointer, which rebuildScene sets to null once the scene
// is cleared.
Ogre::ManualObject* SceneView::groundLines(const char* name) {
    Ogre::ManualObject* lines = sceneManager->createManualObject(name);
    lines->setRenderQueueGroup(Ogre::RENDER_QUEUE_OVERLAY);
    // With no flag bits set, scene queries pass the overlay by.
    lines->setQueryFlags(0);
    lines->setVisibilityFlags(editingMarkFlag);
    lines->setCastShadows(false);
    lines->setDynamic(true);
    sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(lines);
    return lines;
}

void SceneView::hideOverlay(Ogre::ManualObject* overlay) {
    // A null overlay is accepted, so callers need not check whether theirs was ever made; one
    // already hidden costs no frame.
    if (!overlay || !overlay->getVisible())
        return;
    overlay->setVisible(false);
    requestFrame();
}

void SceneView::showWarningMarks(const std::vector<WarningMark>& marks) {
    // Stored before the scene is checked, so marks given while there is none are still there when
    // rebuildScene shows them again.
    warningRings = marks;
    if (!sceneManager)
        return;
    if (marks.empty()) {
        hideOverlay(warningMarks);
        return;
    }
    if (!warningMarks)
        warningMarks = groundLines("WarningMarks");
    warningMarks->clear();
    warningMarks->begin(overlayLineMaterial(), Ogre::RenderOperation::OT_LINE_LIST);
    for (const WarningMark& mark : marks)
        addRing(*warningMarks, mark);
    warningMarks->end();
    warningMarks->setVisible(true);
    requestFrame();
}

void SceneView::showUnderlay(const std::optional<Underlay>& underlay, const QImage& pixels) {
    if (!sceneManager)
        return;
    // Copied first: the layer may be handed what it holds itself.
    const std::optional<Underlay> shown = underlay;
    const QImage picture = pixels;
    underlayLayer.show(*sceneManager, shown, picture, sceneDimensions);
    requestFrame();
}

void SceneView::showMeasurements() {
    if (!sceneManager)
        return;
    if (tapes.empty()) {
        hideOverlay(measureLines);
        return;
    }
    if (!measureLines)
        measureLines = groundLines("TapeMeasure");
    measureLines->clear();
    measureLines->begin(overlayLineMaterial(), Ogre::RenderOperation::OT_LINE_LIST);
    const Ogre::ColourValue kept(1.0f, 0.55f, 0.0f);
    const Ogre::ColourValue current(1.0f, 0.9f, 0.1f);
    for (const Measurement& tape : tapes.kept())
        addTape(*measureLines, tape, kept);
    if (tapes.drawing())
        addTape(*measureLines, *tapes.drawing(), current);
    measureLines->end();
    measureLines->setVisible(true);
    requestFrame();
}

// Both results are shares of the view, x from the left and y from the top: clip x 2, y 1 and w 4
// give (0.75, 0.375). A point outside the picture gives values below 0 or above 1.
std::optional<std::pair<float, float>> SceneView::viewPointOf(const Vec3& point) const {
    if (!camera)
        return std::nullopt;
    const Ogre::Vector4 clip = camera->getProjectionMatrix() * camera->getViewMatrix() *
                               Ogre::Vector4(point.x, point.y, point.z, 1);
    // In a perspective view, w is zero or less at or behind the camera, where the division would
    // fail or mirror the point into the picture.
    if (clip.w <= 0)
        return std::nullopt;
    return std::pair{(clip.x / clip.w + 1) / 2, (1 - clip.y / clip.w) / 2};
}
