#include "view/EditorApp.h"

#include <OgreCamera.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

namespace {

constexpr const char* tapeMaterial = "Tarvex/TapeMeasure";
// Over the grass and the yard lines.
constexpr float tapeHeight = 0.6f;
// Half the length of the ticks across each end, in scene lengths.
constexpr float tickHalf = 1.5f;

void ensureTapeMaterial() {
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (materials.resourceExists(tapeMaterial, Ogre::RGN_DEFAULT))
        return;
    Ogre::MaterialPtr material = materials.create(tapeMaterial, Ogre::RGN_DEFAULT);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    // Seen through bunkers: a tape between two of them is what the user asked for.
    pass->setDepthCheckEnabled(false);
    pass->setDepthWriteEnabled(false);
    pass->setVertexColourTracking(Ogre::TVC_DIFFUSE);
}

void addTape(Ogre::ManualObject& lines, const EditorApp::Measurement& tape,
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

} // namespace

void EditorApp::showMeasurements() {
    if (!sceneManager)
        return;
    if (measurements_.empty() && !measuring) {
        if (measureLines)
            measureLines->setVisible(false);
        return;
    }
    if (!measureLines) {
        ensureTapeMaterial();
        measureLines = sceneManager->createManualObject("TapeMeasure");
        measureLines->setRenderQueueGroup(Ogre::RENDER_QUEUE_OVERLAY);
        measureLines->setQueryFlags(0);
        measureLines->setCastShadows(false);
        measureLines->setDynamic(true);
        sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(measureLines);
    }
    measureLines->clear();
    measureLines->begin(tapeMaterial, Ogre::RenderOperation::OT_LINE_LIST);
    const Ogre::ColourValue kept(1.0f, 0.55f, 0.0f);
    const Ogre::ColourValue current(1.0f, 0.9f, 0.1f);
    for (const Measurement& tape : measurements_)
        addTape(*measureLines, tape, kept);
    if (measuring)
        addTape(*measureLines, *measuring, current);
    measureLines->end();
    measureLines->setVisible(true);
}

std::vector<EditorApp::Measurement> EditorApp::shownMeasurements() const {
    std::vector<Measurement> shown = measurements_;
    if (measuring)
        shown.push_back(*measuring);
    return shown;
}

std::optional<std::pair<float, float>> EditorApp::viewPointOf(const Vec3& point) const {
    if (!camera)
        return std::nullopt;
    const Ogre::Vector4 clip = camera->getProjectionMatrix() * camera->getViewMatrix() *
                               Ogre::Vector4(point.x, point.y, point.z, 1);
    if (clip.w <= 0)
        return std::nullopt;
    return std::pair{(clip.x / clip.w + 1) / 2, (1 - clip.y / clip.w) / 2};
}
