/*
 * Drives the gateway link through a chain of timed jobs on the status strip. A connect opens the
 * serial or network link and starts the connect job; its steps wait for the link, and its end
 * starts the receive job, which collects the gateway's answers. The step handlers poll the flags
 * in console.data, and the end handlers choose between success, retry and disconnect. linkOpenFlag
 * decides which way a toggle goes. State can change while a question to the operator is open, so
 * it is checked again afterwards where a job or link may have gone.
 */
#include "mainwin/ConnectionController.h"

#include "controls/common/CoolProgressRun.h"
#include "controls/common/ToolBarKey.h"
#include "link/Console.h"
#include "link/LinkMode.h"
#include "link/SerialDeviceList.h"
#include "link/StatusStripRun.h"
#include "link/StripJob.h"
#include "model/AppPaths.h"
#include "model/NumberText.h"
#include "model/SettingsKeys.h"
#include "model/XmlSettings.h"

namespace {

namespace Keys = SettingsKeys::IPConfig;

const QString ErrorTitle = QStringLiteral("Error");

const QString CantConnect =
    QStringLiteral("Error: can't connect to the gateway ,please check your connection");
const QString ConnectTimeOut =
    QStringLiteral("Error: Time out, unable to connect to the gateway!!");
const QString NoData = QStringLiteral("Error:unable to receive data from the gateway!!");
const QString DialFailed = QStringLiteral("fiald dialing, are you want to try agian?");
const QString ConnectionFailed = QStringLiteral("Connection failed");

// ClearStep and AskStep are compared by modulo with a job's step number, so they count strip steps
// and not milliseconds.
constexpr int ClearStep = 50;
constexpr int AskStep = 7;
constexpr int RunOutSpeed = 10;

// One carry step of a clock caption: below the limit it advances by one (with a leading "0"
// below ten); at the limit or above it becomes "00" and overflow tells the next field to
// advance. False, and the caption untouched, when it is not a number.
bool carry(QString &caption, double limit, bool &overflow)
{
    if (!NumberText::isNumeric(caption.trimmed()))
        return false;
    const double value = NumberText::value(caption);
    // The limit is the last valid value, not the count: 59 for seconds and minutes, 23 for hours.
    overflow = value >= limit;
    if (overflow) {
        caption = QStringLiteral("00");
        return true;
    }
    // "08" becomes "09" and "09" becomes "10", so the caption keeps two digits.
    const double next = value + 1;
    caption = (next < 10 ? QStringLiteral("0") : QString()) + NumberText::plain(next);
    return true;
}

} // namespace

ConnectionController::ConnectionController(Console &console, QObject *parent)
    : QObject(parent), console(console), live(console)
{
    // Only the interval is set here; connectEnded starts the timer once the link is up, and
    // clearClocks stops it.
    tmrClock.setInterval(ClockInterval);
    connect(&tmrClock, &QTimer::timeout, this, &ConnectionController::ClockUpdate);
    connect(&console.link, &CSpooling::onSplAction, this, &ConnectionController::onSplAction);
    connect(&strip(), &StatusStripRun::progressTime, this,
            &ConnectionController::ucProgress_progressTime);
    connect(&strip(), &StatusStripRun::progressTimeEnd, this,
            &ConnectionController::ucProgress_progressTimeEnd);
}

void ConnectionController::ConnectGateway(const QString &key, bool showDialog)
{
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    // A forced key sets the flag to the opposite state, so that the toggle below takes the wanted
    // branch. ForceDisconnect therefore runs the whole disconnect even when nothing is open, and
    // ForceConnect does not close a link that is still open.
    if (key == ForceConnect)
        linkOpenFlag = false;
    else if (key == ForceDisconnect)
        linkOpenFlag = true;
    if (linkOpenFlag)
        disconnectBranch();
    else if (showDialog)
        connectWithDialog(settings);
    else
        connectWithSavedSettings(settings);
}

void ConnectionController::autoConnect()
{
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    const double value = NumberText::value(settings.ReadValue(Keys::Section, Keys::Auto));
    // The empty key toggles, so this connects only while linkOpenFlag is still false; with a link
    // open it would disconnect.
    if (NumberText::roundHalfEven(value) == 1)
        ConnectGateway(QString(), false);
}

