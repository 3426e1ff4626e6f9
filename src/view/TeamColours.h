#pragma once

#include "model/Play.h"

#include <OgreColourValue.h>

// Colours that stay apart for the colour-blind (blue and orange of the
// Okabe–Ito set), for a team's players and runs wherever the view draws them.
inline const Ogre::ColourValue& teamColour(Team team) {
    static const Ogre::ColourValue home(0.0f, 0.447f, 0.698f);
    static const Ogre::ColourValue away(0.902f, 0.624f, 0.0f);
    return team == Team::Home ? home : away;
}
