#pragma once

#include <unordered_set>

namespace Ogre {
class Node;
}

// Takes these children off `parent` in one pass over its children. The engine
// looks for a child it is asked to remove by name or pointer from the start of
// its parent's list: one by one, taking thousands of bunkers off the root costs
// more than the rest of an undo.
void detachChildren(Ogre::Node& parent, const std::unordered_set<const Ogre::Node*>& children);
