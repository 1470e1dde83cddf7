/*
 * Runs the status strip's jobs as a small state machine on virtual timers. StartProgress clears
 * away the previous job and calls one starter, which sets the job code, interval and display and
 * then sets its timer running. Each timeout comes back through step(), which moves the bar on and
 * reports it by signal until the job runs out; EndProgress cuts a job short. The setters for
 * panels, lamps and bar emit only on a real change, so repeated calls cause no repaints.
 */
#include "link/StatusStripRun.h"

#include "controls/common/CoolProgressRun.h"
#include "model/LinkFlags.h"
#include "model/NumberText.h"

namespace {

const QString PausedTag = QStringLiteral("P");
const QString EndedTag = QStringLiteral("S");

} // namespace

StatusStripRun::StatusStripRun(QObject *parent) : QObject(parent)
{
    connect(&steps, &StepTimers::timerChanged, this, &StatusStripRun::timerChanged);
    panels.insert(StripPanel::Connect,
                  {QStringLiteral("Disconnected"), QStringLiteral("Disconnected"),
                   StripPicture::Disconnected});
    panels.insert(StripPanel::Time, {QStringLiteral("Time"), {}, {}});
    panels.insert(StripPanel::Ready, {QStringLiteral("Ready"), {}, {}});
    // Blank but present: setPanelText and setPicture ignore a panel that is not in this table.
    panels.insert(StripPanel::Progres, {});
}

// pos is an offset from the current value, not a target: at 95 of 100, a pos of 10 changes
// nothing.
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
    // Stopping every timer first means the job before cannot tick on beside the new one. This
    // happens even for a key that no branch knows.
    steps.stopAll();
    // The old write job must be closed before a new one raises writeJob again, or its end would
    // never be signalled.
    if (writeJob)
        endWriteJob();
    // Timed jobs count to 100; a write-type job replaces this with its own step count.
    setMaximum(100);
    if (sKey == StripJob::Connecting)
        startConnecting();
    else if (sKey == StripJob::Connected)
        startConnected();
    else if (sKey == StripJob::Receive)
        startReceive();
    else if (sKey == StripJob::Disconnect)
        startDisconnect();
    else if (sKey == StripJob::Write || sKey == StripJob::File || sKey == StripJob::Backup)
        startWriteJob(sKey, pCount, writeMode, pTimeToWrite);
    else if (sKey == StripJob::Logon)
        startLogon();
    // The connected and disconnect keys start no timer, so jobTimer() still names the job before.
    // Clearing its tag drops a leftover "P", which pauseClicked would otherwise take as leave to
    // run that old timer again.
    if (steps.isTimer(jobTimer()))
        tags[jobTimer()].clear();
}

void StatusStripRun::setProgressSpeed(int tCode, int speed)
{
    // Only a running timer is hurried: a paused job stays paused, an ended one ended.
    steps.restart(tCode, speed);
}

void StatusStripRun::setPanelText(const QString &sText, const QString &sPanel)
{
    auto panel = panels.find(sPanel);
    if (panel == panels.end())
        return;
    // The connect panel is narrow; its tool tip carries the whole text.
    const QString toolTip = sPanel == StripPanel::Connect ? sText : panel->toolTip;
    if (panel->text == sText && panel->toolTip == toolTip)
        return;
    panel->text = sText;
    panel->toolTip = toolTip;
    emit panelChanged(sPanel);
}

void StatusStripRun::setTimeOut(int tCon, int tRec)
{
    // Read when a job starts; a job already running keeps its interval.
    connectInterval = tCon;
    receiveInterval = tRec;
}

// prog only selects the timer to stop and tag. The bar, the animation and the ready panel are
// reset whatever it is.
void StatusStripRun::EndProgress(int prog)
{
    if (steps.isTimer(prog)) {
        steps.setRunning(prog, false);
        tags[prog] = EndedTag;
    }
    steps.setRunning(StripJob::BarTimer, false);
    setAnimating(false);
    setValue(0);
    setPanelText({}, StripPanel::Ready);
    setPicture(StripPanel::Ready, {});
    // Only the write timer's code closes a write-type job. It comes last, so listeners to
    // writeJobEnded find the strip already cleared.
    if (prog == StripJob::WriteTimer && writeJob)
        endWriteJob();
}

