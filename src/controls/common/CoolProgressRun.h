#pragma once

#include "controls/common/BarMode.h"
#include "controls/common/StepTimers.h"

#include <QObject>
#include <QString>

#include <optional>

// The run logic of the skinned progress bar: a percentage that advances one point per tick of
// one of four virtual timers (one per run mode, BarMode) and raises the step and end events
// that pace the command queues. It owns no real timer; CoolProgressClock drives it on QTimers,
// tests call tick() directly.
class CoolProgressRun : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimerCount = BarMode::Count;

    explicit CoolProgressRun(QObject *parent = nullptr);

    void RestoreSpeed(int index);
    void EndProgress(int prog = 0);
    // Only shows the percentage; the run's own state stays as it is.
    void SetProgress(int percent);
    void StartProgress(int sKey, int pTimeOut = 1000, int pCount = 100);
    void setProgressSpeed(int tCode, int speed);
    // Who holds a pause. A pause in force lasts until every owner that holds it has released
    // it, so one owner's resume never ends another's pause.
    enum class PauseOwner : unsigned
    {
        Host = 1,
        StripJob = 2,        // the status strip's write-type jobs
        CallsExport = 4,     // the automatic call-record export
        CallConfirmation = 8 // a call record awaiting its confirmation
    };
    void PauseProgress(bool p, PauseOwner owner = PauseOwner::Host);
    bool pausedBy(PauseOwner owner) const { return holders & unsigned(owner); }
    // A pump that repeats an unanswered request gives back the step that brought nothing, both
    // on the bar and in the step count, so the run does not end before the queue's last request.
    void giveBackStep();

    // The caption text and the visibility the hosts give the bar, held here so that code
    // without widgets can set and read them; the widget follows the change signals. The bar
    // lies hidden until a host shows it.
    QString text() const { return captionText; }
    void setText(const QString &text);
    bool isVisible() const { return visible; }
    void setVisible(bool visible);

    bool timerEnabled(int m) const { return steps.running(m); }
    int timerInterval(int m) const { return steps.interval(m); }
    // One tick of virtual timer m; ignored when that timer is not enabled, and while a handler of
    // any of the bar's events still runs.
    void tick(int m) { steps.tick(m); }
    // The virtual timers, for the clock that runs them on real timers.
    StepTimers &stepTimers() { return steps; }

    // Public by design: hosts read and write them by name.
    bool g_Pause_Happen = false; // the pause in force stopped a live run, resuming restarts it
    bool g_Pause = false;        // a pause is in force
    int g_PROG_MOD = 0;          // mode of the last run started, the timer a pause addresses
    int g_PROG_PERCENT = 0;      // the bar's percentage, 0 to 100
    int writeStop = 0;           // ticks per step of a mode 2 or 3 run

signals:
    void progressTime(int tCode, int pIndex);
    void progressTimeEnd(int tCode);
    void percentShown(int percent);
    void captionShown(const QString &text);
    void textChanged(const QString &text);
    void visibleChanged(bool visible);
    // Timer m was enabled or disabled, got a new interval, or must begin its countdown anew.
    void timerChanged(int m);

private:
    struct Start
    {
        int sKey;
        int pTimeOut;
        int pCount;
    };

    void step(int m);
    void startDisplayRun(int sKey, int pTimeOut);
    void startStepRun(int sKey, int pTimeOut, int pCount);
    bool pausedRunLive(int m) const;
    void pause();
    void resume();
    void tickDisplay(int m);
    void tickSteps(int m);
    bool raiseEnd(int m);

    QString captionText = QStringLiteral("CDR Progress");
    bool visible = false;
    StepTimers steps{TimerCount, StepTimers::Guard::AnyTimer, [this](int m) { step(m); }};
    int stepTotal = 0;
    int stepsRaised = 0;
    int tickCount = 0;
    int baseInterval = 0;
    // Counts starts and ends, so a tick can tell that its end handler replaced or ended the run.
    unsigned runSerial = 0;
    // The owners holding the pause in force; none while no pause is in force.
    unsigned holders = 0;
    // A start asked for while paused after the paused run was ended; it runs at the resume.
    std::optional<Start> pendingStart;
};
