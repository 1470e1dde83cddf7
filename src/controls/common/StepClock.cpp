#include "controls/common/StepClock.h"

#include "controls/common/StepTimers.h"

StepClock::StepClock(StepTimers &steps, QObject *parent) : QObject(parent), steps(steps)
{
    for (int index = 0; index < steps.count(); ++index) {
        timers.push_back(std::make_unique<QTimer>());
        connect(timers.back().get(), &QTimer::timeout, this,
                [this, index] { this->steps.tick(index); });
    }
    connect(&steps, &StepTimers::timerChanged, this, &StepClock::follow);
}

void StepClock::follow(int index)
{
    if (!steps.isTimer(index))
        return;
    // start() on a running timer begins its countdown anew, as a hurry, a restore or a release
    // asks. An interval of 0 would fire at every pass of the event loop; such a timer never
    // ticks.
    const int interval = steps.interval(index);
    if (steps.ticks(index) && interval > 0)
        timers[index]->start(interval);
    else
        timers[index]->stop();
}