// Puts back the interval the last write-type job was started with, undoing a hurry; index may name
// another timer, but the value is still the write job's.
void StatusStripRun::RestoreSpeed(int index)
{
    steps.setInterval(index, writeInterval);
}

void StatusStripRun::pauseClicked()
{
    // The tag decides what a click does: empty pauses a running timer, "P" resumes it, and "S"
    // matches neither branch.
    const int t = jobTimer();
    if (!steps.isTimer(t))
        return;
    QString &tag = tags[t];
    // Only a running job pauses, so a second click cannot revive a job that has ended.
    if (tag.isEmpty() && steps.running(t)) {
        steps.setRunning(t, false);
        tag = PausedTag;
    } else if (tag == PausedTag) {
        tag.clear();
        steps.setRunning(t, true);
    }
}

void StatusStripRun::stopClicked()
{
    EndProgress(jobTimer());
    // Without a linkUp function the link counts as down, and the strip goes to its disconnected
    // display.
    const bool up = linkUp && linkUp();
    StartProgress(up ? StripJob::Connected : StripJob::Disconnect);
}

void StatusStripRun::holdJob(bool hold)
{
    if (held == hold)
        return;
    held = hold;
    // mayTick reads held, so the flag has to be set before the timers are told that their gate
    // changed.
    steps.gateChanged(StripJob::WriteTimer);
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

QString StatusStripRun::timerTag(int index) const
{
    return steps.isTimer(index) ? tags[index] : QString();
}

void StatusStripRun::animate()
{
    // A timeout that arrives after the animation ended must not put a picture back into the
    // cleared panel.
    if (!animating)
        return;
    // frame is the next picture to draw; pictures run from 0 to 3, so it wraps at 4 before
    // drawing.
    if (frame == AnimationFrames)
        frame = 0;
    setPicture(StripPanel::Ready, StripPicture::animation(frame));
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

// For the other jobs the job code doubles as the timer index.
int StatusStripRun::jobTimer() const
{
    // A write-type job runs on the write timer whatever job code it reports (the dial's is its
    // own).
    return writeTyped ? StripJob::WriteTimer : g_PROG_MOD;
}

bool StatusStripRun::mayTick(int index) const
{
    // The timers past the write timer exist for the job codes only; no job runs on them.
    return index <= StripJob::WriteTimer && steps.interval(index) > 0 &&
           !(index == StripJob::WriteTimer && held);
}

void StatusStripRun::step(int index)
{
    if (index == StripJob::WriteTimer)
        tickWriteJob();
    else
        tickTimedJob(index);
}

void StatusStripRun::setAnimating(bool on)
{
    if (animating == on)
        return;
    animating = on;
    emit animationChanged();
}

// Shows the first picture at once instead of after a full animation interval.
void StatusStripRun::startAnimation()
{
    frame = 0;
    setPicture(StripPanel::Ready, StripPicture::animation(0));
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
    // Step 3 of 12 shows 25%. The tick handlers call this only with a maximum above zero, so the
    // division holds.
    const double percent = barValue * 100.0 / barMax;
    setPanelText(QString::number(NumberText::roundHalfEven(percent)) + QLatin1Char('%'),
                 StripPanel::Ready);
}

void StatusStripRun::pauseBars(bool pause)
{
    if (cdrBar)
        cdrBar->PauseProgress(pause, CoolProgressRun::PauseOwner::StripJob);
    if (monitorBar)
        monitorBar->PauseProgress(pause, CoolProgressRun::PauseOwner::StripJob);
}

void StatusStripRun::endWriteJob()
{
    // Whatever ends a write-type job, the bars its start paused run again.
    writeJob = false;
    pauseBars(false);
    // The flag is already down here, so a listener that calls StartProgress does not end the same
    // job a second time.
    emit writeJobEnded();
}

void StatusStripRun::startConnecting()
{
    // The job code and writeTyped belong together, as jobTimer() reads both to find the running
    // timer.
    g_PROG_MOD = StripJob::ConnectCode;
    writeTyped = false;
    setValue(0);
    steps.setInterval(StripJob::ConnectTimer, connectInterval);
    setLamps(Lamp::Amber, Lamp::Red);
    setPanelText(QStringLiteral("Connecting..."));
    startAnimation();
    steps.setRunning(StripJob::ConnectTimer, true);
}

void StatusStripRun::startConnected()
{
    setPanelText(QStringLiteral("Connected        "));
    setPicture(StripPanel::Connect, StripPicture::Connected);
    setValue(0);
    setAnimating(false);
    setLamps(Lamp::Green, Lamp::Amber);
    setPanelText({}, StripPanel::Ready);
    setPicture(StripPanel::Ready, {});
}

// Leaves the lamps alone, unlike the connecting and log-on jobs.
void StatusStripRun::startReceive()
{
    g_PROG_MOD = StripJob::ReceiveCode;
    writeTyped = false;
    setValue(0);
    steps.setInterval(StripJob::ReceiveTimer, receiveInterval);
    setPanelText(QStringLiteral("Waiting for Data..."));
    startAnimation();
    steps.setRunning(StripJob::ReceiveTimer, true);
}

void StatusStripRun::startDisconnect()
{
    setValue(0);
    setPanelText(QStringLiteral("Disconnected"));
    setPanelText({}, StripPanel::Time);
    setPanelText({}, StripPanel::Ready);
    setLamps(Lamp::Amber, Lamp::Red);
    setPicture(StripPanel::Connect, StripPicture::Disconnected);
    setPicture(StripPanel::Ready, {});
    setAnimating(false);
}

void StatusStripRun::startWriteJob(const QString &sKey, int pCount, int writeMode, int pTimeToWrite)
{
    // The bar counts steps here, not percent, so pCount is also the number of ticks that fill it.
    setMaximum(pCount);
    setValue(0);
    g_FILE_LOAD = sKey == StripJob::File     ? StripJob::CommandFileMode
                  : sKey == StripJob::Backup ? StripJob::BackupMode
                                             : StripJob::SettingsWriteMode;
    writeJob = true;
    writeTyped = true;
    pauseBars(true);
    // The caller's code is only reported in progressTime; writeTyped keeps the job on the write
    // timer.
    g_PROG_MOD = writeMode;
    // Emptied at each start, so failures of an earlier job are not counted with this one's.
    if (linkFlags)
        linkFlags->failedWrites.clear();
    setPanelText(QStringLiteral("Sending Data..."));
    // Kept apart from the timer's interval, which a hurry may change, so that RestoreSpeed can
    // bring it back.
    writeInterval = pTimeToWrite;
    steps.setInterval(StripJob::WriteTimer, pTimeToWrite);
    steps.setRunning(StripJob::WriteTimer, true);
    startAnimation();
}

void StatusStripRun::startLogon()
{
    g_PROG_MOD = StripJob::LogonCode;
    writeTyped = false;
    setPanelText(QStringLiteral("Admin Logon..."));
    setValue(0);
    // Half the connect time: a setting of 100 gives 50 ms a step.
    steps.setInterval(StripJob::LogonTimer, connectInterval / 2);
    setLamps(Lamp::Amber, Lamp::Red);
    startAnimation();
    steps.setRunning(StripJob::LogonTimer, true);
}

void StatusStripRun::tickTimedJob(int index)
{
    // From 0, 99 ticks bring the bar to 99 and the hundredth ends the job.
    if (barValue >= 99) {
        setValue(barMax);
        setPanelText(QStringLiteral("100%"), StripPanel::Ready);
        setAnimating(false);
        // The timer stops before the end signal, so a handler can start a new job without having
        // it stopped afterwards.
        steps.setRunning(index, false);
        emit progressTimeEnd(index);
        return;
    }
    setValue(barValue + 1);
    showPercent();
    // Timed jobs report a percentage here, while write-type jobs report the step number.
    emit progressTime(index, barValue * 100 / barMax);
}

void StatusStripRun::tickWriteJob()
{
    // A pCount of 3 ticks through 1, 2 and 3, and the fourth tick ends the job, so the last step
    // gets a full interval too. A pCount of 0 ends on the first tick.
    if (barValue < barMax) {
        setValue(barValue + 1);
        showPercent();
        emit progressTime(g_PROG_MOD, barValue);
        return;
    }
    setValue(barMax);
    EndProgress(StripJob::WriteTimer);
    // EndProgress has already sent writeJobEnded and released the paused bars by the time this
    // goes out.
    emit writeJobRanOut();
}
