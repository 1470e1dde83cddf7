/*
 * Stands in for the main window in tests, with no real window behind it. Actions such as the
 * dialog, button clicks and timer restarts append a name to calls, so a test can check their
 * order. Captions, enabled states, clocks and progress overwrite a field and leave no entry in
 * calls. The getters return what the test or an earlier setter stored.
 */
#pragma once

#include "mainwin/ShellHooks.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

// The main window as the connection logic sees it: records every call in `calls` and keeps the
// state the windows would show. The dialog returns the choices queued in `choices`, first first,
// and "ERR" when none is left.
struct FakeShellHooks : ShellHooks
{
    ConnectionChoice runConnectionDialog() override
    {
        ++dialogRuns;
        calls << QStringLiteral("dialog");
        // Each run consumes one choice; with the queue empty, a default-constructed one is
        // returned.
        return choices.isEmpty() ? ConnectionChoice{} : choices.takeFirst();
    }
    void saveHostHistory() override { calls << QStringLiteral("saveHostHistory"); }

    void setButtonCaption(const QString &sKey, const QString &sCaption) override
    {
        captions[sKey] = sCaption;
    }
    void setButtonEnable(const QString &sKey, bool fEnable) override { enabled[sKey] = fEnable; }
    QString getKetPressed() const override { return keyPressed; }
    void ucToolBar_BtnClick(const QString &key) override
    {
        calls << QStringLiteral("BtnClick ") + key;
        // The click is recorded before the callback runs, so whatever the callback records comes
        // after it. The check is needed because calling an empty std::function throws.
        if (onBtnClick)
            onBtnClick(key);
    }

    ClockCaptions mainClock() const override { return main; }
    void setMainClock(const ClockCaptions &captions) override { main = captions; }
    ClockCaptions monitorClock() const override { return monitor; }
    void setMonitorClock(const ClockCaptions &captions) override { monitor = captions; }
    void setMonitorSysStatus(const QString &caption) override { sysStatus = caption; }
    void setDtpDate(const QDate &date) override { dtpDate = date; }
    void setCmbDay(int index) override { cmbDay = index; }

    void showTestCallFrames(bool accepted) override
    {
        // The entry names the frame, which is how a test tells an accepted login from a rejected
        // one.
        calls << (accepted ? QStringLiteral("framHSTTest") : QStringLiteral("framHSTLogon"));
    }
    void enableTestCallStop() override { calls << QStringLiteral("cmdHSTStop"); }

    int backupBarMaximum() const override { return backupMax; }
    void setBackupProgress(int value, const QString &countText) override
    {
        backupValue = value;
        backupCount = countText;
    }

    void RestartCDRTimer() override { calls << QStringLiteral("RestartCDRTimer"); }
    void CDRDownloadDone() override { calls << QStringLiteral("CDRDownloadDone"); }
    void clearCallsListLoaded() override { calls << QStringLiteral("clearCallsListLoaded"); }

    void unloadMonitor() override { calls << QStringLiteral("unloadMonitor"); }
    void clearTimeSlotTables() override { calls << QStringLiteral("clearTimeSlotTables"); }

    QList<ConnectionChoice> choices;
    int dialogRuns = 0;
    QStringList calls;
    QHash<QString, QString> captions;
    QHash<QString, bool> enabled;
    // Set by the test; a click through ucToolBar_BtnClick does not update it.
    QString keyPressed;
    std::function<void(const QString &)> onBtnClick;
    ClockCaptions main;
    ClockCaptions monitor;
    QString sysStatus;
    QDate dtpDate;
    // Starting at -1 lets a test tell "never set" from index 0; backupValue does the same for
    // progress 0.
    int cmbDay = -1;
    int backupMax = 0;
    int backupValue = -1;
    QString backupCount;
};
