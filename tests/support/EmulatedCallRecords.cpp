/*
 * Plays the gateway's side of the call-record exchange from one queue of records per controller
 * key. A record request reads the head of the queue and leaves it there; the acknowledgement with
 * the same id takes it off, so a client moves on by alternating the two. Counters, delays and the
 * confirm mode decide whether an answer is returned at once, sent later by timer or withheld.
 * Answers and timers capture this object, so it has to live as long as they can run.
 */
#include "EmulatedCallRecords.h"

#include "GatewayEmulator.h"

#include <QRandomGenerator>
#include <QTimer>

namespace {

const QString FullFields = QStringLiteral(
    "S%1,0551234%1,0559876,05301425041207,05301425041207,10321425041207,16,31,20,512,42501");

} // namespace

EmulatedCallRecords::EmulatedCallRecords(GatewayEmulator &gateway) : m_gateway(gateway)
{
    gateway.setAnswer(QStringLiteral("R_CDR"), [this](const QString &arguments) {
        return arguments.endsWith(QStringLiteral(",2")) ? countAnswer(arguments)
                                                        : recordAnswer(arguments);
    });
    gateway.setAnswer(QStringLiteral("C_CDR"),
                      [this](const QString &arguments) { return commit(arguments); });
}

void EmulatedCallRecords::addRecord(const QString &key, const Record &record)
{
    m_store[key].append(record);
}

void EmulatedCallRecords::addRecords(const QString &key, int count, int firstId)
{
    for (int i = 0; i < count; ++i) {
        const QString id = QString::number(firstId + i);
        addRecord(key, {id, QStringLiteral("137"), FullFields.arg(id)});
    }
}

void EmulatedCallRecords::addSampleRecords(int count, const QDateTime &end)
{
    // Seeded with count alone, so a new draw put between the existing ones changes the records
    // that follow it.
    QRandomGenerator random{quint32(count)};
    for (int mcu = 0; mcu < 16; ++mcu) {
        // Two controllers per board: mcu 0 gives "11", 5 gives "33" and 15 gives "83".
        const QString key = QString::number(mcu / 2 + 1) + (mcu % 2 ? u'3' : u'1');
        // Starts count times 600 s back; the steps below average about that, so the last call
        // lands near end.
        QDateTime at = end.addSecs(-qint64(count) * 600);
        for (int i = 1; i <= count; ++i) {
            at = at.addSecs(random.bounded(60, 1140));
            // The parts use separate bits, so | can join them; 137, for example, is 128 + 8 + 1.
            const int flags = (random.bounded(4) ? 0 : 128) | random.bounded(2) * 64 |
                              (random.bounded(4) + 1) * 8 | (random.bounded(8) ? 1 : 4);
            const QDateTime answered = at.addSecs(random.bounded(3, 25));
            const QDateTime ended = answered.addSecs(random.bounded(5, 600));
            const QStringList fields{
                QStringLiteral("89972012%1").arg(random.bounded(10000000, 99999999)),
                QStringLiteral("0%1").arg(random.bounded(500000000, 599999999)),
                QStringLiteral("0%1").arg(random.bounded(210000000, 299999999)),
                stamp(at),
                stamp(answered),
                stamp(ended),
                QString::number(random.bounded(8) ? 16 : 17),
                QString::number(random.bounded(8) ? 31 : 34),
                QString::number(random.bounded(8, 31)),
                QString::number(random.bounded(512, 885)),
                random.bounded(2) ? QStringLiteral("42501") : QStringLiteral("42502")};
            addRecord(key, {QString::number(i), QString::number(flags), fields.join(u',')});
        }
    }
}

QString EmulatedCallRecords::stamp(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // Qt counts Monday 1 to Sunday 7; % 7 + 1 turns Sunday into 1 and Saturday into 7.
    return QString::asprintf("%02d%02d%02d%02d%02d%02d%02d", clock.second(), clock.minute(),
                             clock.hour(), date.day(), date.dayOfWeek() % 7 + 1, date.month(),
                             date.year() % 100);
}

QString EmulatedCallRecords::recordLine(const QString &key, const Record &record)
{
    return QStringLiteral("A_CDR") + key + QStringLiteral(",1,") + record.id + u',' + record.flags +
           u',' + record.fields;
}

QStringList EmulatedCallRecords::countAnswer(const QString &arguments) const
{
    const QString key = arguments.left(2);
    return {QStringLiteral("A_CDR") + key + QStringLiteral(",2,") +
            QString::number(recordCount(key))};
}

QStringList EmulatedCallRecords::recordAnswer(const QString &arguments)
{
    // -1 passes both tests and is not counted down; after stopAfter(2) the third request stays
    // unanswered. The answer for an empty queue counts too.
    if (m_answersLeft == 0)
        return {};
    if (m_answersLeft > 0)
        --m_answersLeft;
    const QString key = arguments.left(2);
    const QList<Record> &records = m_store[key];
    // An empty queue answers "A_CDR11,1,0,255," for key 11, ending in the comma before the empty
    // fields.
    if (records.isEmpty())
        return later(m_recordDelay,
                     {recordLine(key, {QStringLiteral("0"), QStringLiteral("255"), QString()})});
    return later(m_recordDelay, {recordLine(key, records.first())});
}

// The lines as they stand when the delay is over; none are sent to a link closed meanwhile.
QStringList EmulatedCallRecords::later(int delay, const QStringList &lines)
{
    if (delay <= 0)
        return lines;
    QTimer::singleShot(delay, &m_gateway, [this, lines] { m_gateway.sendLines(lines); });
    return {};
}

QStringList EmulatedCallRecords::commit(const QString &arguments)
{
    const QStringList parts = arguments.split(u',');
    const QString key = parts.value(0);
    QList<Record> &records = m_store[key];
    // Queued before the id is checked, so the link closes whatever id came; the zero timer lets
    // this call return first.
    if (m_confirm == Confirm::HangUp)
        QTimer::singleShot(0, &m_gateway, [this] { m_gateway.closeConnections(); });
    if (m_confirm == Confirm::Refuse || m_confirm == Confirm::HangUp || records.isEmpty() ||
        records.first().id != parts.value(2))
        return {};
    // Dropped before the confirmation is decided, so after a lost "OK#" the next request already
    // gives the following record.
    records.removeFirst();
    if (m_closeAfter == 0 || m_confirm == Confirm::Lost)
        return {};
    // With closeAfterConfirmations(2) the second commit brings the count to 0 and starts the
    // closing timer after the confirmation's, with the same delay.
    const QStringList lines = later(m_confirmDelay, confirmation(key));
    // Closed after the confirmation has gone out.
    if (m_closeAfter > 0 && --m_closeAfter == 0)
        QTimer::singleShot(m_confirmDelay, &m_gateway, [this] { m_gateway.closeConnections(); });
    return lines;
}

QStringList EmulatedCallRecords::confirmation(const QString &key)
{
    const QString ok = QStringLiteral("OK#") + key;
    switch (m_confirm) {
    case Confirm::Twice:
        return {ok, ok};
    case Confirm::MidLine:
        return {u'x' + ok};
    default:
        return {ok};
    }
}
