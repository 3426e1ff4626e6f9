#pragma once

#include "model/FieldSpace.h"

#include <OgreNode.h>
#include <OgreVector.h>

namespace Ogre {
class SceneNode;
}

// What the camera views and the navigation share.
namespace cameraRig {

const Ogre::Vector3 fieldCentre(fieldSpace::centreX, 0, fieldSpace::centreZ);
// The Perspective camera looks at this point above the 50-yard line's node.
const Ogre::Vector3 trackingOffset(0, 9.6f, 0);
constexpr const char* trackedNodeName = "50yrdline_node";
constexpr float minimumOrbitDistance = 50;
// The Top view's heights and the Plan view's zoom (the ground its height shows)
// within the wheel's reach; a view fitted to a larger field reaches as far as that.
constexpr float lowestZoomHeight = 20;
constexpr float highestZoomHeight = 1000;
constexpr float smallestPlanHeight = 20;
constexpr float largestPlanHeight = 2000;

float groundDistanceToCentre(const Ogre::Vector3& position);
// Perspective: a move that would end closer than the orbit's least distance to
// the field centre is undone whole.
void moveAroundCentre(Ogre::SceneNode* node, const Ogre::Vector3& delta,
                      Ogre::Node::TransformSpace space = Ogre::Node::TS_LOCAL);

} // namespace cameraRig
