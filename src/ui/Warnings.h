#pragma once

#include "model/FootprintChecks.h"

class EditorApp;
class EngineSolids;
class FootprintSource;

// The footprints and the triangles of the models the editor's kits hold: each
// read once a session.
FootprintSource& editorFootprints();
EngineSolids& editorSolids();

// Checks the layout anew and marks in the view the bunkers that stand partly off
// the field or on another bunker; what it found.
LayoutWarnings checkLayout(EditorApp& editor);
