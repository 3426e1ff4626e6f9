#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class PlayMoment;
class QLabel;
class QPushButton;
class QSlider;

// The breakout's timeline: a scrubber from the horn to the timeline's end with
// the moment written beside it, and Play / Pause. Its timer runs only while
// playing, each tick one step of the moment (and so one frame); paused, nothing
// runs.
class TimelineBar : public QWidget {
public:
    // A step of the scrubber and of playing, in seconds: 25 a second.
    static constexpr double stepSeconds = 0.04;

    TimelineBar(PlayMoment& moment, QWidget* parent);

    bool playing() const { return ticks.isActive(); }
    void play();
    void pause();
    // One step on; at the end the timeline pauses.
    void step();

private:
    void showMoment();
    // A tick while playing: on to where real time has come since Play, at
    // least a step, so a slow frame makes the next step longer, not the play slower.
    void advance();
    void moveTo(int step);

    PlayMoment& moment;
    QPushButton* playButton = nullptr;
    QSlider* slider = nullptr;
    QLabel* time = nullptr;
    QTimer ticks;
    QElapsedTimer played;
    double playedFrom = 0;
};
