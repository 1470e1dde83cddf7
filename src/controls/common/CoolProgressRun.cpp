/*
 * Turns the ticks of virtual timers into a percentage, step events and an end event.
 * StartProgress() stops all timers and sets up one run: a display run, which reports every point,
 * or a step run, which reports once per writeStop ticks. step() sends each tick to the handler for
 * its kind of run. A pause stops the timer of g_PROG_MOD but keeps the counters, so resuming
 * continues where the run stood.
 */
#include "controls/common/CoolProgressRun.h"

#include "model/NumberText.h"

#include <utility>

namespace {

// Nearest whole number, halves to the even neighbour (100 / 8 gives 12, 100 / 40 gives 2).
int roundedQuotient(int numerator, int denominator)
{
    return static_cast<int>(
        NumberText::roundHalfEven(static_cast<double>(numerator) / denominator));
}

constexpr int FallbackStepInterval = 500;

} // namespace

CoolProgressRun::CoolProgressRun(QObject *parent) : QObject(parent)
{
    connect(&steps, &StepTimers::timerChanged, this, &CoolProgressRun::timerChanged);
}

void CoolProgressRun::RestoreSpeed(int index)
{
    // Undoes setProgressSpeed() with the interval worked out for the last step run.
    steps.setInterval(index, baseInterval);
}

void CoolProgressRun::EndProgress(int prog)
{
    if (steps.isTimer(prog)) {
        // Tested before the timer stops, while running() still tells whether there was a run to
        // end; a paused run counts as live although its timer is off.
        if (steps.running(prog) || pausedRunLive(prog))
            ++runSerial;
        // An ended run stays ended: the resume must not bring it back.
        if (g_Pause && prog == g_PROG_MOD)
            g_Pause_Happen = false;
        if (pendingStart && pendingStart->sKey == prog)
            pendingStart.reset();
        steps.setRunning(prog, false);
    }
    SetProgress(0);
}

void CoolProgressRun::SetProgress(int percent)
{
    emit percentShown(percent);
}

void CoolProgressRun::StartProgress(int sKey, int pTimeOut, int pCount)
{
    if (g_Pause) {
        // With the paused run ended nothing is left to resume, so the host's new run waits for
        // the resume instead of being lost.
        if (!g_Pause_Happen)
            pendingStart = Start{sKey, pTimeOut, pCount};
        return;
    }
    steps.stopAll();
    ++runSerial;
    // Keeps the division 100 / pCount in startStepRun() off zero.
    if (pCount == 0)
        pCount = 1;
    if (!steps.isTimer(sKey))
        return;
    if (BarMode::isDisplay(sKey))
        startDisplayRun(sKey, pTimeOut);
    else
        startStepRun(sKey, pTimeOut, pCount);
}

void CoolProgressRun::setProgressSpeed(int tCode, int speed)
{
    steps.restart(tCode, speed);
}

void CoolProgressRun::PauseProgress(bool p, PauseOwner owner)
{
    const unsigned bit = unsigned(owner);
    if (p) {
        if (!g_Pause)
            pause();
        // With no live run pause() leaves g_Pause false, so the owner is not recorded and its
        // later release does nothing.
        if (g_Pause)
            holders |= bit;
        return;
    }
    if (!(holders & bit))
        return;
    holders &= ~bit;
    if (!holders)
        resume();
}

void CoolProgressRun::pause()
{
    if (timerEnabled(g_PROG_MOD)) {
        g_Pause_Happen = true;
        g_Pause = true;
        steps.setRunning(g_PROG_MOD, false);
    } else {
        g_Pause_Happen = false;
    }
}

void CoolProgressRun::resume()
{
    if (g_Pause_Happen) {
        g_Pause = false;
        steps.setRunning(g_PROG_MOD, true);
        g_Pause_Happen = false;
    } else if (g_Pause) {
        // Cleared first, or StartProgress() would take the start as asked for during a pause and
        // queue it again.
        g_Pause = false;
        if (const std::optional<Start> start = std::exchange(pendingStart, std::nullopt))
            StartProgress(start->sKey, start->pTimeOut, start->pCount);
    }
}

