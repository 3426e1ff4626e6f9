#pragma once

#include "tools/BunkerDrag.h"

#include <cstdint>
#include <optional>
#include <string>

// The menus' and keys' changes of the layout, each one undoable command.

void selectNone(LayoutDocument& document);
// Copies of the selection two yards across from it, selected.
void duplicateSelected(LayoutDocument& document);
// The selected bunkers and lanes, or the selected player's run (they are
// never selected together).
void deleteSelected(LayoutDocument& document);
// False when the far half has no room for the copies (too many bunkers).
bool mirrorField(LayoutDocument& document);
// False when nothing is selected.
bool mirrorSelection(LayoutDocument& document);
// Typed values: the selection's centre to a field point, and one bunker's
// heading, as one command. A place beyond any field is not taken.
void placeSelectionAt(LayoutDocument& document, const FieldPoint& centre,
                      std::optional<double> heading);
// The selected bunkers become `mesh` where they stand, as one command; nothing
// when the scene cannot draw that model.
void changeSelectedModel(LayoutDocument& document, const ModelChoice& models,
                         const std::string& mesh);
void clearLanes(LayoutDocument& document);
// The tapes and their reading cleared.
void clearTapes(Tapes& tapes, Readout& readout);
// New lanes take the stance; selected lanes change to it, as one command.
void chooseStance(LayoutDocument& document, LaneStudy& lanes, Stance stance);

// Left and Right: the selection turned by steps; the presses of one burst are
// one turn, one command.
class KeyTurn {
public:
    explicit KeyTurn(ToolContext& context) : context(context), bunkers(context) {}
    void turn(float dx, std::uint32_t nowMs);

private:
    ToolContext& context;
    BunkerDrag bunkers;
    std::optional<std::uint32_t> lastTurnMs;
};
