#pragma once

#include "model/FieldDimensions.h"
#include "model/GridLines.h"

#include <vector>

class EditorApp;
class QLabel;
class QWidget;

// The grid's distances and cell names written beside the field's edges over the
// view; they follow the camera frame by frame and go with the yard lines.
class GridLabels {
public:
    GridLabels(EditorApp& editor, QWidget* parent) : editor(editor), parent(parent) {}
    // `view` is the engine's window, a sibling of the labels.
    void update(const QWidget* view);

private:
    QLabel* label(std::size_t index);
    const std::vector<GridLabel>& labelsOfScene();

    EditorApp& editor;
    QWidget* parent;
    std::vector<QLabel*> shown;
    FieldDimensions labelledField;
    std::vector<GridLabel> texts;
    bool labelled = false;
};
