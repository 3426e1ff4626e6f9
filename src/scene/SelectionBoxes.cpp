#include "scene/SelectionBoxes.h"

#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace {

// A corner by its bits: 1 takes the maximum along x, 2 along y, 4 along z.
Ogre::Vector3 corner(const Ogre::AxisAlignedBox& box, int bits) {
    const Ogre::Vector3& low = box.getMinimum();
    const Ogre::Vector3& high = box.getMaximum();
    return {bits & 1 ? high.x : low.x, bits & 2 ? high.y : low.y, bits & 4 ? high.z : low.z};
}

} // namespace

SelectionBoxes::SelectionBoxes(Ogre::SceneManager& scene, std::uint32_t markFlag)
    : scene(scene), lines(scene.createManualObject()) {
    lines->setQueryFlags(0);
    lines->setVisibilityFlags(markFlag);
    lines->setCastShadows(false);
    lines->setVisible(false);
    scene.getRootSceneNode()->createChildSceneNode()->attachObject(lines);
}

SelectionBoxes::~SelectionBoxes() {
    Ogre::SceneNode* node = lines->getParentSceneNode();
    scene.destroyManualObject(lines);
    scene.destroySceneNode(node);
}

void SelectionBoxes::show(std::vector<Ogre::AxisAlignedBox> boxes) {
    shown_ = std::move(boxes);
    lines->clear();
    lines->setVisible(!shown_.empty());
    if (shown_.empty())
        return;
    // The material the engine draws a node's own bounding box with.
    lines->begin(Ogre::MaterialManager::getSingleton().getDefaultMaterial(false),
                 Ogre::RenderOperation::OT_LINE_LIST);
    for (const Ogre::AxisAlignedBox& box : shown_) {
        // The twelve edges join the corners that differ along one axis.
        for (int from = 0; from < 8; ++from)
            for (int axis = 1; axis < 8; axis <<= 1)
                if (!(from & axis)) {
                    lines->position(corner(box, from));
                    lines->position(corner(box, from | axis));
                }
    }
    lines->end();
    // Never culled: the scene reads its bounds before the next frame's update.
    Ogre::AxisAlignedBox everywhere;
    everywhere.setInfinite();
    lines->setBoundingBox(everywhere);
}
