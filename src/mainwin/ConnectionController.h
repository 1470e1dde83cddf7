#pragma once

#include "link/Prompter.h"
#include "link/RealTimeUpdater.h"

#include <QObject>
#include <QString>
#include <QTimer>

class Console;
class StatusStripRun;
class XmlSettings;

// The main window's connection logic and its gateway clock: opens the link through the
// connection dialog or with the settings it saved ("IPConfig" of Setting.xml), closes it and
// resets what belongs to a live link, answers the link's events, and turns the status strip's
// job ticks into the second half of connecting (identity, clock and presence), the backup's bar,
// and the results of the test-call log-on and dial. While the link is up a one-second tick keeps
// the displayed gateway time running.
//
// Created once by the main window, after the console's write pump (which steps itself on the
// strip's write ticks); it reaches the windows through the console's interfaces, handles the
// link's and the strip's events from then on, owns the live update dispatcher, and must go before
// the console does.
class ConnectionController : public QObject
{
    Q_OBJECT

public:
    static constexpr int ClockInterval = 1000;
    // How long the dial waits for its acknowledgement before it asks.
    static constexpr int DialTimeOut = 3000;

    // The keys of ConnectGateway that force one way; any other key toggles.
    static inline const QString ForceConnect = QStringLiteral("connect");
    static inline const QString ForceDisconnect = QStringLiteral("disconnect");

    explicit ConnectionController(Console &console, QObject *parent = nullptr);

    // key ForceConnect forces a connect, ForceDisconnect a disconnect, anything else toggles. A
    // connect goes through the dialog when showDialog is set, otherwise with the saved settings.
    void ConnectGateway(const QString &key, bool showDialog);
    // Start-up: connects with the saved settings when "IPConfig" "Auto" is 1.
    void autoConnect();
    // Starts the receive job (identity, clock, presence) while the link is open.
    void RequestESN();

    // The test-call page: the log-on ("C_TST1") and the dial of command ("C_HST" + port key +
    // "," + number), each judged by the strip's job that it starts. The page shows its own
    // texts and buttons around them ("Dialing to:" after startDial).
    void startLogon();
    // False, with the operator told, while a write-type job runs: the dial would take its queue.
    bool startDial(const QString &command);

    // One second of the displayed gateway clock.
    void ClockUpdate();

    // The link's events and the strip's step and end events.
    void onSplAction(int splCode);
    void ucProgress_progressTime(int tCode, int pIndex);
    void ucProgress_progressTimeEnd(int tCode);

    // Set from the start of a connect (before the link is up) until the disconnect.
    bool linkOpen() const { return linkOpenFlag; }
    // The dialog's last result, "COM", "NET" or "ERR"; empty before the first dialog.
    QString connectionType() const { return connType; }
    // The gateway accepted the test-call log-on.
    bool testMode() const { return testModeFlag; }
    bool clockRunning() const { return tmrClock.isActive(); }

    RealTimeUpdater &liveUpdate() { return live; }

private:
    StatusStripRun &strip();
    void connectWithDialog(XmlSettings &settings);
    void connectWithSavedSettings(const XmlSettings &settings);
    void startConnecting();
    void disconnectBranch();
    void clearClocks();

    void connectStep(int pIndex);
    void receiveStep(int pIndex);
    void backupStep(int pIndex);
    void dialStep();
    bool dialRunning();
    void dialStarted();
    void connectEnded();
    void logonEnded();
    void receiveEnded();
    void reconnect();

    void say(const QString &text);
    Prompter::Button askRetry(const QString &text, const QString &title);

    Console &console;
    RealTimeUpdater live;
    QTimer tmrClock;
    bool linkOpenFlag = false;
    bool testModeFlag = false;
    QString connType;
};
