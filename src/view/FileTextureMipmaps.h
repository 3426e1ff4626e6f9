#pragma once

#include <OgreImage.h>

// Loads the engine's own pictures (the turf, the lines) with their smaller
// levels made here by halving, not by the driver: llvmpipe compiles shaders the
// first time it makes a texture's levels, about a tenth of a second of the
// start-up for these two alone. Call once the resource groups are initialised;
// a picture that cannot be read is left to the engine's own load, which says why.
void loadFileTexturesWithOwnMipmaps();

// The picture with up to `wanted` smaller levels, each half the one above it
// (down to one pixel), every pixel the mean of the 2 x 2 block it covers.
Ogre::Image withHalvedLevels(const Ogre::Image& picture, Ogre::uint32 wanted);