void ConnectionController::RequestESN()
{
    if (!linkOpenFlag)
        return;
    // Cleared before the command goes out, so that receiveEnded judges the answer to this request
    // and not an earlier one. The clock and presence flags stay as they are, and receiveStep asks
    // only for what is missing.
    console.data.Flags.identityReceived = false;
    console.link.SendCommand(QStringLiteral("R_ESN"));
    console.writeQueue.Tag = 0;
    strip().StartProgress(StripJob::Receive);
}

void ConnectionController::startLogon()
{
    testModeFlag = false;
    // Both flags are cleared before the command leaves, because logonEnded takes writeOK as the
    // result when the job ends.
    console.data.Flags.writeOK = false;
    console.data.Flags.writeFailed = false;
    console.writeQueue.Tag = 0;
    console.link.SendCommand(QStringLiteral("C_TST1"));
    strip().StartProgress(StripJob::Logon);
}

// The dial is judged on its own acknowledgement: the flags are cleared before the command
// leaves, and the job's one step comes when the acknowledgement hurries it or at the time-out.
bool ConnectionController::startDial(const QString &command)
{
    if (console.writePump.refuseWhileWriting())
        return false;
    ItemTable &queue = console.writeQueue;
    // The command becomes the queue's single entry, from which dialStep repeats it on a retry and
    // dialStarted takes the number.
    queue.fill({{QString(), command}});
    console.data.Flags.writeOK = false;
    console.data.Flags.writeFailed = false;
    console.link.SendCommand(command);
    queue.Tag = 0;
    strip().StartProgress(StripJob::Write, 1, StripJob::DialCode, DialTimeOut);
    return true;
}

// The date is not advanced: it stays as the last clock answer gave it.
void ConnectionController::ClockUpdate()
{
    ClockCaptions main = console.systemClock->clockCaptions();
    // With a blank field, as clearClocks leaves them, nothing is advanced, but the captions are
    // still copied to the monitor and the record below.
    if (!main.second.isEmpty() && !main.minute.isEmpty() && !main.hour.isEmpty()) {
        // Each field advances only when the one before it wrapped: 23:59:59 becomes 00:00:00, and
        // 10:59:59 becomes 11:00:00. The work is done on a copy, so a field that is not a number
        // ends the tick with the display unchanged.
        bool overflow = false;
        if (!carry(main.second, 59, overflow))
            return;
        if (overflow && !carry(main.minute, 59, overflow))
            return;
        if (overflow && !carry(main.hour, 23, overflow))
            return;
        console.systemClock->setClockCaptions(main);
        strip().setPanelText(main.hour + u':' + main.minute + u':' + main.second +
                                 QStringLiteral(" - ") + main.date,
                             StripPanel::Time);
    }
    // Read first and then overwritten in three fields, so that the monitor keeps its own date.
    ClockCaptions monitor = console.monitorCaptions->clockCaptions();
    monitor.minute = main.minute;
    monitor.hour = main.hour;
    monitor.second = main.second;
    console.monitorCaptions->setClockCaptions(monitor);
    ClockRec &rec = console.data.Gateway.Clock;
    rec.Minute = main.minute;
    rec.Hour = main.hour;
    rec.Second = main.second;
}

void ConnectionController::onSplAction(int splCode)
{
    switch (splCode) {
    case CSpooling::SplPeerClosed:
        say(QStringLiteral("NET Disconnected"));
        ConnectGateway(ForceDisconnect, true);
        break;
    case CSpooling::SplSocketError:
    case CSpooling::SplComOpenFailed:
        // The disconnect comes before the question, so flags, clocks and write queue are already
        // reset while the operator decides.
        ConnectGateway(ForceDisconnect, true);
        say(QStringLiteral("Connection error"));
        if (askRetry(CantConnect, ErrorTitle) == Prompter::Retry) {
            reconnect();
        } else {
            strip().StartProgress(StripJob::Disconnect);
            say(ConnectionFailed);
        }
        break;
    case CSpooling::SplDsrChanged:
        // ForceDisconnect does its full work even without a link, so this check keeps a line
        // change after a disconnect from running it all again.
        if (linkOpenFlag)
            ConnectGateway(ForceDisconnect, true);
        break;
    default:
        break;
    }
}

