#pragma once

#include "model/FootprintChecks.h"

class FootprintSource;

// The footprints of the models the editor's kits hold: each read once a session.
FootprintSource& editorFootprints();

// Checks the layout anew and marks in the view the bunkers that stand partly off
// the field or on another bunker.
void refreshWarnings();
const LayoutWarnings& currentWarnings();