void CoolProgressRun::giveBackStep()
{
    // Each counting tick adds one point, so a step is worth writeStop points: with 12, a bar at 36
    // goes back to 24.
    g_PROG_PERCENT = qMax(0, g_PROG_PERCENT - writeStop);
    SetProgress(g_PROG_PERCENT);
    stepsRaised = qMax(0, stepsRaised - 1);
}

void CoolProgressRun::setText(const QString &text)
{
    if (captionText == text)
        return;
    captionText = text;
    emit textChanged(captionText);
}

void CoolProgressRun::setVisible(bool shown)
{
    if (visible == shown)
        return;
    visible = shown;
    emit visibleChanged(visible);
}

void CoolProgressRun::step(int m)
{
    if (BarMode::isDisplay(m))
        tickDisplay(m);
    else
        tickSteps(m);
}

void CoolProgressRun::startDisplayRun(int sKey, int pTimeOut)
{
    g_PROG_MOD = sKey;
    g_PROG_PERCENT = 0;
    SetProgress(0);
    steps.setInterval(sKey, pTimeOut);
    emit captionShown(QStringLiteral("Please Wait..."));
    steps.setRunning(sKey, true);
}

void CoolProgressRun::startStepRun(int sKey, int pTimeOut, int pCount)
{
    stepTotal = pCount;
    stepsRaised = 0;
    g_PROG_MOD = sKey;
    g_PROG_PERCENT = 0;
    SetProgress(0);
    // More than 200 steps would round to 0 ticks per step, and the run would never step.
    writeStop = qMax(1, roundedQuotient(100, pCount));
    tickCount = 0;
    // The time-out is spread over the ticks of one step: 1000 with 8 steps gives 12 ticks at 83.
    baseInterval = roundedQuotient(pTimeOut, writeStop);
    if (sKey == BarMode::Read && baseInterval <= 0)
        baseInterval = FallbackStepInterval;
    steps.setInterval(sKey, baseInterval);
    steps.setRunning(sKey, true);
}

bool CoolProgressRun::pausedRunLive(int m) const
{
    return g_Pause && g_Pause_Happen && m == g_PROG_MOD;
}

void CoolProgressRun::tickDisplay(int m)
{
    // The first 99 ticks count to 99; the hundredth shows 100 and ends the run. The timer stops
    // before the event, so a run started by the handler is not stopped.
    if (g_PROG_PERCENT >= 99) {
        g_PROG_PERCENT = 100;
        SetProgress(100);
        steps.setRunning(m, false);
        emit progressTimeEnd(m);
        return;
    }
    ++g_PROG_PERCENT;
    SetProgress(g_PROG_PERCENT);
    emit progressTime(m, m);
}

void CoolProgressRun::tickSteps(int m)
{
    ++tickCount;
    const bool full = m == BarMode::Refresh ? g_PROG_PERCENT >= 99 : g_PROG_PERCENT > 99;
    if (full) {
        g_PROG_PERCENT = 100;
        SetProgress(100);
        // A read run must also have raised its steps, since rounding can fill the bar early: 150
        // steps get one tick each, the bar is full after 100, and the end event waits for the
        // other 50.
        if ((m == BarMode::Refresh || stepsRaised >= stepTotal) && !raiseEnd(m))
            return;
    } else {
        ++g_PROG_PERCENT;
        SetProgress(g_PROG_PERCENT);
    }
    if (tickCount < writeStop)
        return;
    tickCount = 0;
    if (m == BarMode::Read)
        ++stepsRaised;
    // Comes last, as a handler may start another run and reset these counters.
    emit progressTime(m, g_PROG_PERCENT);
}

// False when the end handler ended or replaced the run, whose step must then not follow.
bool CoolProgressRun::raiseEnd(int m)
{
    const unsigned run = runSerial;
    emit progressTimeEnd(m);
    return run == runSerial;
}