void ConnectionController::ucProgress_progressTime(int tCode, int pIndex)
{
    switch (tCode) {
    case StripJob::ConnectCode:
        connectStep(pIndex);
        break;
    case StripJob::ReceiveCode:
        receiveStep(pIndex);
        break;
    case StripJob::WriteCode:
        // The write pump steps itself on the same event.
        backupStep(pIndex);
        break;
    case StripJob::DialCode:
        dialStep();
        break;
    // The log-on needs nothing per step; logonEnded looks at its result when the job ends.
    default:
        break;
    }
}

void ConnectionController::ucProgress_progressTimeEnd(int tCode)
{
    // Only the pause the strip's job holds ends here.
    console.cdrBar.run().PauseProgress(false, CoolProgressRun::PauseOwner::StripJob);
    console.monitorBar.run().PauseProgress(false, CoolProgressRun::PauseOwner::StripJob);
    switch (tCode) {
    case StripJob::ConnectCode:
        connectEnded();
        break;
    case StripJob::LogonCode:
        logonEnded();
        break;
    case StripJob::ReceiveCode:
        receiveEnded();
        break;
    // The dial is settled in dialStep, so its code needs no work here.
    default:
        break;
    }
}

StatusStripRun &ConnectionController::strip()
{
    return console.strip.run();
}

void ConnectionController::connectWithDialog(XmlSettings &settings)
{
    const ConnectionChoice choice = console.connectionDialog->runConnectionDialog();
    connType = choice.mode;
    // A cancelled dialog leaves before anything is written, so the saved settings and linkOpenFlag
    // stay as they were.
    if (choice.mode != LinkMode::Serial && choice.mode != LinkMode::Network)
        return;
    settings.WriteValue(Keys::Section, Keys::Startup, choice.startup);
    settings.WriteValue(Keys::Section, Keys::RecMode, QString::number(choice.receiveMode));
    settings.WriteValue(Keys::Section, Keys::Auto, choice.autoConnect);
    if (choice.mode == LinkMode::Serial) {
        // LastCon is what connectWithSavedSettings later reads to choose between the serial device
        // and the network address.
        settings.WriteValue(Keys::Section, Keys::LastCon, Keys::LastConSerial);
        settings.WriteValue(Keys::Section, Keys::CComNum, choice.device);
        console.link.InitCOM(choice.device);
    } else {
        settings.WriteValue(Keys::Section, Keys::LastCon, Keys::LastConNetwork);
        settings.WriteValue(Keys::Section, Keys::NetPort, choice.port);
        settings.WriteValue(Keys::Section, Keys::IP, choice.host);
        console.link.InitNET(choice.host, choice.port);
    }
    console.data.Flags.identityReceived = false;
    console.connectionDialog->saveHostHistory();
    startConnecting();
}

void ConnectionController::connectWithSavedSettings(const XmlSettings &settings)
{
    const double lastCon = NumberText::value(settings.ReadValue(Keys::Section, Keys::LastCon));
    if (lastCon == 0) {
        const QString device =
            SerialDeviceList::resolve(settings.ReadValue(Keys::Section, Keys::CComNum));
        // Returning before startConnecting leaves linkOpenFlag false, which tells reconnect that
        // no connect has begun.
        if (device.isEmpty())
            return;
        console.link.InitCOM(device);
    } else if (lastCon == 1) {
        console.link.InitNET(settings.ReadValue(Keys::Section, Keys::IP),
                             settings.ReadValue(Keys::Section, Keys::NetPort));
    } else {
        return;
    }
    console.data.Flags.identityReceived = false;
    startConnecting();
}

// The flag is set before the link is up, so a toggle during the connect job disconnects.
void ConnectionController::startConnecting()
{
    console.writeQueue.Tag = 0;
    strip().StartProgress(StripJob::Connecting);
    console.toolBar->setButtonCaption(ToolBarKey::Connect, QStringLiteral("Disconnect"));
    linkOpenFlag = true;
    // The countdown runs only for a live connection: disconnectBranch stops it again through
    // CDRDownloadDone.
    console.callsPage->RestartCDRTimer();
    console.link.FillBuffer();
}

