#include "view/EditorApp.h"

void EditorApp::newField(const FieldDimensions& dimensions) {
    Layout layout;
    layout.dimensions = dimensions;
    lanes.forgetGestures();
    fitViewsToNextField();
    document.replace(std::move(layout));
}

void EditorApp::resizeField(const FieldDimensions& dimensions) {
    if (dimensions != document.layout().dimensions) {
        document.resize(dimensions);
        return;
    }
    // The same size changes nothing, yet the field is drawn anew as always.
    redrawField();
}
