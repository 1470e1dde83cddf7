#pragma once

#include "cdr/CallsReport.h"
#include "cdr/CdrRec.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>

#include <array>

class Console;
class CoolProgressRun;

// The call-record download from the gateway's 16 controllers, paced by the calls page's bar
// (ucCDRProg, one request per step), and its automatic schedule (tmrCDRLimit, one tick a
// minute). A record is on the disk, marked as awaiting its confirmation, before the gateway is
// told it may drop it; the confirmation counts it as done. While a record awaits, for at most
// ConfirmTime, the bar holds still and no further request goes out. A record whose confirmation
// never came stays stored, and when the gateway sends it again it is acknowledged again, not
// stored twice.
class CdrDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 17; // one per controller index 1 to 16; the last is unused
    static constexpr int StepTime = 1000;
    // The tick of a step an awaited answer has arrived in, so the next step comes at once.
    static constexpr int HurriedSpeed = 2;
    static constexpr int ScheduleInterval = 60000;
    // How long an acknowledged record may wait for its confirmation.
    static constexpr int ConfirmTime = 2000;
    using Entry = QPair<QString, QString>; // command, description
    using Slots = std::array<CdrRec, SlotCount>;

    explicit CdrDownloader(Console &console, QObject *parent = nullptr);

    void StartCDRDownload();
    void CDRQueue();
    void CDRDownloadDone();
    void RestartCDRTimer();
    // The stop button.
    void stopDownload();
    // One minute of the schedule.
    void scheduleTick();
    // The bar's end event: the next batch of record requests, or the end of the download.
    void recordPhaseStep();

    // The parser's call-record rules; they change nothing while no download runs.
    void onConfirmation(const QString &line);
    void onAnswer(const QString &data);

    // The record requests of one phase: sweeps over the controllers, one request each per sweep
    // while it holds more than reserve records not yet asked for, until a sweep passes 50
    // entries. total grows by the records expected when firstPhase is set, up to the largest
    // total it can hold.
    static QList<Entry> buildRecordBatch(const Slots &buffers, int reserve, bool firstPhase,
                                         qint32 &total);
    static int getMCUIndex(int board, int pairDigit);
    static QString getMCU_XY(int index);
    // -1 for a key other than board 1 to 8 followed by 1 or 3.
    static int slotOfKey(const QString &key);

    bool CdrBusy() const { return busy; }
    const CdrRec &slot(int index) const { return m_slots[index]; }
    qint32 CdrDone() const { return done; }
    qint32 CdrTotal() const { return total; }
    int CdrPercent() const { return percent; }
    bool scheduleEnabled() const { return tmrCDRLimit.isActive(); }
    int scheduleInterval() const { return tmrCDRLimit.interval(); }
    CallsReport &report() { return m_report; }

private:
    CoolProgressRun &bar();
    void send(const QString &command);
    void onCount(int slot, const QString &count);
    void onRecord(int slot, QStringList &fields);
    void awaitConfirmation(int slot);
    void acknowledge(int slot);
    void endAwaiting();
    void confirmationTimedOut();
    void storeFailed();
    void confirmed(int slot);
    void sendFirst(int skin);

    Console &console;
    CallsReport m_report;
    Slots m_slots;
    QList<Entry> queue;
    int queueIndex = 0;
    int CdrPhase = 0;
    bool busy = false;
    qint32 done = 0;
    qint32 total = 0;
    int percent = 0;
    int CdrReserve = 0;
    int awaitingSlot = -1; // the slot whose record awaits its confirmation
    QTimer confirmTimer;
    QTimer tmrCDRLimit;
};
