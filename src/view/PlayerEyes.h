#pragma once

#include "model/Play.h"
#include "tools/PlayStudy.h"

class SceneView;

// Which way along the field's length (+1 or -1 in scene x) the opponents' back
// line lies: home runs towards the larger x, as the cover sides are found.
constexpr float towardOpponents(Team team) {
    return team == Team::Home ? 1.0f : -1.0f;
}

// First Person from the player's eyes where they are at that moment (the eye
// at their stance's height), looking straight down the field towards the
// opponents' back line; the pose is kept as First Person's.
void lookFromPlayer(SceneView& scene, const PlayerAt& where, float direction);
