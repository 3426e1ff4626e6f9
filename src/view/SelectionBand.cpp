#include "view/EditingMarks.h"
#include "view/SceneView.h"

#include <OgreCamera.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

namespace {

constexpr const char* bandMaterial = "Tarvex/SelectionBand";

} // namespace

const char* overlayLineMaterial() {
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (materials.resourceExists(bandMaterial, Ogre::RGN_DEFAULT))
        return bandMaterial;
    Ogre::MaterialPtr material = materials.create(bandMaterial, Ogre::RGN_DEFAULT);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    pass->setDepthCheckEnabled(false);
    pass->setDepthWriteEnabled(false);
    // Lanes draw bands with it too, seen from either side.
    pass->setCullingMode(Ogre::CULL_NONE);
    pass->setVertexColourTracking(Ogre::TVC_DIFFUSE);
    return bandMaterial;
}

namespace {

// A point of the view (fractions, y down) just beyond the camera's near plane:
// the band is drawn in the scene, in front of everything, whatever the view.
Ogre::Vector3 nearPoint(const Ogre::Camera& camera, float x, float y) {
    return camera.getCameraToViewportRay(x, y).getPoint(2 * camera.getNearClipDistance());
}

} // namespace

void SceneView::showSelectionBand(ViewPoint a, ViewPoint b) {
    const float x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    if (!sceneManager || !camera)
        return;
    if (!selectionBand) {
        selectionBand = sceneManager->createManualObject("SelectionBand");
        selectionBand->setRenderQueueGroup(Ogre::RENDER_QUEUE_OVERLAY);
        selectionBand->setQueryFlags(0);
        selectionBand->setVisibilityFlags(editingMarkFlag);
        selectionBand->setCastShadows(false);
        // Always drawn: its bounds mean nothing in the scene.
        Ogre::AxisAlignedBox everywhere;
        everywhere.setInfinite();
        selectionBand->setBoundingBox(everywhere);
        sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(selectionBand);
    }
    selectionBand->clear();
    selectionBand->begin(overlayLineMaterial(), Ogre::RenderOperation::OT_LINE_STRIP);
    const Ogre::ColourValue colour(1.0f, 0.85f, 0.1f);
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}) {
        selectionBand->position(nearPoint(*camera, x, y));
        selectionBand->colour(colour);
    }
    selectionBand->end();
    selectionBand->setVisible(true);
    requestFrame();
}

void SceneView::hideSelectionBand() {
    hideOverlay(selectionBand);
}
