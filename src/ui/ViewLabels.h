#pragma once

#include <QWidget>

#include <vector>

struct EditorParts;
class QLabel;

// Each tape's and each lane's reading written over the view beside its middle,
// the model's name beside each placeholder, and in the Top and Plan views each
// bunker's label or model code on it, where it covers no other label; they
// follow the camera frame by frame.
class ViewLabels {
public:
    ViewLabels(EditorParts& editor, QWidget* parent) : editor(editor), parent(parent) {}
    // `view` is the engine's window, a sibling of the labels.
    void update(const QWidget* view);

private:
    QLabel* label(std::size_t index);

    EditorParts& editor;
    QWidget* parent;
    std::vector<QLabel*> labels;
};
