#pragma once

#include "controls/common/CoolProgressClock.h"
#include "link/CSpooling.h"
#include "link/StatusStripClock.h"
#include "model/ItemTable.h"
#include "model/MGroupData.h"

#include <QObject>

#include <memory>

class AnswerParser;
class BackupSink;
class ConfigAnswerSink;
class DebugSink;
class DebugView;
class ForwardSink;
class LiveUpdateSink;
class MonitorSink;
class PageFiller;
class Prompter;

// The console's process-wide state: the gateway data record and flags, the one
// link, the three command queues and the clocks that pace them. Created once in
// main(); the windows attach to it through the sink pointers, which stay null
// where no window is there (tests, a window not yet loaded).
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

    Prompter *prompter = nullptr;
    DebugSink *debugSink = nullptr;
    DebugView *debugView = nullptr;
    ForwardSink *forwardSink = nullptr;
    LiveUpdateSink *liveUpdate = nullptr;
    MonitorSink *monitor = nullptr;
    PageFiller *pageFiller = nullptr;
    BackupSink *backup = nullptr;
    ConfigAnswerSink *configSink = nullptr;

    // The write-result handler: the one place where an acknowledgement or a
    // refusal sets writeOK / writeFailed and hurries the running job.
    void onWriteResult(bool isOK);

    // The test every action that sends makes first: true when the link is up; otherwise
    // the operator is told "the gateway not connected, you must to connect first.".
    bool linkUpOrTell();

    AnswerParser &parser() { return *m_parser; }

private:
    std::unique_ptr<AnswerParser> m_parser;
};