void ConnectionController::disconnectBranch()
{
    console.data.Gateway.ESN.clear();
    // A write or dial still running is ended before its queue position is reset and the strip goes
    // over to the disconnect job.
    strip().EndProgress(StripJob::WriteTimer);
    console.writeQueue.Tag = 0;
    strip().StartProgress(StripJob::Disconnect);
    console.callsPage->CDRDownloadDone();
    LinkFlags &flags = console.data.Flags;
    // receiveStep skips whatever is flagged as received, so a flag left set would keep the next
    // connection from asking for it.
    flags.pprReceived = false;
    flags.clockReceived = false;
    flags.identityReceived = false;
    linkOpenFlag = false;
    console.g_Receiving = false;
    console.callsPage->clearCallsListLoaded();
    clearClocks();
    console.toolBar->setButtonCaption(ToolBarKey::Connect, QStringLiteral("Connect"));
    // The link is closed last, with linkOpenFlag already false, so a line change raised by the
    // closing is ignored in onSplAction.
    console.link.Disconnect();
}

void ConnectionController::clearClocks()
{
    tmrClock.stop();
    console.monitorCaptions->setClockCaptions({});
    console.systemClock->setClockCaptions({});
}

void ConnectionController::connectStep(int pIndex)
{
    // Without a link the steps do nothing, and the job runs on to its end, where connectEnded
    // reports the time-out.
    if (!console.link.isConnected())
        return;
    // A link that comes up at step 23 has its data cleared and the identity requested at step 50,
    // if the job gets that far.
    if (pIndex % ClearStep == 0) {
        console.data.ClearGatewayData(&*console.gatewayReset);
        if (!console.data.Flags.identityReceived)
            console.link.SendCommand(QStringLiteral("R_ESN"));
    }
    strip().setProgressSpeed(StripJob::ConnectCode, RunOutSpeed);
}

// Every seventh step asks for the first of identity, clock and presence still missing; once all
// three are in, the job runs out.
void ConnectionController::receiveStep(int pIndex)
{
    const LinkFlags &flags = console.data.Flags;
    // An answer that got lost is requested again at the next multiple of seven; the steps between
    // only look at the flags.
    const bool askNow = pIndex % AskStep == 0;
    if (!flags.identityReceived) {
        if (askNow)
            console.link.SendCommand(QStringLiteral("R_ESN"));
    } else if (!flags.clockReceived) {
        if (askNow)
            console.link.SendCommand(QStringLiteral("R_CLK"));
    } else if (!flags.pprReceived) {
        if (askNow)
            console.link.SendCommand(QStringLiteral("R_PPR"));
    } else {
        strip().setProgressSpeed(StripJob::ReceiveCode, RunOutSpeed);
    }
}

void ConnectionController::backupStep(int pIndex)
{
    // Other write jobs send the same step code, but only a backup may move the backup window's
    // bar.
    if (strip().g_FILE_LOAD != StripJob::BackupMode)
        return;
    const int maximum = console.backupProgress->backupBarMaximum();
    if (pIndex > maximum)
        return;
    // Widened before the multiplication so that a large step cannot overflow an int. The division
    // truncates: step 2 of 3 shows "66 %".
    const long long percent = static_cast<long long>(pIndex) * 100 / maximum;
    console.backupProgress->setBackupProgress(pIndex,
                                              QString::number(percent) + QStringLiteral(" %"));
}

// The dial's job is held while its question is open, so it cannot run out underneath it; an
// acknowledgement that arrives meanwhile is looked at before the command goes out again.
void ConnectionController::dialStep()
{
    // Takes back the hurry that an acknowledgement gave the job.
    strip().RestoreSpeed(StripJob::WriteTimer);
    LinkFlags &flags = console.data.Flags;
    if (!flags.writeOK) {
        strip().holdJob(true);
        const Prompter::Button answer = askRetry(DialFailed, QString());
        strip().holdJob(false);
        // The answer counts only if the dial still runs and is still unacknowledged; otherwise the
        // code below decides from the present state.
        if (dialRunning() && !flags.writeOK) {
            if (answer == Prompter::Retry) {
                // Puts the job back before its first step, so that the repeated command gets a
                // wait of its own.
                strip().setWritePosition(-1);
                flags.writeOK = false;
                flags.writeFailed = false;
                if (const ItemRec *entry = console.writeQueue.current())
                    console.link.SendCommand(entry->Description());
            } else {
                strip().EndProgress(StripJob::WriteTimer);
                console.writeQueue.Tag = 0;
                strip().StartProgress(StripJob::Connected);
            }
            console.testCall->enableTestCallStop();
            return;
        }
    }
    // Reached with an acknowledgement or with a dial that was ended meanwhile; only the former may
    // be announced as a started call.
    if (dialRunning())
        dialStarted();
    console.testCall->enableTestCallStop();
}

