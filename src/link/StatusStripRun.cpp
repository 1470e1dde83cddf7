#include "link/StatusStripRun.h"

#include "controls/common/CoolProgressRun.h"
#include "model/LinkFlags.h"
#include "model/NumberText.h"

#include <QScopedValueRollback>

namespace {

const QString ConnectPanel = QStringLiteral("connect");
const QString TimePanel = QStringLiteral("time");
const QString ReadyPanel = QStringLiteral("ready");
const QString ProgresPanel = QStringLiteral("progres");

const QString PausedTag = QStringLiteral("P");
const QString EndedTag = QStringLiteral("S");

const QString ConnectedPicture = QStringLiteral("connected");
const QString DisconnectedPicture = QStringLiteral("disconnected");

QString animationPicture(int frame)
{
    return QStringLiteral("animate%1").arg(frame);
}

} // namespace

StatusStripRun::StatusStripRun(QObject *parent) : QObject(parent)
{
    panels.insert(ConnectPanel, {QStringLiteral("Disconnected"), QStringLiteral("Disconnected"),
                                 DisconnectedPicture});
    panels.insert(TimePanel, {QStringLiteral("Time"), {}, {}});
    panels.insert(ReadyPanel, {QStringLiteral("Ready"), {}, {}});
    panels.insert(ProgresPanel, {});
}

void StatusStripRun::setWritePosition(int pos)
{
    // The bar refuses a value outside its range, and the position stays where it was.
    const int moved = barValue + pos;
    if (moved < 0 || moved > barMax)
        return;
    setValue(moved);
}

void StatusStripRun::StartProgress(const QString &sKey, int pCount, int writeMode, int pTimeToWrite)
{
    stopAllTimers();
    if (writeJob)
        endWriteJob();
    setMaximum(100);
    if (sKey == QLatin1String("connecting"))
        startConnecting();
    else if (sKey == QLatin1String("connected"))
        startConnected();
    else if (sKey == QLatin1String("receive"))
        startReceive();
    else if (sKey == QLatin1String("disconnect"))
        startDisconnect();
    else if (sKey == QLatin1String("write") || sKey == QLatin1String("file") ||
             sKey == QLatin1String("backup"))
        startWriteJob(sKey, pCount, writeMode, pTimeToWrite);
    else if (sKey == QLatin1String("logon"))
        startLogon();
    if (isTimer(jobTimer()))
        timers[jobTimer()].tag.clear();
}

void StatusStripRun::setProgressSpeed(int tCode, int speed)
{
    // Only a running timer is hurried: a paused job stays paused, an ended one ended.
    if (!timerRunning(tCode))
        return;
    timers[tCode].interval = speed;
    emit timerChanged(tCode);
}

void StatusStripRun::setPanelText(const QString &sText, const QString &sPanel)
{
    auto panel = panels.find(sPanel);
    if (panel == panels.end())
        return;
    // The connect panel is narrow; its tool tip carries the whole text.
    const QString toolTip = sPanel == ConnectPanel ? sText : panel->toolTip;
    if (panel->text == sText && panel->toolTip == toolTip)
        return;
    panel->text = sText;
    panel->toolTip = toolTip;
    emit panelChanged(sPanel);
}

void StatusStripRun::setTimeOut(int tCon, int tRec)
{
    connectInterval = tCon;
    receiveInterval = tRec;
}

void StatusStripRun::EndProgress(int prog)
{
    if (isTimer(prog)) {
        setRunning(prog, false);
        timers[prog].tag = EndedTag;
    }
    setRunning(4, false);
    setAnimating(false);
    setValue(0);
    setPanelText({}, ReadyPanel);
    setPicture(ReadyPanel, {});
    if (prog == 3 && writeJob)
        endWriteJob();
}

void StatusStripRun::RestoreSpeed(int index)
{
    setInterval(index, writeInterval);
}

