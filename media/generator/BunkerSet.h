#pragma once

#include "BunkerShapes.h"

#include <OgreColourValue.h>

#include <functional>
#include <vector>

// One bunker of the default kit: its names, its true size (feet, the long side
// along X) with the sources of that size, its two colours and its shape.
struct BunkerDefinition {
    const char* model; // the mesh's stem, kept from the kit's first set where one maps
    const char* code;
    const char* family;
    float longSide, shortSide, height;
    const char* footprintSource; // measured, listed or estimate
    const char* heightSource;
    Ogre::ColourValue body, detail;
    // Draws the shape at about its size; it is then fitted to the size exactly.
    std::function<void(bunkerShapes::Shape&, const BunkerDefinition&)> build;
};

// The tournament set, one item per family.
const std::vector<BunkerDefinition>& tournamentSet();
