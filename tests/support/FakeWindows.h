/*
 * Gives the console a set of fake views, so connection logic and live updates can run without real
 * windows. Each private nested struct implements one interface and holds a reference to the owning
 * FakeWindows, where all recorded state lives. A call therefore goes from the console to the
 * attached view and on into the public fields that the test reads. Actions append to calls in one
 * common order across all views, while captions, clocks and progress only overwrite their field.
 */
#pragma once

#include "link/Console.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

// The windows as the connection logic and the live updates see them: each interface they reach
// is attached to the console for the fake's lifetime, records its calls in `calls` and keeps the
// state the windows would show. The dialog returns the choices queued in `choices`, first first,
// and "ERR" when none is left.
class FakeWindows
{
public:
    // The views are members, so they are fully built before this body attaches them. The console
    // is held by reference and must outlive the fake, since the destructor uses it again.
    explicit FakeWindows(Console &console) : console(console)
    {
        console.connectionDialog.attach(dialog);
        console.toolBar.attach(toolBar);
        console.systemClock.attach(systemPage);
        console.monitorCaptions.attach(monitorWindow);
        console.testCall.attach(testCall);
        console.backupProgress.attach(backup);
        console.callsPage.attach(callsPage);
        console.gatewayReset.attach(reset);
    }
    // Detaching happens here because the views still exist while the body runs; they are destroyed
    // right after it, and the console must not keep them beyond that. Each attach in the
    // constructor needs its matching detach here.
    ~FakeWindows()
    {
        console.connectionDialog.detach(dialog);
        console.toolBar.detach(toolBar);
        console.systemClock.detach(systemPage);
        console.monitorCaptions.detach(monitorWindow);
        console.testCall.detach(testCall);
        console.backupProgress.detach(backup);
        console.callsPage.detach(callsPage);
        console.gatewayReset.detach(reset);
    }
    // A copy's views would need to refer to the copy and be attached themselves, so copying is
    // ruled out; this also leaves the class without a move.
    FakeWindows(const FakeWindows &) = delete;
    FakeWindows &operator=(const FakeWindows &) = delete;

    // Filled by the test before the dialog is expected to run; each run takes the first entry.
    QList<ConnectionChoice> choices;
    int dialogRuns = 0;
    QStringList calls;
    QHash<QString, QString> captions;
    QHash<QString, bool> enabled;
    QString keyPressed;
    // Optional reaction to a button click, run after the click has been recorded.
    std::function<void(const QString &)> onBtnClick;
    ClockCaptions main;
    ClockCaptions monitor;
    QString sysStatus;
    QDate dtpDate;
    // The value -1 means no day has been set yet, as index 0 is a possible choice; backupValue
    // starts the same way.
    int cmbDay = -1;
    int backupMax = 0;
    int backupValue = -1;
    QString backupCount;

private:
    struct Dialog : ConnectionDialogHost
    {
        explicit Dialog(FakeWindows &w) : w(w) {}
        ConnectionChoice runConnectionDialog() override
        {
            ++w.dialogRuns;
            w.calls << QStringLiteral("dialog");
            // A default-constructed choice is the answer once the queue is used up, so an
            // unexpected extra dialog still returns and shows up in dialogRuns.
            return w.choices.isEmpty() ? ConnectionChoice{} : w.choices.takeFirst();
        }
        void saveHostHistory() override { w.calls << QStringLiteral("saveHostHistory"); }
        FakeWindows &w;
    };
    struct ToolBar : ToolBarSink
    {
        explicit ToolBar(FakeWindows &w) : w(w) {}
        void setButtonCaption(const QString &sKey, const QString &sCaption) override
        {
            w.captions[sKey] = sCaption;
        }
        void setButtonEnable(const QString &sKey, bool fEnable) override
        {
            w.enabled[sKey] = fEnable;
        }
        // Returns the value the test stored; clicks do not change it.
        QString getKetPressed() const override { return w.keyPressed; }
        void ucToolBar_BtnClick(const QString &key) override
        {
            w.calls << QStringLiteral("BtnClick ") + key;
            // An empty std::function throws when called, so a test that sets no reaction relies on
            // this check.
            if (w.onBtnClick)
                w.onBtnClick(key);
        }
        FakeWindows &w;
    };
    struct SystemPage : SystemClockView
    {
        explicit SystemPage(FakeWindows &w) : w(w) {}
        ClockCaptions clockCaptions() const override { return w.main; }
        void setClockCaptions(const ClockCaptions &captions) override { w.main = captions; }
        void setDtpDate(const QDate &date) override { w.dtpDate = date; }
        void setCmbDay(int index) override { w.cmbDay = index; }
        FakeWindows &w;
    };
    // MonitorCaptions and SystemClockView both declare clockCaptions and setClockCaptions.
    // Separate structs keep the two clocks apart: this one uses monitor, SystemPage uses main.
    struct MonitorWindow : MonitorCaptions
    {
        explicit MonitorWindow(FakeWindows &w) : w(w) {}
        ClockCaptions clockCaptions() const override { return w.monitor; }
        void setClockCaptions(const ClockCaptions &captions) override { w.monitor = captions; }
        void setSysStatus(const QString &caption) override { w.sysStatus = caption; }
        FakeWindows &w;
    };
    struct TestCall : TestCallView
    {
        explicit TestCall(FakeWindows &w) : w(w) {}
        void showTestCallFrames(bool accepted) override
        {
            w.calls << (accepted ? QStringLiteral("framHSTTest") : QStringLiteral("framHSTLogon"));
        }
        void enableTestCallStop() override { w.calls << QStringLiteral("cmdHSTStop"); }
        FakeWindows &w;
    };
    struct Backup : BackupProgressView
    {
        explicit Backup(FakeWindows &w) : w(w) {}
        // The maximum comes from the test and is 0 until it is set.
        int backupBarMaximum() const override { return w.backupMax; }
        void setBackupProgress(int value, const QString &countText) override
        {
            w.backupValue = value;
            w.backupCount = countText;
        }
        FakeWindows &w;
    };
    struct Calls : CallsPageView
    {
        explicit Calls(FakeWindows &w) : w(w) {}
        // The empty overrides in this struct only satisfy the interface: they leave no entry in
        // calls, so a test cannot observe them here.
        void rebuildCallsList(const QString &) override {}
        void RestartCDRTimer() override { w.calls << QStringLiteral("RestartCDRTimer"); }
        void CDRDownloadDone() override { w.calls << QStringLiteral("CDRDownloadDone"); }
        void clearCallsListLoaded() override { w.calls << QStringLiteral("clearCallsListLoaded"); }
        void callRecordStored(const CdrRec &, const QString &) override {}
        void callsCleared() override {}
        void showExportPath(const QString &) override {}
        void setCdrBarSkin(int) override {}
        FakeWindows &w;
    };
    struct Reset : GatewayResetSink
    {
        explicit Reset(FakeWindows &w) : w(w) {}
        void unloadMonitor() override { w.calls << QStringLiteral("unloadMonitor"); }
        void clearTimeSlotTables() override { w.calls << QStringLiteral("clearTimeSlotTables"); }
        FakeWindows &w;
    };

    Console &console;
    // The views receive *this while the object is still being built, which works because their
    // constructors only store the reference. They are declared after the recorded state, so they
    // are created after it and destroyed before it.
    Dialog dialog{*this};
    ToolBar toolBar{*this};
    SystemPage systemPage{*this};
    MonitorWindow monitorWindow{*this};
    TestCall testCall{*this};
    Backup backup{*this};
    Calls callsPage{*this};
    Reset reset{*this};
};
