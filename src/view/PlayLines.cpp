/*
 * Rebuilds the overlay of runs, exposed stretches and players from `plays`, as one triangle list
 * lying at a single height. Bands come from addFlatBand and discs are fans of triangles, so both
 * can share one section. As no part lies above another, the order in which showPlay adds them
 * matters. Sizes are given in meters and pass through sceneMeters, while positions are already in
 * scene lengths.
 */
#include "view/SceneView.h"

#include "breakout/RunPath.h"
#include "view/TeamColours.h"

#include <OgreManualObject.h>

#include <cmath>

namespace {

// An exposed stretch is pure red, wider than a run.
const Ogre::ColourValue exposedColour(0.9f, 0.05f, 0.05f);
const Ogre::ColourValue selectedRing(1.0f, 1.0f, 1.0f);

// Just over the grass and the seen ground, under nothing.
constexpr float playHeight = 0.4f;
// In meters: a player's disc, and half the widths of a run's band, a selected
// run's and an exposed stretch's.
constexpr double discRadiusMeters = 0.6;
constexpr double runHalfMeters = 0.12;
constexpr double selectedRunHalfMeters = 0.25;
constexpr double exposedHalfMeters = 0.4;
constexpr int discSides = 24;
// An exposed stretch is drawn through this many points of the runner's way.
constexpr int exposedSteps = 24;

float sceneMeters(double metres) {
    return static_cast<float>(metres * scenePerMeter());
}

Ogre::Vector3 onGround(const Vec3& point) {
    return {point.x, playHeight, point.z};
}

void triangle(Ogre::ManualObject& object, const Ogre::Vector3& a, const Ogre::Vector3& b,
              const Ogre::Vector3& c, const Ogre::ColourValue& colour) {
    for (const Ogre::Vector3& corner : {a, b, c}) {
        object.position(corner);
        object.colour(colour);
    }
}

// Each of the 24 triangles spans 15 degrees, and one ends at the angle where the next begins, so
// the disc has no gaps.
void disc(Ogre::ManualObject& object, const Vec3& at, float radius,
          const Ogre::ColourValue& colour) {
    const Ogre::Vector3 centre = onGround(at);
    for (int i = 0; i < discSides; ++i) {
        const float a = static_cast<float>(2 * M_PI * i / discSides);
        const float b = static_cast<float>(2 * M_PI * (i + 1) / discSides);
        triangle(object, centre, centre + Ogre::Vector3(std::cos(a), 0, std::sin(a)) * radius,
                 centre + Ogre::Vector3(std::cos(b), 0, std::sin(b)) * radius, colour);
    }
}

void band(Ogre::ManualObject& object, const Vec3& from, const Vec3& to, float halfWidth,
          const Ogre::ColourValue& colour) {
    addFlatBand(object, onGround(from), onGround(to), halfWidth, colour);
}

void addRun(Ogre::ManualObject& object, const PlayStudy::ShownRun& shown) {
    const float half = sceneMeters(shown.selected ? selectedRunHalfMeters : runHalfMeters);
    const auto& points = shown.run.points;
    // Starting at 1 pairs each point with the one before it; a run of one point or none gets no
    // band.
    for (std::size_t i = 1; i < points.size(); ++i)
        band(object, points[i - 1], points[i], half, teamColour(shown.player.team));
    // The discs are twice the band's half width in radius: 0.24 m on a plain run and 0.5 m on a
    // selected one.
    for (const Vec3& waypoint : shown.player.waypoints)
        disc(object, waypoint, 2 * half, teamColour(shown.player.team));
}

void addPlayer(Ogre::ManualObject& object, const PlayStudy::ShownRun& shown) {
    const float radius = sceneMeters(discRadiusMeters);
    // Added before the team's disc, so that only a rim is left to see: 0.6 m times 1.35 is 0.81 m,
    // a rim of 0.21 m.
    if (shown.selected)
        disc(object, shown.player.start, radius * 1.35f, selectedRing);
    disc(object, shown.player.start, radius, teamColour(shown.player.team));
}

void addExposure(Ogre::ManualObject& object, const Exposure& exposure,
                 const std::vector<PlayStudy::ShownRun>& runs) {
    for (const PlayStudy::ShownRun& shown : runs) {
        // The exposure names its runner by id alone, so the runs are searched for it; a run marked
        // as `drawing` gets no exposed stretch.
        if (shown.player.id != exposure.runner || shown.drawing)
            continue;
        // The stretch is cut into equal times, not equal lengths: from 2 s to 5 s the samples are
        // 0.125 s apart. Straight bands join them, so a turn between two samples is cut short.
        // Where the runner stands still, both ends coincide and addFlatBand adds nothing.
        Vec3 last = positionAt(shown.run, shown.player, exposure.fromSeconds);
        for (int i = 1; i <= exposedSteps; ++i) {
            const double t = exposure.fromSeconds +
                             (exposure.toSeconds - exposure.fromSeconds) * i / exposedSteps;
            const Vec3 next = positionAt(shown.run, shown.player, t);
            band(object, last, next, sceneMeters(exposedHalfMeters), exposedColour);
            last = next;
        }
    }
}

} // namespace

void SceneView::showPlay() {
    if (!sceneManager)
        return;
    const std::vector<PlayStudy::ShownRun>& runs = plays.shownRuns();
    if (runs.empty()) {
        hideOverlay(playLines);
        return;
    }
    if (!playLines)
        playLines = groundLines("Play");
    playLines->clear();
    // In the order they cover one another: runs, then exposures, then players.
    playLines->begin(overlayLineMaterial(), Ogre::RenderOperation::OT_TRIANGLE_LIST);
    // Three loops, not one for each run, so that no run's band is added after another player's
    // disc.
    for (const PlayStudy::ShownRun& shown : runs)
        addRun(*playLines, shown);
    for (const Exposure& exposure : plays.exposures())
        addExposure(*playLines, exposure, runs);
    for (const PlayStudy::ShownRun& shown : runs)
        addPlayer(*playLines, shown);
    playLines->end();
    playLines->setVisible(true);
    requestFrame();
}
