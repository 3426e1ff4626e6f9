#pragma once

struct EditorParts;
class QMenu;

// The Edit menu's play: Place Players (3, 5, 7 or 10 a side) in `menu`, and
// Mirror Field asking whether a one-sided play is mirrored for the other side.
void fillPlacePlayersMenu(EditorParts& editor, QMenu* menu);
// Mirror Field; with a play of one side only, asks whether the other side's
// play is mirrored too (one Undo takes both back).
void mirrorFieldAndPlay(EditorParts& editor);
// Mirror Play: the one side's play mirrored for the other, or a message why not.
void mirrorPlayAsked(EditorParts& editor);
