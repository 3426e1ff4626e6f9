#pragma once

#include "document/LayoutDocument.h"

#include <vector>

// The Play menu's and keys' changes of the players, each one undoable command.

// Both teams on their start boxes: `teamSize` a side in a row just inside each
// back line, spread evenly across the field's width, home at the left.
std::vector<Player> startingPlayers(const FieldDimensions& dimensions, int teamSize);
// The play replaced by `teamSize` a side at their starts.
void placePlayers(LayoutDocument& document, int teamSize);
void clearPlay(LayoutDocument& document);
// The selected player's run, or the player when it keeps no run; false when
// no player is selected.
bool deleteSelectedPlayer(LayoutDocument& document);
// Whether only one team has players (whose play the other side could mirror).
bool hasOneSidedPlay(const Layout& layout);
// The one side's play (the only side with players, else the only side with
// runs) joined by its mirror for the other side, whose players give way, as one
// command; false (nothing done) when no one side's play can be told.
bool mirrorPlay(LayoutDocument& document);
