#pragma once

#include "mainwin/ClockCaptions.h"
#include "mainwin/ConnectionChoice.h"
#include "model/GatewayResetSink.h"

#include <QDate>
#include <QString>

// What the connection logic and the gateway clock need of the main window and the windows it
// reaches. The main window implements it once; tests implement it with a recording fake. Every
// call comes on the user-interface thread. Texts from the gateway passed here are shown as plain
// text. As a GatewayResetSink it forgets the last gateway's monitor and time-slot tables when a
// new link clears the data record.
class ShellHooks : public GatewayResetSink
{
public:
    ~ShellHooks() override = default;

    // Connection dialog. Shows frmConnectionSelect modally and returns its results ("ERR" when
    // cancelled or closed).
    virtual ConnectionChoice runConnectionDialog() = 0;
    // After a choice other than "ERR" has been stored: the dialog's host box keeps its text in
    // its history ("IPSave" of Data.xml, WriteToReg); the dialog may then go.
    virtual void saveHostHistory() = 0;

    // Toolbar (ucToolBar) and the page dispatcher.
    virtual void setButtonCaption(const QString &sKey, const QString &sCaption) = 0;
    virtual void setButtonEnable(const QString &sKey, bool fEnable) = 0;
    // The key of the page button pressed last; empty until a page button has been pressed.
    virtual QString getKetPressed() const = 0;
    // Runs the toolbar action of key, as a press of its button does (without changing the
    // remembered key).
    virtual void ucToolBar_BtnClick(const QString &key) = 0;

    // The main window's clock labels: read back as they are shown, written as a whole.
    virtual ClockCaptions mainClock() const = 0;
    virtual void setMainClock(const ClockCaptions &captions) = 0;
    // The monitor window's clock labels. While the monitor is not loaded, reading gives empty
    // captions and writing does nothing: the monitor must not be created for this.
    virtual ClockCaptions monitorClock() const = 0;
    virtual void setMonitorClock(const ClockCaptions &captions) = 0;
    // The monitor's allocation-mode caption lblSYS_Status (nothing while it is not loaded).
    virtual void setMonitorSysStatus(const QString &caption) = 0;
    // The system page's date picker dtpDate (a valid date) and weekday list cmbDay (0 Sunday to
    // 6 Saturday).
    virtual void setDtpDate(const QDate &date) = 0;
    virtual void setCmbDay(int index) = 0;

    // Test-call page: the logon result. accepted: framHSTTest shown, framHSTLogon and
    // framHSTWait hidden; refused: framHSTLogon shown, the other two hidden.
    virtual void showTestCallFrames(bool accepted) = 0;
    // Test-call page: the stop button cmdHSTStop is enabled once a dial has been judged.
    virtual void enableTestCallStop() = 0;

    // Backup window (frmBackup): the maximum of its bar prgStatus (0 while the window is not
    // there), and a step of it: the bar's value and the text of lblCount.
    virtual int backupBarMaximum() const = 0;
    virtual void setBackupProgress(int value, const QString &countText) = 0;

    // Calls page: the automatic call-record countdown starts again from the stored limit; a
    // download in progress ends and the countdown stops; the calls list is built anew on the
    // next visit (CallsListLoaded cleared).
    virtual void RestartCDRTimer() = 0;
    virtual void CDRDownloadDone() = 0;
    virtual void clearCallsListLoaded() = 0;
};
