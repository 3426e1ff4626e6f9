#include "view/SceneView.h"

#include <OgreCamera.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <cmath>

namespace {

// Over the grass and the yard lines.
constexpr float tapeHeight = 0.6f;
// Half the length of the ticks across each end, in scene lengths.
constexpr float tickHalf = 1.5f;

void addTape(Ogre::ManualObject& lines, const Measurement& tape,
             const Ogre::ColourValue& colour) {
    const Ogre::Vector3 from(tape.from.x, tapeHeight, tape.from.z);
    const Ogre::Vector3 to(tape.to.x, tapeHeight, tape.to.z);
    Ogre::Vector3 side = (to - from).crossProduct(Ogre::Vector3::UNIT_Y);
    if (side.squaredLength() > 0)
        side.normalise();
    side *= tickHalf;
    for (const auto& [a, b] : {std::pair{from, to}, {from - side, from + side}, {to - side, to + side}}) {
        lines.position(a);
        lines.colour(colour);
        lines.position(b);
        lines.colour(colour);
    }
}

// A footprint's outline drawn a little outside it, so that the bunker does not hide it.
std::vector<Vec3> widened(const std::vector<Vec3>& outline) {
    constexpr float margin = 1.5f;
    Vec3 centre;
    for (const Vec3& corner : outline)
        centre = centre + corner;
    const float count = static_cast<float>(outline.size());
    centre = {centre.x / count, 0, centre.z / count};
    std::vector<Vec3> wide;
    for (const Vec3& corner : outline) {
        const float dx = corner.x - centre.x, dz = corner.z - centre.z;
        const float reach = std::hypot(dx, dz);
        const float grow = reach > 0 ? (reach + margin) / reach : 1;
        wide.push_back({centre.x + dx * grow, 0, centre.z + dz * grow});
    }
    return wide;
}

} // namespace

Ogre::ManualObject* SceneView::groundLines(const char* name) {
    Ogre::ManualObject* lines = sceneManager->createManualObject(name);
    lines->setRenderQueueGroup(Ogre::RENDER_QUEUE_OVERLAY);
    lines->setQueryFlags(0);
    lines->setCastShadows(false);
    lines->setDynamic(true);
    sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(lines);
    return lines;
}

void SceneView::hideOverlay(Ogre::ManualObject* overlay) {
    if (!overlay || !overlay->getVisible())
        return;
    overlay->setVisible(false);
    requestFrame();
}

void SceneView::showWarningMarks(const std::vector<std::vector<Vec3>>& outlines) {
    warningOutlines = outlines;
    if (!sceneManager)
        return;
    if (outlines.empty()) {
        hideOverlay(warningMarks);
        return;
    }
    if (!warningMarks)
        warningMarks = groundLines("WarningMarks");
    warningMarks->clear();
    warningMarks->begin(overlayLineMaterial(), Ogre::RenderOperation::OT_LINE_LIST);
    const Ogre::ColourValue red(0.95f, 0.05f, 0.05f);
    for (const std::vector<Vec3>& footprint : outlines) {
        const std::vector<Vec3> outline = widened(footprint);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Vec3& a = outline[i];
            const Vec3& b = outline[(i + 1) % outline.size()];
            warningMarks->position(a.x, tapeHeight, a.z);
            warningMarks->colour(red);
            warningMarks->position(b.x, tapeHeight, b.z);
            warningMarks->colour(red);
        }
    }
    warningMarks->end();
    warningMarks->setVisible(true);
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

std::optional<std::pair<float, float>> SceneView::viewPointOf(const Vec3& point) const {
    if (!camera)
        return std::nullopt;
    const Ogre::Vector4 clip = camera->getProjectionMatrix() * camera->getViewMatrix() *
                               Ogre::Vector4(point.x, point.y, point.z, 1);
    if (clip.w <= 0)
        return std::nullopt;
    return std::pair{(clip.x / clip.w + 1) / 2, (1 - clip.y / clip.w) / 2};
}
