#pragma once

#include "model/FieldDimensions.h"
#include "model/GridLines.h"

#include <vector>

struct EditorParts;
class QLabel;
class QWidget;

// The grid's distances and cell names written beside the field's edges over the
// view; they follow the camera frame by frame and go with the yard lines.
class GridLabels {
public:
    GridLabels(EditorParts& editor, QWidget* parent) : editor(editor), parent(parent) {}
    // `view` is the engine's window, a sibling of the labels.
    void update(const QWidget* view);

private:
    QLabel* label(std::size_t index);
    const std::vector<GridLabel>& labelsOfScene();

    EditorParts& editor;
    QWidget* parent;
    std::vector<QLabel*> shown;
    FieldDimensions labelledField;
    std::vector<GridLabel> texts;
    bool labelled = false;
};
