#pragma once

#include "cdr/CdrDownloader.h"
#include "controls/common/CoolProgressClock.h"
#include "link/Attached.h"
#include "link/BackupJob.h"
#include "link/BackupSink.h"
#include "link/CSpooling.h"
#include "link/ConfigAnswerSink.h"
#include "link/DebugSink.h"
#include "link/DebugView.h"
#include "link/ForwardSink.h"
#include "link/LiveUpdateSink.h"
#include "link/MWriteSet.h"
#include "link/MonitorSink.h"
#include "link/PageFiller.h"
#include "link/ReadQueuePump.h"
#include "link/StatusStripClock.h"
#include "link/TslTableSink.h"
#include "link/UnattendedPrompter.h"
#include "mainwin/BackupProgressView.h"
#include "mainwin/CallsPageView.h"
#include "mainwin/ConnectionDialogHost.h"
#include "mainwin/MonitorCaptions.h"
#include "mainwin/SystemClockView.h"
#include "mainwin/TestCallView.h"
#include "mainwin/ToolBarSink.h"
#include "model/GatewayResetSink.h"
#include "model/ItemTable.h"
#include "model/MGroupData.h"
#include "model/MGroupTable.h"

#include <QObject>

#include <memory>

class AnswerParser;

// The console's process-wide state: the gateway data record and flags, the one link, the three
// command queues with the clocks that pace them and their pumps, and the group table. Created
// once in main(). The windows attach themselves to the interfaces below; where no window is
// attached (tests, a window not yet loaded) a do-nothing stand-in answers, and the prompter
// answers every question with its default button.
class Console : public QObject
{
    Q_OBJECT

public:
    explicit Console(QObject *parent = nullptr);
    ~Console() override;

    MGroupData data;
    CSpooling link;

    ItemTable readQueue;
    ItemTable writeQueue;
    ItemTable refreshQueue;

    CoolProgressClock loadingBar; // the main window's prgLoading: the read queue
    CoolProgressClock cdrBar;     // ucCDRProg: the call-record download
    CoolProgressClock statsBar;   // the statistics window's prgLoading
    CoolProgressClock monitorBar; // the monitor's ucCoolProgressBar: the status refresh
    StatusStripClock strip;       // ucProgress: connect, log-on, receive and write-type jobs

    bool g_Receiving = false;
    QString g_DBG_Filter;

    Attached<DebugSink, NoDebugSink> debugSink;
    Attached<Prompter, UnattendedPrompter> prompter{debugSink};
    Attached<DebugView, NoDebugView> debugView;
    Attached<ForwardSink, NoForwardSink> forwardSink;
    Attached<LiveUpdateSink, NoLiveUpdateSink> liveUpdate;
    Attached<MonitorSink, NoMonitorSink> monitor;
    Attached<PageFiller, NoPageFiller> pageFiller;
    Attached<BackupSink, NoBackupSink> backup;
    Attached<ConfigAnswerSink, NoConfigAnswerSink> configSink;
    Attached<ConnectionDialogHost, NoConnectionDialogHost> connectionDialog;
    Attached<ToolBarSink, NoToolBarSink> toolBar;
    Attached<SystemClockView, NoSystemClockView> systemClock;
    Attached<MonitorCaptions, NoMonitorCaptions> monitorCaptions;
    Attached<TestCallView, NoTestCallView> testCall;
    Attached<BackupProgressView, NoBackupProgressView> backupProgress;
    Attached<CallsPageView, NoCallsPageView> callsPage;
    Attached<GatewayResetSink, NoGatewayResetSink> gatewayReset;
    Attached<TslTableSink, NoTslTableSink> tslTables;

    // The pumps step themselves on their clocks' events from here on.
    ReadQueuePump readPump{*this};
    MWriteSet writePump{*this};
    MGroupTable groups{data};
    // The call-record download on ucCDRProg and its schedule, with the calls database.
    CdrDownloader cdrDownload{*this};
    // The backup or restore in progress; it outlives the wizard that started it.
    BackupJob backupJob{*this};

    // The write-result handler: the one place where an acknowledgement or a refusal sets
    // writeOK / writeFailed and hurries the running job, unless a question holds the job.
    void onWriteResult(bool isOK);

    // The test every action that sends makes first: true when the link is up; otherwise
    // the operator is told "the gateway not connected, you must to connect first.".
    bool linkUpOrTell();

    AnswerParser &parser() { return *m_parser; }

private:
    std::unique_ptr<AnswerParser> m_parser;
};
