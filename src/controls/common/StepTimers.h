#pragma once

#include <QObject>

#include <functional>
#include <vector>

// The clock of a run: a row of virtual step timers, each running or stopped with an interval.
// tick(index) is one timeout of timer index and goes to the run's handler; StepClock puts the
// timers on QTimers, tests call tick() directly. Every change is reported by timerChanged.
class StepTimers : public QObject
{
    Q_OBJECT

public:
    // A box opened by a handler lets the real timers fire inside it; such a tick would step the
    // run behind the handler's back, so it is dropped while a handler runs: the handler of the
    // same timer (OwnTimer) or of any timer of the row (AnyTimer).
    enum class Guard
    {
        OwnTimer,
        AnyTimer
    };
    using Handler = std::function<void(int index)>;
    // What, besides running, a timer needs to tick; every timer may when none is given.
    using Gate = std::function<bool(int index)>;

    StepTimers(int count, Guard guard, Handler handler, Gate gate = {});

    bool isTimer(int index) const { return index >= 0 && index < int(timers.size()); }
    int count() const { return int(timers.size()); }
    // An index outside the row reads as a stopped timer of interval 0, and changes nothing.
    bool running(int index) const;
    int interval(int index) const;
    bool ticks(int index) const;

    // Each reports a change only.
    void setRunning(int index, bool running);
    void setInterval(int index, int interval);
    void stopAll();
    // A running timer takes the interval and begins its countdown anew, even at the interval it
    // had; a stopped one is left alone.
    void restart(int index, int interval);
    // The run's gate of timer index opened or closed.
    void gateChanged(int index);

    // Ignored unless the timer ticks and no handler it waits for runs.
    void tick(int index);

signals:
    void timerChanged(int index);

private:
    struct Timer
    {
        bool running = false;
        int interval = 0;
        bool inHandler = false;
    };

    bool waitsForHandler(int index) const;

    std::vector<Timer> timers;
    Guard guard;
    Handler handler;
    Gate gate;
    bool inAnyHandler = false;
};
