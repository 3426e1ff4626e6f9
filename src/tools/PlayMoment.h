#pragma once

#include <QObject>

// The moment of the breakout the view shows, in seconds after the horn (0 to
// the timeline's end): the timeline sets it, the players' and the sight lines'
// overlays read it and follow `moved`.
class PlayMoment : public QObject {
    Q_OBJECT
public:
    double seconds() const { return seconds_; }
    // Kept within the timeline; nothing is told when it stays where it was.
    void setSeconds(double seconds);

signals:
    void moved();

private:
    double seconds_ = 0;
};
