/*
 * Keeps the state of the timers and decides which timeouts reach the handler. Setters store the
 * new value before emitting timerChanged, so a listener reads the current state through interval()
 * and ticks().
 */
#include "controls/common/StepTimers.h"

#include <QScopedValueRollback>

#include <utility>

StepTimers::StepTimers(int count, Guard guard, Handler handler, Gate gate)
    : timers(std::size_t(count)), guard(guard), handler(std::move(handler)), gate(std::move(gate))
{}

bool StepTimers::running(int index) const
{
    return isTimer(index) && timers[index].running;
}

int StepTimers::interval(int index) const
{
    return isTimer(index) ? timers[index].interval : 0;
}

bool StepTimers::ticks(int index) const
{
    return running(index) && (!gate || gate(index));
}

void StepTimers::setRunning(int index, bool running)
{
    if (!isTimer(index) || timers[index].running == running)
        return;
    timers[index].running = running;
    emit timerChanged(index);
}

void StepTimers::setInterval(int index, int interval)
{
    if (!isTimer(index) || timers[index].interval == interval)
        return;
    timers[index].interval = interval;
    emit timerChanged(index);
}

void StepTimers::stopAll()
{
    for (int index = 0; index < count(); ++index)
        setRunning(index, false);
}

void StepTimers::restart(int index, int interval)
{
    // No comparison with the old interval, unlike setInterval(): the signal itself is what starts
    // the countdown again.
    if (!running(index))
        return;
    timers[index].interval = interval;
    emit timerChanged(index);
}

void StepTimers::gateChanged(int index)
{
    if (isTimer(index))
        emit timerChanged(index);
}

void StepTimers::tick(int index)
{
    if (!ticks(index) || waitsForHandler(index))
        return;
    // Both flags are set whatever the guard, and go back to their former values when the handler
    // returns or throws. The reference into the row stays valid because its size is fixed at
    // construction.
    const QScopedValueRollback own(timers[index].inHandler, true);
    const QScopedValueRollback any(inAnyHandler, true);
    handler(index);
}

bool StepTimers::waitsForHandler(int index) const
{
    return guard == Guard::AnyTimer ? inAnyHandler : timers[index].inHandler;
}
