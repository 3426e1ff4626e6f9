#pragma once

#include <OgreImage.h>

#include <string>
#include <vector>

// Loads the pictures these materials draw with (the base scene's turf and
// lines) with their smaller levels made here by halving, not by the driver:
// llvmpipe compiles shaders the first time it makes a texture's levels, about a
// tenth of a second of the start-up for these two alone. A picture already
// loaded, not a plain 2D one, gamma-corrected, or one that cannot be read is
// left to the engine's own load, which says why it fails.
void loadTexturesWithOwnMipmaps(const std::vector<std::string>& materials);

// The picture with up to `wanted` smaller levels, each half the one above it
// (down to one pixel), every pixel the mean of the 2 x 2 block it covers.
Ogre::Image withHalvedLevels(const Ogre::Image& picture, Ogre::uint32 wanted);
