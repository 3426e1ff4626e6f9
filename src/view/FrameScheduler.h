#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The one place that decides when frames are drawn. Views ask for a frame; the
// frames asked for in one pass of the event loop are drawn as one, after that
// pass's changes. Nothing is drawn that was not asked for, and never by a timer
// that repeats: an idle program draws nothing.
//
// Without a running event loop (a headless test, a benchmark's loop) what was
// asked for waits until `drawPending`.
class FrameScheduler : public QObject {
    Q_OBJECT
public:
    explicit FrameScheduler(std::function<void()> draw);

    // A frame on the next pass; asked for while a frame is being drawn, on the
    // pass after it.
    void requestFrame();
    bool hasPending() const { return pending; }
    // The frame asked for, drawn now (the end of a pass, a screenshot, a test).
    void drawPending();
    // A frame now whether asked for or not (the window was exposed): it stands
    // for the one asked for.
    void drawNow();

signals:
    // After each frame: what is laid over the view follows the camera.
    void frameDrawn();

private:
    std::function<void()> draw;
    QTimer nextPass;
    bool pending = false;
    bool drawing = false;
};
