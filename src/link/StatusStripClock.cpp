#include "link/StatusStripClock.h"

StatusStripClock::StatusStripClock(QObject *parent) : QObject(parent)
{
    for (int index = 0; index < TickingTimers; ++index)
        connect(&timers[index], &QTimer::timeout, this, [this, index] { strip.tick(index); });
    animation.setInterval(StatusStripRun::AnimationInterval);
    connect(&animation, &QTimer::timeout, &strip, &StatusStripRun::animate);
    connect(&strip, &StatusStripRun::timerChanged, this, &StatusStripClock::follow);
    connect(&strip, &StatusStripRun::animationChanged, this, &StatusStripClock::followAnimation);
}

void StatusStripClock::follow(int index)
{
    if (index < 0 || index >= TickingTimers)
        return;
    // start() on a running timer begins its countdown anew, as a hurry or a release asks.
    if (strip.timerTicks(index))
        timers[index].start(strip.timerInterval(index));
    else
        timers[index].stop();
}

void StatusStripClock::followAnimation()
{
    if (strip.animationRunning())
        animation.start();
    else
        animation.stop();
}
