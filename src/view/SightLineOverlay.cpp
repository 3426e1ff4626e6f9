#include "view/SightLineOverlay.h"

#include "tools/LaneStudy.h"
#include "tools/PlayMoment.h"
#include "tools/PlayStudy.h"
#include "view/EditingMarks.h"
#include "view/SceneView.h"
#include "view/TeamColours.h"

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
    const std::vector<PlayerAt> players = study.playersAt(seconds);
    shown_ = sightLinesAt(players, study.exposures(), scene.lanes.solidsNow(), seconds);
    if (!scene.sceneManager)
        return;
    const bool had = scene.sceneManager->hasManualObject(overlayName);
    // At the horn everyone stands on their start disc: nothing to mark.
    const bool marksPlayers = seconds > 0 && !players.empty();
    if (shown_.empty() && !marksPlayers && !had)
        return;
    Ogre::ManualObject* lines = linesIn(*scene.sceneManager);
    lines->clear();
    if (!shown_.empty() || marksPlayers) {
        lines->begin(overlayLineMaterial(), Ogre::RenderOperation::OT_LINE_LIST);
        const auto line = [&](const Vec3& a, const Vec3& b, const Ogre::ColourValue& colour) {
            for (const Vec3& end : {a, b}) {
                lines->position(end.x, end.y, end.z);
                lines->colour(colour);
            }
        };
        for (const SightLine& sight : shown_)
            line(sight.homeEye, sight.awayEye, sight.ballReaches ? reachColour : seenColour);
        // Each player where they are at this moment: a post from the ground to the eyes.
        if (marksPlayers)
            for (const PlayerAt& at : players)
                line(at.ground, at.eye, teamColour(at.team));
        lines->end();
    }
    // One frame a step of the timeline, and none while it stands.
    scene.requestFrame();
}