// A disconnect or the strip's stop button may have ended the dial while its question was open.
bool ConnectionController::dialRunning()
{
    // An active write job may also be a backup or another write, so the mode has to match as well.
    return strip().writeJobActive() && strip().g_PROG_MOD == StripJob::DialCode;
}

void ConnectionController::dialStarted()
{
    strip().EndProgress(StripJob::WriteTimer);
    const ItemRec *entry = console.writeQueue.current();
    const QString command = entry ? entry->Description() : QString();
    // Eight characters are skipped, which fits "C_HST", a two-character port key and the comma:
    // "C_HST01,123" shows "123".
    say(QStringLiteral("Start Call to ") + command.mid(8, 255));
}

void ConnectionController::connectEnded()
{
    // Only the link itself is judged here; whether the gateway answers is left to the receive job
    // that RequestESN starts.
    if (console.link.isConnected()) {
        tmrClock.start();
        strip().StartProgress(StripJob::Connected);
        console.toolBar->setButtonCaption(ToolBarKey::Connect, QStringLiteral("Disconnect"));
        console.toolBar->setButtonEnable(ToolBarKey::Connect, true);
        RequestESN();
        return;
    }
    if (askRetry(ConnectTimeOut, ErrorTitle) == Prompter::Retry) {
        reconnect();
    } else {
        // Up to this point linkOpenFlag has been set since startConnecting, so giving up needs the
        // full disconnect to reset caption, flags and queue.
        ConnectGateway(ForceDisconnect, true);
        say(ConnectionFailed);
    }
}

void ConnectionController::logonEnded()
{
    strip().RestoreSpeed(StripJob::WriteTimer);
    strip().StartProgress(StripJob::Connected);
    // A refusal and a missing answer look the same here: without writeOK the log-on has failed.
    testModeFlag = console.data.Flags.writeOK;
    if (!testModeFlag) {
        say(QStringLiteral("Logon faild"));
        console.prompter->tell(QStringLiteral("Error: can't init the HST mode!!"), ErrorTitle,
                               Prompter::Icon::Critical);
    }
    console.testCall->showTestCallFrames(testModeFlag);
}

// Only the identity decides: a missing clock or presence answer does not stop the connection.
void ConnectionController::receiveEnded()
{
    if (console.data.Flags.identityReceived) {
        strip().StartProgress(StripJob::Connected);
        // The toolbar key in force is clicked again now that the identity has arrived.
        console.toolBar->ucToolBar_BtnClick(console.toolBar->getKetPressed());
        return;
    }
    if (askRetry(NoData, ErrorTitle) == Prompter::Retry) {
        // A link lost while the question was open has nothing to receive from.
        RequestESN();
        // RequestESN returns without doing anything when the link is closed, so the text is shown
        // only if a retry really started.
        if (linkOpenFlag)
            say(QStringLiteral("Retrying Receiving..."));
    } else {
        ConnectGateway(ForceDisconnect, true);
        say(QStringLiteral("Receiving failed"));
    }
}

// Retry connects again with the saved settings, which a dialog connect has just written. A
// connect that could not even start (settings that open nothing, a port that failed at once and
// whose question has been answered) leaves what that failure showed.
void ConnectionController::reconnect()
{
    // ForceConnect skips the disconnect branch, so the old link has to be closed here first.
    console.link.Disconnect();
    ConnectGateway(ForceConnect, false);
    if (linkOpenFlag)
        say(QStringLiteral("Retrying Connecting..."));
}

void ConnectionController::say(const QString &text)
{
    strip().setPanelText(text);
}

Prompter::Button ConnectionController::askRetry(const QString &text, const QString &title)
{
    // The callers compare the result with Retry only, so any other way of leaving the question
    // counts as a cancel.
    return console.prompter->ask(text, title, Prompter::Icon::Critical,
                                 Prompter::Retry | Prompter::Cancel, Prompter::Retry);
}
