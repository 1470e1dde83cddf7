#include "link/LiveStateAnswers.h"

#include "controls/common/BarMode.h"
#include "link/AnswerFields.h"
#include "link/Console.h"
#include "link/LiveUpdateSink.h"
#include "link/MonitorSink.h"

#include <QSet>

namespace {

// The alarm record: board, position, SIM, code, then three parameters.
enum AlarmField
{
    Board,
    Position,
    Slot,
    Code,
    Param1,
    Param2,
    Param3,
    AlarmFieldCount
};
constexpr int MonitorRecordSize = 7;
constexpr int SnapshotPorts = 32;
constexpr int SnapshotChannels = 30;
constexpr int HurriedSpeed = 2;

} // namespace

LiveStateAnswers::LiveStateAnswers(Console &console) : m_console(console) {}

bool LiveStateAnswers::handles(const QString &word)
{
    static const QSet<QString> words{"I_ALR", "A_STS", "A_STR", "A_MON", "A_CLM", "A_CLN",
                                     "OK",    "ERROR", "B_OK",  "P_OK",  "B_ER",  "P_ER"};
    return words.contains(word);
}

void LiveStateAnswers::handle(const QString &word, const QString &data)
{
    if (word == u"I_ALR") {
        alarm(data);
    } else if (word == u"A_STS") {
        portStatus(data);
    } else if (word == u"A_STR") {
        simStatistics(data);
    } else if (word == u"A_CLM" || word == u"A_CLN") {
        cells(word.right(3), data);
    } else if (word == u"A_MON") {
        snapshot(data);
    } else if (word == u"OK") {
        m_console.link.raiseWriteResult(true);
    } else if (word == u"ERROR") {
        refused();
    } else {
        statusLine(word, data);
    }
}

// The field list of a data part as windows may see it: the end marker and
// what follows it are empty texts, so an absent field never shows as "<end>".
// Empty when the data part holds more fields than a list can.
QStringList LiveStateAnswers::presentFields(const QString &data)
{
    return m_fields.presentFields(data, u",");
}

// f0 the SIM key (board, position, SIM digits; "000" is the gateway itself, SIM
// digit 0 a port), f1 the code, f2 to f4 its parameters.
void LiveStateAnswers::alarm(const QString &data)
{
    const QStringList fields = presentFields(data);
    if (fields.isEmpty()) {
        return;
    }
    const QList<int> digits = AnswerFields::getIndexs(fields[0]);
    if (digits.isEmpty()) {
        return;
    }
    QStringList record(AlarmFieldCount);
    record[Board] = QString::number(digits[0]);
    record[Position] = QString::number(digits[1]);
    record[Slot] = QString::number(digits[2]);
    record[Code] = fields[1];
    record[Param1] = fields[2];
    record[Param2] = fields[3];
    record[Param3] = fields[4];
    if (record[Code] == u"OK") {
        m_console.link.raiseWriteResult(true);
        return;
    }
    if (record[Code] == u"ERROR") {
        m_console.link.raiseWriteResult(false);
        return;
    }
    liveUpdate(QStringLiteral("ALR"), record);
    if (digits[2] != 0 && GatewayData::validKey(digits[0], digits[1], digits[2])) {
        registration(digits[0], digits[1], digits[2], record, fields[2]);
    }
}

void LiveStateAnswers::registration(int board, int position, int slot, QStringList &record,
                                    const QString &network)
{
    QString &regStatus = m_console.data.Gateway.sim(board, position, slot).RegStatus;
    const QString &code = record[Code];
    if (code == u"21") {
        regStatus = network;
    } else if (code == u"22") {
        regStatus = QStringLiteral("REGISTERATION");
    } else if (code == u"23") {
        regStatus = QStringLiteral("REGISTERED");
    } else if (code == u"24") {
        regStatus = QStringLiteral("UNREGISTERED");
    } else if (code == u"40") {
        record[Code] = QStringLiteral("1");
        liveUpdate(QStringLiteral("SIM"), record);
    }
}

void LiveStateAnswers::portStatus(const QString &data)
{
    const QStringList fields = presentFields(data);
    if (fields.isEmpty()) {
        return;
    }
    m_console.monitor->updateSTS(fields);
    m_console.monitorBar.run().setProgressSpeed(BarMode::Refresh, HurriedSpeed);
    m_console.data.Flags.refreshAnswered = true;
}

void LiveStateAnswers::simStatistics(const QString &data)
{
    const QStringList fields = presentFields(data);
    if (!fields.isEmpty()) {
        m_console.monitor->updateSTR(fields);
    }
}

void LiveStateAnswers::cells(const QString &key, const QString &data)
{
    const QStringList fields = presentFields(data);
    if (!fields.isEmpty()) {
        liveUpdate(key, fields);
    }
}

// The data part holds one state character per port in port-key order ("11"
// first, "84" last), then one per B-channel 1 to 30; missing ones are empty.
void LiveStateAnswers::snapshot(const QString &data)
{
    MonitorSink &monitor = *m_console.monitor;
    QStringList record(MonitorRecordSize);
    for (int i = 0; i < SnapshotPorts; ++i) {
        const int board = i / GatewayData::Positions + 1;
        const int position = i % GatewayData::Positions + 1;
        record[0] = QString::number(board) + QString::number(position);
        record[1] = data.mid(i, 1);
        monitor.UpdateSimStatus(QStringLiteral("PRT"), record);
    }
    for (int channel = 1; channel <= SnapshotChannels; ++channel) {
        record[0] = QString::number(channel);
        record[1] = data.mid(SnapshotPorts + channel - 1, 1);
        monitor.UpdateSimStatus(QStringLiteral("BCH"), record);
    }
}

// A refused status request counts as answered, so the refresh goes on; the
// same line refuses the write in flight.
void LiveStateAnswers::refused()
{
    m_console.monitorBar.run().setProgressSpeed(BarMode::Refresh, HurriedSpeed);
    m_console.data.Flags.refreshAnswered = true;
    m_console.link.raiseWriteResult(false);
}

void LiveStateAnswers::statusLine(const QString &word, const QString &data)
{
    QStringList fields = presentFields(data);
    if (fields.isEmpty()) {
        return;
    }
    fields[0] = word;
    liveUpdate(QStringLiteral("STATUS"), fields);
}

void LiveStateAnswers::liveUpdate(const QString &key, const QStringList &fields)
{
    m_console.liveUpdate->RealTimeUpdate(key, fields);
}