void StatusStripRun::pauseClicked()
{
    const int t = jobTimer();
    if (!isTimer(t))
        return;
    StepTimer &timer = timers[t];
    // Only a running job pauses, so a second click cannot revive a job that has ended.
    if (timer.tag.isEmpty() && timer.running) {
        setRunning(t, false);
        timer.tag = PausedTag;
    } else if (timer.tag == PausedTag) {
        timer.tag.clear();
        setRunning(t, true);
    }
}

void StatusStripRun::stopClicked()
{
    EndProgress(jobTimer());
    const bool up = linkUp && linkUp();
    StartProgress(up ? QStringLiteral("connected") : QStringLiteral("disconnect"));
}

void StatusStripRun::holdJob(bool hold)
{
    if (held == hold)
        return;
    held = hold;
    emit timerChanged(3);
}

void StatusStripRun::hurryJob(int speed)
{
    setProgressSpeed(jobTimer(), speed);
}

void StatusStripRun::setPausedBars(CoolProgressRun *cdr, CoolProgressRun *monitor)
{
    cdrBar = cdr;
    monitorBar = monitor;
}

bool StatusStripRun::timerRunning(int index) const
{
    return isTimer(index) && timers[index].running;
}

int StatusStripRun::timerInterval(int index) const
{
    return isTimer(index) ? timers[index].interval : 0;
}

QString StatusStripRun::timerTag(int index) const
{
    return isTimer(index) ? timers[index].tag : QString();
}

bool StatusStripRun::timerTicks(int index) const
{
    // Timers 4 to 7 exist for the job codes only; no job runs on them.
    return index >= 0 && index <= 3 && timers[index].running && timers[index].interval > 0 &&
           !(index == 3 && held);
}

void StatusStripRun::tick(int index)
{
    if (!timerTicks(index) || inHandler[index])
        return;
    const QScopedValueRollback guard(inHandler[index], true);
    if (index == 3)
        tickWriteJob();
    else
        tickTimedJob(index);
}

void StatusStripRun::animate()
{
    if (!animating)
        return;
    if (frame == AnimationFrames)
        frame = 0;
    setPicture(ReadyPanel, animationPicture(frame));
    ++frame;
}

QString StatusStripRun::panelText(const QString &panel) const
{
    return panels.value(panel).text;
}

QString StatusStripRun::panelToolTip(const QString &panel) const
{
    return panels.value(panel).toolTip;
}

QString StatusStripRun::panelPicture(const QString &panel) const
{
    return panels.value(panel).picture;
}

int StatusStripRun::jobTimer() const
{
    // A write-type job runs on timer 3 whatever job code it reports (the dial reports 7).
    return writeTyped ? 3 : g_PROG_MOD;
}

void StatusStripRun::setRunning(int index, bool running)
{
    if (!isTimer(index) || timers[index].running == running)
        return;
    timers[index].running = running;
    emit timerChanged(index);
}

void StatusStripRun::setInterval(int index, int interval)
{
    if (!isTimer(index) || timers[index].interval == interval)
        return;
    timers[index].interval = interval;
    emit timerChanged(index);
}

void StatusStripRun::stopAllTimers()
{
    for (int index = 0; index < TimerCount; ++index)
        setRunning(index, false);
}

void StatusStripRun::setAnimating(bool on)
{
    if (animating == on)
        return;
    animating = on;
    emit animationChanged();
}

void StatusStripRun::startAnimation()
{
    frame = 0;
    setPicture(ReadyPanel, animationPicture(0));
    setAnimating(true);
}

void StatusStripRun::setValue(int v)
{
    if (barValue == v)
        return;
    barValue = v;
    emit barChanged();
}

void StatusStripRun::setMaximum(int m)
{
    if (barMax == m)
        return;
    barMax = m;
    // Like the bar itself, a value outside the new range starts again from the minimum.
    if (barValue > barMax)
        barValue = 0;
    emit barChanged();
}

void StatusStripRun::setLamps(Lamp ok, Lamp working)
{
    if (lampOK == ok && lampWorking == working)
        return;
    lampOK = ok;
    lampWorking = working;
    emit lampsChanged();
}

