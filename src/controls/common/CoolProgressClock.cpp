#include "controls/common/CoolProgressClock.h"

CoolProgressClock::CoolProgressClock(QObject *parent) : QObject(parent)
{
    for (int m = 0; m < CoolProgressRun::TimerCount; ++m)
        connect(&timers[m], &QTimer::timeout, this, [this, m] { progress.tick(m); });
    connect(&progress, &CoolProgressRun::timerChanged, this, &CoolProgressClock::follow);
}

void CoolProgressClock::follow(int m)
{
    // start() on a running timer begins its countdown anew, as the run asks. An interval of 0
    // would fire at every pass of the event loop; such a timer never ticks.
    const int interval = progress.timerInterval(m);
    if (progress.timerEnabled(m) && interval > 0)
        timers[m].start(interval);
    else
        timers[m].stop();
}
