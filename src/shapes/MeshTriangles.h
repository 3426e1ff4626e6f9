#pragma once

#include "lanes/LineOfSight.h"

#include <vector>

namespace Ogre {
class Mesh;
}

// Every triangle the model draws (lists, strips and fans alike), at the
// bunkers' scale and in the model's own frame.
std::vector<Triangle> trianglesOf(const Ogre::Mesh& mesh);