void StatusStripRun::setPicture(const QString &panel, const QString &picture)
{
    auto found = panels.find(panel);
    if (found == panels.end() || found->picture == picture)
        return;
    found->picture = picture;
    emit panelChanged(panel);
}

void StatusStripRun::showPercent()
{
    const double percent = barValue * 100.0 / barMax;
    setPanelText(QString::number(NumberText::roundHalfEven(percent)) + QLatin1Char('%'),
                 ReadyPanel);
}

void StatusStripRun::pauseBars(bool pause)
{
    if (cdrBar)
        cdrBar->PauseProgress(pause);
    if (monitorBar)
        monitorBar->PauseProgress(pause);
}

void StatusStripRun::endWriteJob()
{
    // Whatever ends a write-type job, the bars its start paused run again.
    writeJob = false;
    pauseBars(false);
}

void StatusStripRun::startConnecting()
{
    g_PROG_MOD = 0;
    writeTyped = false;
    setValue(0);
    setInterval(0, connectInterval);
    setLamps(Lamp::Amber, Lamp::Red);
    setPanelText(QStringLiteral("Connecting..."));
    startAnimation();
    setRunning(0, true);
}

void StatusStripRun::startConnected()
{
    setPanelText(QStringLiteral("Connected        "));
    setPicture(ConnectPanel, ConnectedPicture);
    setValue(0);
    setAnimating(false);
    setLamps(Lamp::Green, Lamp::Amber);
    setPanelText({}, ReadyPanel);
    setPicture(ReadyPanel, {});
}

void StatusStripRun::startReceive()
{
    g_PROG_MOD = 2;
    writeTyped = false;
    setValue(0);
    setInterval(2, receiveInterval);
    setPanelText(QStringLiteral("Waiting for Data..."));
    startAnimation();
    setRunning(2, true);
}

void StatusStripRun::startDisconnect()
{
    setValue(0);
    setPanelText(QStringLiteral("Disconnected"));
    setPanelText({}, TimePanel);
    setPanelText({}, ReadyPanel);
    setLamps(Lamp::Amber, Lamp::Red);
    setPicture(ConnectPanel, DisconnectedPicture);
    setPicture(ReadyPanel, {});
    setAnimating(false);
}

void StatusStripRun::startWriteJob(const QString &sKey, int pCount, int writeMode, int pTimeToWrite)
{
    setMaximum(pCount);
    setValue(0);
    g_FILE_LOAD = sKey == QLatin1String("file") ? 1 : sKey == QLatin1String("backup") ? 2 : 0;
    writeJob = true;
    writeTyped = true;
    pauseBars(true);
    g_PROG_MOD = writeMode;
    if (linkFlags)
        linkFlags->failedWrites.clear();
    setPanelText(QStringLiteral("Sending Data..."));
    writeInterval = pTimeToWrite;
    setInterval(3, pTimeToWrite);
    setRunning(3, true);
    startAnimation();
}

void StatusStripRun::startLogon()
{
    g_PROG_MOD = 1;
    writeTyped = false;
    setPanelText(QStringLiteral("Admin Logon..."));
    setValue(0);
    setInterval(1, connectInterval / 2);
    setLamps(Lamp::Amber, Lamp::Red);
    startAnimation();
    setRunning(1, true);
}

void StatusStripRun::tickTimedJob(int index)
{
    if (barValue >= 99) {
        setValue(barMax);
        setPanelText(QStringLiteral("100%"), ReadyPanel);
        setAnimating(false);
        setRunning(index, false);
        emit progressTimeEnd(index);
        return;
    }
    setValue(barValue + 1);
    showPercent();
    emit progressTime(index, barValue * 100 / barMax);
}

void StatusStripRun::tickWriteJob()
{
    if (barValue < barMax) {
        setValue(barValue + 1);
        showPercent();
        emit progressTime(g_PROG_MOD, barValue);
        return;
    }
    setValue(barMax);
    EndProgress(3);
    emit writeJobRanOut();
}
