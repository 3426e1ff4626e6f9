/*
 * Plays and scrubs a shared moment in time, with a button, a slider and a readout. PlayMoment
 * holds the position: the slider, step() and the timer all write to it, and its moved signal
 * brings the result back through showMoment(). Positions are kept on whole steps from 0 to
 * lastStep.
 */
#include "ui/TimelineBar.h"

#include "model/Play.h"
#include "tools/PlayMoment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

const int lastStep =
    static_cast<int>(std::lround(playLimits::timelineSeconds / TimelineBar::stepSeconds));

// Rounds to the nearest step, so small floating point errors in the seconds do not lose a step.
int stepOf(double seconds) {
    return static_cast<int>(std::lround(seconds / TimelineBar::stepSeconds));
}

} // namespace

TimelineBar::TimelineBar(PlayMoment& moment, QWidget* parent) : QWidget(parent), moment(moment) {
    setObjectName(QStringLiteral("timeline"));
    playButton = new QPushButton(QStringLiteral("Play"), this);
    playButton->setObjectName(QStringLiteral("timelinePlay"));
    slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("timelineSlider"));
    slider->setAccessibleName(QStringLiteral("Timeline"));
    slider->setRange(0, lastStep);
    slider->setSingleStep(1);
    // A page step moves by one second.
    slider->setPageStep(stepOf(1.0));
    time = new QLabel(this);
    time->setObjectName(QStringLiteral("timelineTime"));
    time->setAccessibleName(QStringLiteral("Moment"));
    // Room for the widest text is kept, so the slider does not change its length as the digits
    // change.
    time->setMinimumWidth(time->fontMetrics().horizontalAdvance(QStringLiteral("10.00 s ")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(playButton);
    row->addWidget(slider, 1);
    row->addWidget(time);

    ticks.setInterval(static_cast<int>(std::lround(stepSeconds * 1000)));
    connect(&ticks, &QTimer::timeout, this, &TimelineBar::advance);
    connect(playButton, &QPushButton::clicked, this, [this] { playing() ? pause() : play(); });
    // Reached by the user's moves alone, since showMoment() blocks the slider's signals.
    connect(slider, &QSlider::valueChanged, this, [this](int value) {
        this->moment.setSeconds(value * stepSeconds);
        // Scrubbed while playing: play on from there.
        playedFrom = this->moment.seconds();
        played.restart();
    });
    connect(&moment, &PlayMoment::moved, this, &TimelineBar::showMoment);
    showMoment();
}

void TimelineBar::play() {
    // Pressing Play at the end starts again from the beginning.
    if (stepOf(moment.seconds()) >= lastStep)
        moment.setSeconds(0);
    playedFrom = moment.seconds();
    played.start();
    ticks.start();
    playButton->setText(QStringLiteral("Pause"));
}

void TimelineBar::pause() {
    ticks.stop();
    playButton->setText(QStringLiteral("Play"));
}

void TimelineBar::step() {
    moveTo(stepOf(moment.seconds()) + 1);
}

void TimelineBar::advance() {
    // The position comes from the time elapsed, not from counting ticks, so late ticks are caught
    // up. It still moves by at least one step: from step 10, a clock at 14 gives 14 and a clock at
    // 10 gives 11.
    const int now = stepOf(playedFrom + static_cast<double>(played.elapsed()) / 1000);
    moveTo(std::max(stepOf(moment.seconds()) + 1, now));
}

void TimelineBar::moveTo(int next) {
    next = std::min(next, lastStep);
    moment.setSeconds(next * stepSeconds);
    // Reaching the end stops the timer and turns the button back to "Play".
    if (next >= lastStep)
        pause();
}

void TimelineBar::showMoment() {
    // Without this, setting the slider would write the rounded value back to the moment and
    // restart the play clock.
    const QSignalBlocker quiet(slider);
    slider->setValue(stepOf(moment.seconds()));
    const QString text = QStringLiteral("%1 s").arg(moment.seconds(), 0, 'f', 2);
    time->setText(text);
    time->setAccessibleDescription(text);
}
