#pragma once

#include <QWidget>

#include <vector>

class QLabel;

// Each tape's and each lane's reading written over the view beside its middle;
// they follow the camera frame by frame.
class ViewLabels {
public:
    explicit ViewLabels(QWidget* parent) : parent(parent) {}
    // `view` is the engine's window, a sibling of the labels.
    void update(const QWidget* view);

private:
    QLabel* label(std::size_t index);

    QWidget* parent;
    std::vector<QLabel*> labels;
};
