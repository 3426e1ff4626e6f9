#include "view/SightLineOverlay.h"

#include "tools/LaneStudy.h"
#include "tools/PlayMoment.h"
#include "tools/PlayStudy.h"
#include "view/EditingMarks.h"
#include "view/SceneView.h"

#include <OgreManualObject.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace {

constexpr const char* overlayName = "SightLines";
const Ogre::ColourValue reachColour(0.95f, 0.1f, 0.1f);
const Ogre::ColourValue seenColour(1.0f, 0.7f, 0.1f);

// Looked up by name: a rebuilt scene took the last one with it.
Ogre::ManualObject* linesIn(Ogre::SceneManager& scene) {
    if (scene.hasManualObject(overlayName))
        return scene.getManualObject(overlayName);
    Ogre::ManualObject* lines = scene.createManualObject(overlayName);
    lines->setRenderQueueGroup(Ogre::RENDER_QUEUE_OVERLAY);
    lines->setQueryFlags(0);
    lines->setVisibilityFlags(editingMarkFlag);
    lines->setCastShadows(false);
    lines->setDynamic(true);
    scene.getRootSceneNode()->createChildSceneNode()->attachObject(lines);
    return lines;
}

} // namespace

SightLineOverlay::SightLineOverlay(SceneView& scene, const PlayStudy& study,
                                   const PlayMoment& moment)
    : scene(scene), study(study), moment(moment) {
    connect(&study, &PlayStudy::changed, this, &SightLineOverlay::redraw);
    connect(&moment, &PlayMoment::moved, this, &SightLineOverlay::redraw);
    // The lanes are traced again after every rebuild of the scene, which took
    // the lines with it, and after every move of a bunker.
    connect(&scene.lanes, &LaneStudy::changed, this, &SightLineOverlay::redraw);
}

void SightLineOverlay::redraw() {
    const double seconds = moment.seconds();
    shown_ =
        sightLinesAt(study.playersAt(seconds), study.exposures(), scene.lanes.solidsNow(), seconds);
    if (!scene.sceneManager)
        return;
    const bool had = scene.sceneManager->hasManualObject(overlayName);
    if (shown_.empty() && !had)
        return;
    Ogre::ManualObject* lines = linesIn(*scene.sceneManager);
    lines->clear();
    if (!shown_.empty()) {
        lines->begin(overlayLineMaterial(), Ogre::RenderOperation::OT_LINE_LIST);
        for (const SightLine& sight : shown_) {
            const Ogre::ColourValue& colour = sight.ballReaches ? reachColour : seenColour;
            for (const Vec3& end : {sight.homeEye, sight.awayEye}) {
                lines->position(end.x, end.y, end.z);
                lines->colour(colour);
            }
        }
        lines->end();
    }
    // One frame a step of the timeline, and none while it stands.
    scene.requestFrame();
}
