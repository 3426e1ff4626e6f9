#include "scene/DetachChildren.h"

#include <OgreNode.h>

#include <limits>

void detachChildren(Ogre::Node& parent, const std::unordered_set<const Ogre::Node*>& children) {
    constexpr std::size_t lastIndexed = std::numeric_limits<unsigned short>::max();
    // From the end: a removal moves the last child into the gap, and every child
    // after the gap has been looked at already. (The engine counts its children in
    // 16 bits: its own count stops short of a full layout.)
    for (std::size_t i = parent.getChildren().size(); i-- > 0;) {
        Ogre::Node* child = parent.getChildren()[i];
        if (!children.count(child))
            continue;
        if (i <= lastIndexed)
            parent.removeChild(static_cast<unsigned short>(i));
        else
            parent.removeChild(child); // beyond what the engine indexes: searched for
    }
}
