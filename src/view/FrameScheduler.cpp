#include "view/FrameScheduler.h"

#include <QCoreApplication>

FrameScheduler::FrameScheduler(std::function<void()> draw) : draw(std::move(draw)) {
    // A zero-time single shot runs once the events pending now are handled.
    nextPass.setSingleShot(true);
    nextPass.setInterval(0);
    connect(&nextPass, &QTimer::timeout, this, &FrameScheduler::drawPending);
}

void FrameScheduler::requestFrame() {
    pending = true;
    // Timers need an application; without one the frame waits for drawPending.
    if (!nextPass.isActive() && QCoreApplication::instance())
        nextPass.start();
}

void FrameScheduler::drawPending() {
    if (!pending || drawing)
        return;
    pending = false;
    nextPass.stop();
    drawing = true;
    draw();
    emit frameDrawn();
    drawing = false;
}

void FrameScheduler::drawNow() {
    if (drawing) {
        requestFrame();
        return;
    }
    pending = true;
    drawPending();
}
