#pragma once

#include "document/LayoutDocument.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <optional>
#include <string>

class SceneView;

// A picture as the views draw it: scaled down to the drawing's largest side
// (its pins stay in its own pixels).
struct ShownPicture {
    QImage pixels;
    double width = 0, height = 0; // its own size, as the pins count it
    int pages = 1;
};

// Keeps the scene's underlay in step with the document's: the picture read once
// for each file and page, drawn where the layout places it. A picture that
// cannot be read is told once, and the layout keeps its underlay as it was.
class UnderlayPictures : public QObject {
    Q_OBJECT
public:
    UnderlayPictures(LayoutDocument& document, SceneView& scene);

    // The picture of a file's page, read now or as read before; nothing, with
    // the reason in `error`, when it cannot be read.
    std::optional<ShownPicture> read(const std::string& path, int page, std::string& error);

    // Told each problem of a picture the layout names (the ui shows it).
    std::function<void(const std::string&)> onProblem;

private:
    void showCurrent();

    LayoutDocument& document;
    SceneView& scene;
    std::string readPath;
    int readPage = -1;
    std::optional<ShownPicture> picture;
    // The picture whose problem was told last: not told again for every change.
    std::string toldPath;
};
