#pragma once

#include "editor/EditorParts.h"

// New: an empty field of these dimensions, every view fitted to it.
void newField(EditorParts& editor, const FieldDimensions& dimensions);
// Resize: the field takes the dimensions as one command; the same size changes
// nothing, yet the field is drawn anew as always, with nothing selected.
void resizeField(EditorParts& editor, const FieldDimensions& dimensions);
