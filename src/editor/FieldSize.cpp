/*
 * Swaps in an empty layout or resizes the current one; a new field drops lane and play gestures
 * and asks for a view fit before the document is replaced.
 */
#include "editor/FieldSize.h"

void newField(EditorParts& editor, const FieldDimensions& dimensions) {
    Layout layout;
    layout.dimensions = dimensions;
    editor.edits.lanes.forgetGestures();
    editor.edits.plays.forgetGestures();
    editor.scene.fitViewsToNextField();
    editor.document.replace(std::move(layout));
}

void resizeField(EditorParts& editor, const FieldDimensions& dimensions) {
    if (dimensions != editor.document.layout().dimensions) {
        editor.document.resize(dimensions);
        return;
    }
    editor.document.clearSelection();
    editor.scene.redrawField();
}
