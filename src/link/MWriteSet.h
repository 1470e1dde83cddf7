#pragma once

#include "link/PumpQuestion.h"
#include "link/StatusStripRun.h"
#include "link/StripJob.h"
#include "model/ItemTable.h"

#include <QObject>
#include <QString>

class Console;
class CoolProgressRun;

// The write and refresh pumps. The write pump sends the write queue's commands one per step of
// the status strip's write-type job, feeds every acknowledged command back into the answer
// parser, and lets the operator retry, skip or abandon a command that was refused or not
// acknowledged in time. The refresh pump walks the monitor's status requests, one per step of
// the monitor's bar, without retries. Both handle their clock's step events themselves from the
// moment the object is created.
class MWriteSet : public QObject
{
    Q_OBJECT

public:
    // What the "connect" panel shows before the description of the command being sent.
    inline static const QString SendData = QStringLiteral("send data : ");
    inline static const QString SendDataTo = QStringLiteral("send data to: ");

    // How a filler starts its write-type job: settings pages take the defaults; command files
    // ("file", the operator's time-out), backups and restores ("backup") and the test-call dial
    // (the dial's job code, 20 ms) give their own.
    struct WriteJob
    {
        QString kind = StripJob::Write;
        int writeMode = StripJob::WriteCode;
        int interval = StatusStripRun::WriteStepTime;
        // "send data to: " for the port, SIM and single DELA-entry writes.
        QString panelPrefix = SendData;
        // Pages that test the link before their builder runs, or that send without the test,
        // pass false.
        bool testLink = true;
        // The pages that say so tell "No change in the data!!" when their builder queued nothing.
        bool noChangeNotice = false;
    };

    explicit MWriteSet(Console &console, QObject *parent = nullptr);

    // Starts the job over the commands a page's builder queued: they become the write queue,
    // entry 0 is sent at once and the strip's job started with one step per command. False when
    // a write-type job is still running (the operator is told, and that job goes on as it was),
    // when the link is down, or when no command was queued; nothing is sent then.
    bool startWrite(const ItemTable &commands, const WriteJob &job);
    bool startWrite(const ItemTable &commands) { return startWrite(commands, WriteJob{}); }

    // True, with the operator told, while a write-type job runs: nothing may start another then.
    bool refuseWhileWriting();

    // One step of the write job.
    void writeQueue();

    // The monitor's "Refresh": one status request per port, one per 300 ms step.
    bool startRefresh();
    // One step of the refresh.
    void RefreshQueue();

    // The status strip's step handler for the write-type job code, and the monitor bar's step
    // handler for the refresh run.
    void onStripStep(int tCode);
    void onMonitorBarStep(int tCode);

signals:
    // The write-type job's last command was acknowledged and none was skipped or refused; sent
    // while the job still runs, just before it ends.
    void jobCompleted();

private:
    StatusStripRun &strip();
    CoolProgressRun &monitorBar();
    void sendWrite();
    void resumeBars();
    void clearResult();
    void acknowledged();
    void finishJob();
    void sendNext();
    void notAcknowledged();
    void abandon(const QString &description);
    void onJobRanOut();
    void sendRefresh();
    void endRefresh();
    void tell(const QString &text, const QString &title);

    Console &console;
    // The write job stands still while it is open.
    PumpQuestion question;
};
