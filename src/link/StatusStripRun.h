#pragma once

#include "controls/common/StepTimers.h"
#include "link/StripJob.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class CoolProgressRun;
struct LinkFlags;

// The job clock and display model of the status strip at the bottom of the main window. Its
// eight step timers are virtual: tick(index) is one timeout of timer index, and
// StatusStripClock turns them into QTimers (only the four of StripJob ever tick: connect,
// log-on, receive, and the write timer of every write-type job). The panels, lamps and bar are
// plain state that the ucProgress widget paints and follows through the change signals.
class StatusStripRun : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimerCount = 8;
    static constexpr int AnimationInterval = 500;
    static constexpr int AnimationFrames = 4;
    // The step of a write-type job whose starter gives none: the time a command has to be
    // acknowledged.
    static constexpr int WriteStepTime = 3000;

    enum class Lamp
    {
        Green,
        Red,
        Amber
    };

    explicit StatusStripRun(QObject *parent = nullptr);

    // The operations callers use.
    void setWritePosition(int pos);
    void StartProgress(const QString &sKey, int pCount = 100, int writeMode = StripJob::UnnamedCode,
                       int pTimeToWrite = WriteStepTime);
    void setProgressSpeed(int tCode, int speed);
    void setPanelText(const QString &sText, const QString &sPanel = StripPanel::Connect);
    // The step intervals of the connect job (half of it for the log-on job) and of the
    // receive job; the strip has no other time-outs.
    void setTimeOut(int tCon = 100, int tRec = 100);
    void EndProgress(int prog);
    void RestoreSpeed(int index);
    void pauseClicked();
    void stopClicked();

    // A write-type job ("write", "file", "backup") has started and has not ended.
    bool writeJobActive() const { return writeJob; }
    // While a pump's question is open the write-type job's timer does not tick; it takes up its
    // steps again, with a full interval, once released. Independent of the pause button.
    void holdJob(bool held);
    // The write-result hurry: the timer of the running job, which is the write timer for every
    // write-type job whatever its job code. A timer that is not running is left alone.
    void hurryJob(int speed);

    // What the strip needs of its surroundings; each may stay unset (null, empty).
    void setPausedBars(CoolProgressRun *cdrBar, CoolProgressRun *monitorBar);
    void setLinkFlags(LinkFlags *flags) { linkFlags = flags; }
    void setLinkUp(std::function<bool()> isConnected) { linkUp = std::move(isConnected); }

    // The virtual timers.
    bool timerRunning(int index) const { return steps.running(index); }
    int timerInterval(int index) const { return steps.interval(index); }
    // "P" paused by the pause button, "S" ended, "" otherwise.
    QString timerTag(int index) const;
    // Whether timer index produces timeouts now: running, a ticking timer, a non-zero
    // interval, and not held.
    bool timerTicks(int index) const { return steps.ticks(index); }
    bool jobHeld() const { return held; }
    // One timeout of timer index; ignored unless the timer ticks, and while a handler of this
    // timer's own step is still running (a box it opened lets the timer fire again).
    void tick(int index) { steps.tick(index); }
    // The virtual timers, for the clock that runs them on real timers.
    StepTimers &stepTimers() { return steps; }

    bool animationRunning() const { return animating; }
    // One 500 ms frame of the job animation in the "ready" panel.
    void animate();

    // The display model.
    QString panelText(const QString &panel) const;
    QString panelToolTip(const QString &panel) const;
    // "empty", "connected", "disconnected" or "animate0" to "animate3"; "" for none.
    QString panelPicture(const QString &panel) const;
    Lamp okLamp() const { return lampOK; }
    Lamp workingLamp() const { return lampWorking; }
    int value() const { return barValue; }
    int maximum() const { return barMax; }

    // Public by design: the answer parser and the main window read them by name.
    int g_FILE_LOAD = StripJob::SettingsWriteMode; // job mode of the last write-type job
    int g_PROG_MOD = StripJob::ConnectCode;        // job code; a write-type job takes its caller's

signals:
    void progressTime(int tCode, int pIndex);
    void progressTimeEnd(int tCode);
    // A write-type job used up its steps without being ended: the write pump reports what it
    // has not sent.
    void writeJobRanOut();
    // A write-type job has ended, whatever ended it: its last step, the stop button, a new job
    // (the disconnect's among them) or running out of steps.
    void writeJobEnded();

    void panelChanged(const QString &panel);
    void lampsChanged();
    void barChanged();
    // Timer index started, stopped, was held or released, or got a new interval and must
    // begin its countdown anew.
    void timerChanged(int index);
    void animationChanged();

private:
    struct Panel
    {
        QString text;
        QString toolTip;
        QString picture;
    };

    int jobTimer() const;
    bool mayTick(int index) const;
    void step(int index);
    void setAnimating(bool on);
    void startAnimation();
    void setValue(int v);
    void setMaximum(int m);
    void setLamps(Lamp ok, Lamp working);
    void setPicture(const QString &panel, const QString &picture);
    void showPercent();
    void pauseBars(bool pause);
    void endWriteJob();

    void startConnecting();
    void startConnected();
    void startReceive();
    void startDisconnect();
    void startWriteJob(const QString &sKey, int pCount, int writeMode, int pTimeToWrite);
    void startLogon();

    void tickTimedJob(int index);
    void tickWriteJob();

    StepTimers steps{TimerCount, StepTimers::Guard::OwnTimer, [this](int index) { step(index); },
                     [this](int index) { return mayTick(index); }};
    std::array<QString, TimerCount> tags;
    QHash<QString, Panel> panels;
    Lamp lampOK = Lamp::Amber;
    Lamp lampWorking = Lamp::Red;
    int barValue = 0;
    int barMax = 100;
    int connectInterval = 100;
    int receiveInterval = 100;
    int writeInterval = 0;
    int frame = 0;
    bool animating = false;
    bool writeJob = false;
    // The job started last that has a timer was write-type, so it runs on the write timer.
    bool writeTyped = false;
    bool held = false;

    CoolProgressRun *cdrBar = nullptr;
    CoolProgressRun *monitorBar = nullptr;
    LinkFlags *linkFlags = nullptr;
    std::function<bool()> linkUp;
};
