/*
 * Downloads call records in phases paced by the progress bar: one request goes out per step, and
 * the end of a run builds the next batch. The first phase asks for counts, the later ones for
 * records, until a batch comes out empty and the minute timer takes over. Answers arrive
 * separately through onAnswer and onConfirmation, which update the slot of the controller named in
 * the key. The flag busy shuts out late events, and awaitingSlot lets one record at a time go
 * through storing, acknowledging and confirming.
 */
#include "cdr/CdrDownloader.h"

#include "cdr/CdrDecoder.h"
#include "controls/common/BarMode.h"
#include "controls/common/CoolProgressRun.h"
#include "link/AnswerFields.h"
#include "link/Console.h"
#include "model/NumberText.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int BatchLimit = 50;
const QString CountAnswer = QStringLiteral("2");
const QString RecordAnswer = QStringLiteral("1");
const QString Confirmation = QStringLiteral("OK#");
const QString StoreError = QStringLiteral("Error: can't store the call record: ");
constexpr CoolProgressRun::PauseOwner Awaiting = CoolProgressRun::PauseOwner::CallConfirmation;

QString mcuOfKey(const QString &key)
{
    return key.endsWith(u'3') ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace

CdrDownloader::CdrDownloader(Console &console, QObject *parent)
    : QObject(parent), console(console), m_report(console)
{
    connect(&bar(), &CoolProgressRun::progressTime, this, [this](int tCode, int) {
        // The bar may report other modes, and a step can come after the download has ended.
        if (tCode != BarMode::Read || !busy)
            return;
        // Once the phase's last request has had its step nothing more is awaited: the rest of
        // the run passes hurried, so the next phase follows at once instead of after idle ticks.
        if (queueIndex >= queue.size() - 1)
            bar().setProgressSpeed(BarMode::Read, HurriedSpeed);
        else
            bar().RestoreSpeed(BarMode::Read);
        CDRQueue();
    });
    connect(&bar(), &CoolProgressRun::progressTimeEnd, this, [this](int) { recordPhaseStep(); });
    connect(&tmrCDRLimit, &QTimer::timeout, this, &CdrDownloader::scheduleTick);
    bar().setText(QStringLiteral("CDR Downloading progres"));
    confirmTimer.setSingleShot(true);
    confirmTimer.setInterval(ConfirmTime);
    connect(&confirmTimer, &QTimer::timeout, this, &CdrDownloader::confirmationTimedOut);
}

CoolProgressRun &CdrDownloader::bar()
{
    return console.cdrBar.run();
}

int CdrDownloader::getMCUIndex(int board, int pairDigit)
{
    // Board 3 gives index 5 for digit 1 and 6 for digit 3; getMCU_XY turns these back into "31"
    // and "33".
    return (pairDigit + 2) / 2 + (board - 1) * 2;
}

QString CdrDownloader::getMCU_XY(int index)
{
    if (index % 2)
        return QString::number((index + 1) / 2) + u'1';
    return QString::number(index / 2) + u'3';
}

int CdrDownloader::slotOfKey(const QString &key)
{
    // The length is tested first, so both characters exist when they are read. The result is the
    // controller index less one, which is why callers add 1 before getMCU_XY.
    if (key.size() != 2 || key[0] < u'1' || key[0] > u'8' || (key[1] != u'1' && key[1] != u'3'))
        return -1;
    return getMCUIndex(key[0].digitValue(), key[1].digitValue()) - 1;
}

void CdrDownloader::send(const QString &command)
{
    console.link.SendCommand(command, false);
}

void CdrDownloader::StartCDRDownload()
{
    tmrCDRLimit.stop();
    tmrCDRLimit.setInterval(ScheduleInterval);
    console.data.Cdr.Minutes = 0;
    // Closes a download still running, with its pause and its unwritten confirmations, before the
    // counters and slots are reset.
    CDRDownloadDone();
    done = total = percent = 0;
    CdrReserve = 0;
    for (CdrRec &record : m_slots)
        record.Remaining = -1;
    queue.clear();
    queueIndex = 0;
    CdrPhase = 0;
    for (int board = 1; board <= 8; ++board) {
        for (int digit : {1, 3}) {
            queue.append(
                {QStringLiteral("R_CDR%1%2,2").arg(board).arg(digit),
                 QStringLiteral("CDR Count  PORT: %1 MCU: %2").arg(board).arg(digit == 1 ? 1 : 2)});
        }
    }
    // Set only here, because CDRDownloadDone above clears it.
    busy = true;
    bar().setText(queue.first().second);
    sendFirst(1);
}

void CdrDownloader::sendFirst(int skin)
{
    bar().setVisible(true);
    console.callsPage->setCdrBarSkin(skin);
    // The first request goes out at once; CDRQueue sends the others from index 1 on, one per step
    // of the bar.
    send(queue.first().first);
    bar().StartProgress(BarMode::Read, StepTime, int(queue.size()));
}

void CdrDownloader::CDRQueue()
{
    // The bar has as many steps as the queue has entries, and one was sent before it started, so
    // there is a step with nothing left to send.
    if (queueIndex >= queue.size() - 1)
        return;
    ++queueIndex;
    const Entry &entry = queue[queueIndex];
    bar().setText(CdrPhase == 0
                      ? entry.second
                      : u' ' + QString::number(percent) + QStringLiteral("%   ") + entry.second);
    send(entry.first);
}

void CdrDownloader::CDRDownloadDone()
{
    // Cleared first, so that a bar event or an answer during the rest of the clean-up changes
    // nothing.
    busy = false;
    bar().EndProgress(BarMode::Read);
    endAwaiting();
    m_report.writeConfirmations();
    bar().setText(QStringLiteral("Done ..."));
    tmrCDRLimit.stop();
    tmrCDRLimit.setInterval(ScheduleInterval);
    console.data.Cdr.Minutes = 0;
}

void CdrDownloader::RestartCDRTimer()
{
    CdrConfig &config = console.data.Cdr;
    tmrCDRLimit.stop();
    config.Minutes = 0;
    // A limit of zero switches the schedule off: the timer stays stopped.
    if (NumberText::wholeNumber(config.DownLimit) != 0) {
        tmrCDRLimit.setInterval(ScheduleInterval);
        tmrCDRLimit.start();
        bar().setText(QStringLiteral("Next check will start in ") + config.DownLimit +
                      QStringLiteral(" min"));
    } else {
        tmrCDRLimit.setInterval(0);
        bar().setText(QStringLiteral("Auto downloading is disable"));
    }
}

void CdrDownloader::stopDownload()
{
    bar().EndProgress(BarMode::Read);
    CDRDownloadDone();
    // Ending the download leaves the timer stopped, so the schedule has to be started afterwards.
    RestartCDRTimer();
}

void CdrDownloader::scheduleTick()
{
    // Minutes without a connection are not counted.
    if (!console.link.isConnected())
        return;
    CdrConfig &config = console.data.Cdr;
    ++config.Minutes;
    const qint32 limit = NumberText::wholeNumber(config.DownLimit);
    bar().setText(QStringLiteral("Next check will start in ") +
                  QString::number(qint64(limit) - config.Minutes) + QStringLiteral(" min"));
    // With a limit of 5 the text counts 4, 3, 2, 1, 0 and the fifth tick starts the download,
    // which stops this timer until it is over.
    if (limit <= config.Minutes) {
        StartCDRDownload();
        config.Minutes = 0;
    }
}

QList<CdrDownloader::Entry> CdrDownloader::buildRecordBatch(const Slots &buffers, int reserve,
                                                            bool firstPhase, qint32 &total)
{
    QList<Entry> batch;
    // Summed in 64 bits, as the counts of several controllers can exceed what total holds; the sum
    // is capped at the end.
    qint64 expected = total;
    std::array<qint64, SlotCount> taken{};
    bool appended = true;
    // Sweeping shares the requests out: with 3 records on one controller and 1 on another, the
    // first sweep takes both and the next two only the first. The limit is tested between sweeps,
    // so 16 well-filled controllers give 16, 32, 48 and then 64 entries.
    for (bool firstSweep = true; appended && batch.size() <= BatchLimit; firstSweep = false) {
        appended = false;
        for (int i = 0; i < SlotCount; ++i) {
            if (qint64(buffers[i].Remaining) - taken[i] <= reserve)
                continue;
            // Adds all that a controller holds, once, even when this batch asks for only part of
            // it.
            if (firstSweep && firstPhase)
                expected += qint64(buffers[i].Remaining) - reserve;
            const QString key = getMCU_XY(i + 1);
            batch.append(
                {QStringLiteral("R_CDR") + key + QStringLiteral(",1"),
                 QStringLiteral("PORT: ") + key[0] + QStringLiteral(" MCU: ") + mcuOfKey(key)});
            ++taken[i];
            appended = true;
        }
    }
    total = qint32(std::min<qint64>(expected, std::numeric_limits<qint32>::max()));
    return batch;
}

void CdrDownloader::recordPhaseStep()
{
    if (!busy)
        return;
    queueIndex = 0;
    CdrPhase = 1;
    // A total of 0 marks the first record phase. A request whose record was not confirmed left
    // Remaining as it was, so it is asked for again here.
    queue = buildRecordBatch(m_slots, CdrReserve, total == 0, total);
    if (queue.isEmpty()) {
        CDRDownloadDone();
        RestartCDRTimer();
        return;
    }
    bar().EndProgress(BarMode::Read);
    sendFirst(0);
}

void CdrDownloader::onAnswer(const QString &data)
{
    if (!busy)
        return;
    QStringList fields = AnswerFields::splitString(data, QStringLiteral(","));
    if (fields.isEmpty())
        return;
    const int index = slotOfKey(fields[0]);
    if (index < 0)
        return;
    if (fields[1] == CountAnswer)
        onCount(index, fields[2]);
    else if (fields[1] == RecordAnswer)
        onRecord(index, fields);
}

void CdrDownloader::onCount(int index, const QString &count)
{
    // An end marker in place of the count is read as an empty text.
    m_slots[index].Remaining =
        NumberText::wholeNumber(count == AnswerFields::EndMarker ? QString() : count);
    bar().setProgressSpeed(BarMode::Read, HurriedSpeed);
}

// While one record awaits its confirmation no other is taken: the same record again gets its
// acknowledgement again, any other stays with the gateway for a later request.
void CdrDownloader::onRecord(int index, QStringList &fields)
{
    CdrRec &record = m_slots[index];
    if (awaitingSlot >= 0) {
        if (awaitingSlot == index && fields[2] == record.RecordId)
            acknowledge(index);
        return;
    }
    // Decoded into a copy, so an answer that is refused or cannot be stored leaves the slot's
    // other fields alone.
    CdrRec decoded = record;
    const bool real = CdrDecoder(console.data.Cdr.DateFormat).DecodeCDRLine(fields, decoded);
    record.RecordId = decoded.RecordId;
    // Nothing more expected, "no record" or a missing id: the controller drops out of the
    // following batches, and nothing is acknowledged.
    if (record.Remaining <= CdrReserve || !real || decoded.RecordId.isEmpty()) {
        record.Remaining = -1;
        return;
    }
    if (!m_report.storeAwaiting(getMCU_XY(index + 1), decoded)) {
        storeFailed();
        return;
    }
    decoded.State = 1;
    // The slot must be filled before the acknowledgement, which takes RecordId from it, and State
    // 1 is what onConfirmation looks for.
    record = decoded;
    awaitConfirmation(index);
}

void CdrDownloader::awaitConfirmation(int index)
{
    awaitingSlot = index;
    bar().PauseProgress(true, Awaiting);
    acknowledge(index);
}

// The confirmation's time counts from the acknowledgement sent last.
void CdrDownloader::acknowledge(int index)
{
    // Slot 4 with record 57 sends "C_CDR31,2,57".
    send(QStringLiteral("C_CDR") + getMCU_XY(index + 1) + QStringLiteral(",2,") +
         m_slots[index].RecordId);
    confirmTimer.start();
}

// A confirmation that comes after its time still counts the record, which is stored. One whose
// record the operator cleared meanwhile counts it too: the gateway has let it go.
void CdrDownloader::onConfirmation(const QString &line)
{
    if (!busy || !line.startsWith(Confirmation))
        return;
    // The key is the two characters after the prefix: "OK#31" means slot 4. Once a record is
    // counted its State is 2, so a repeated confirmation ends here.
    const int index = slotOfKey(line.mid(Confirmation.size(), 2));
    if (index < 0 || m_slots[index].State != 1)
        return;
    // Noted before endAwaiting resets the slot; it decides below whether a confirmation without a
    // stored mark still counts.
    const bool awaited = index == awaitingSlot;
    if (awaited)
        endAwaiting();
    if (!m_report.confirm(getMCU_XY(index + 1), m_slots[index]) && !awaited)
        return;
    confirmed(index);
}

void CdrDownloader::confirmed(int index)
{
    CdrRec &record = m_slots[index];
    ++done;
    --record.Remaining;
    record.State = 2;
    bar().setProgressSpeed(BarMode::Read, HurriedSpeed);
    // 30 of 120 give 25 percent. The product is taken in 64 bits, and a total of 0 must not
    // divide.
    if (total > 0)
        percent = int(qint64(done) * 100 / total);
}

void CdrDownloader::endAwaiting()
{
    // Makes the call harmless when nothing awaits, as at the start of a download.
    if (awaitingSlot < 0)
        return;
    awaitingSlot = -1;
    confirmTimer.stop();
    bar().PauseProgress(false, Awaiting);
}

// The record stays stored and marked; a gateway that kept it sends it again later.
void CdrDownloader::confirmationTimedOut()
{
    // Remaining and State stay as they are, so the next batch can ask again and a late
    // confirmation is still accepted.
    endAwaiting();
    bar().setProgressSpeed(BarMode::Read, HurriedSpeed);
}

// The operator hears of it once: the download ends as the stop button ends it.
void CdrDownloader::storeFailed()
{
    // Read before the stop, which writes confirmations through the same database and could replace
    // the error text.
    const QString error = m_report.lastError();
    stopDownload();
    console.prompter->tell(StoreError + error, QStringLiteral("Error"), Prompter::Icon::Critical);
}
