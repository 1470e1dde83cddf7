/*
 * Keeps the state of ports, channels and lamps in members and builds the answers to the monitor's
 * read commands from them at the time of the request. Enable commands write into the same arrays,
 * so the next "R_MON" shows what a "C_STB" or "C_STP" changed. Empty statistics or cell fields, or
 * a silent reply mode, leave the matching request unanswered. Alarm lines run apart from this: a
 * timer sends them without touching the state.
 */
#include "EmulatedMonitor.h"

#include "GatewayEmulator.h"

namespace {

constexpr int AlarmTicksPerSecond = 10;
const QString DefaultStatus = QStringLiteral("23,40,00000:00,26,,26,,26,,0,20,00101,0,45,12");

// Board 1-8 and position 1-4 make port (board - 1) * 4 + position, so "23" is 7; 0 means no port.
// Characters after the second are not looked at.
int portOfKey(const QString &key)
{
    if (key.size() < 2 || key[0] < u'1' || key[0] > u'8' || key[1] < u'1' || key[1] > u'4')
        return 0;
    return (key[0].digitValue() - 1) * 4 + key[1].digitValue();
}

// The reverse of portOfKey for ports 1 to 32: 7 gives 6 / 4 + 1 = 2 and 6 % 4 + 1 = 3, so "23".
QString keyOfPort(int port)
{
    return QStringLiteral("%1%2").arg((port - 1) / 4 + 1).arg((port - 1) % 4 + 1);
}

} // namespace

EmulatedMonitor::EmulatedMonitor(GatewayEmulator &gateway) : m_gateway(gateway)
{
    m_portStates.fill(u'1');
    m_channelStates.fill(u'1');
    m_status.fill(DefaultStatus);
    m_statusReply.fill(Reply::Answer);
    connect(&m_alarmTimer, &QTimer::timeout, this, &EmulatedMonitor::sendAlarms);
    addAnswers();
}

void EmulatedMonitor::addAnswers()
{
    m_gateway.setAnswer(QStringLiteral("R_SYS"), [this](const QString &) {
        return QStringList{QStringLiteral("A_SYS%1,%2,%3,%4")
                               .arg(m_version)
                               .arg(m_lamps[0])
                               .arg(m_lamps[1])
                               .arg(m_lamps[2])};
    });
    m_gateway.setAnswer(QStringLiteral("R_MON"),
                        [this](const QString &) { return answerMonitor(); });
    m_gateway.setAnswer(QStringLiteral("R_STS"),
                        [this](const QString &key) { return answerStatus(key); });
    // The arguments are echoed as they came and no comma is added, so the one before the
    // statistics has to end the request.
    m_gateway.setAnswer(QStringLiteral("R_STR"), [this](const QString &arguments) {
        return m_statistics.isEmpty()
                   ? QStringList()
                   : QStringList{QStringLiteral("A_STR") + arguments + m_statistics};
    });
    m_gateway.setAnswer(QStringLiteral("R_CLM"), [this](const QString &key) {
        return m_serving.isEmpty() ? QStringList()
                                   : QStringList{QStringLiteral("A_CLM") + key + u',' + m_serving};
    });
    m_gateway.setAnswer(QStringLiteral("R_CLN"), [this](const QString &key) {
        return m_neighbours.isEmpty()
                   ? QStringList()
                   : QStringList{QStringLiteral("A_CLN") + key + u',' + m_neighbours};
    });
    for (const char *word : {"C_STB", "C_STP", "C_RST", "C_STR", "C_CLM"}) {
        const QString command = QLatin1String(word);
        m_gateway.setAnswer(command, [this, command](const QString &arguments) {
            return accept(command, arguments);
        });
    }
}

void EmulatedMonitor::setSystemStatus(const QString &version, int com, int network, int isdn)
{
    m_version = version;
    m_lamps = {com, network, isdn};
}

QStringList EmulatedMonitor::answerStatus(const QString &key) const
{
    const int port = portOfKey(key);
    // Checked first because port - 1 is the array index below.
    if (port == 0)
        return {QStringLiteral("ERROR")};
    switch (m_statusReply[port - 1]) {
    case Reply::Answer:
        return {QStringLiteral("A_STS") + key + u',' + m_status[port - 1]};
    case Reply::Error:
        return {QStringLiteral("ERROR")};
    case Reply::Silent:
        break;
    }
    return {};
}

QStringList EmulatedMonitor::answerMonitor() const
{
    // 32 port characters come first, then 30 for the channels, so channel 1 is the 33rd character
    // after "A_MON".
    QString states;
    for (const QChar state : m_portStates)
        states += state;
    for (const QChar state : m_channelStates)
        states += state;
    return {QStringLiteral("A_MON") + states};
}

QStringList EmulatedMonitor::accept(const QString &word, const QString &arguments)
{
    // Kept before the checks, so accepted() also lists commands that change nothing.
    m_accepted.append(word + arguments);
    const QStringList parts = arguments.split(u',');
    if (parts.size() < 2)
        return {};
    // "C_STB" names a channel by its number, "C_STP" a port by its key: "C_STP23,0" sets port 7 to
    // '0'.
    if (word == u"C_STB") {
        const int channel = parts[0].toInt();
        if (channel >= 1 && channel <= Channels)
            m_channelStates[channel - 1] = parts[1].at(0);
    } else if (word == u"C_STP") {
        if (const int port = portOfKey(parts[0]))
            m_portStates[port - 1] = parts[1].at(0);
    }
    return m_confirm ? confirmation(word, arguments) : QStringList();
}

QStringList EmulatedMonitor::confirmation(const QString &word, const QString &arguments)
{
    if (word == u"C_STB")
        return {QStringLiteral("I_ALR000,116,") + arguments + QStringLiteral(",OK")};
    if (word == u"C_STP")
        return {QStringLiteral("I_ALR000,136,") + arguments + QStringLiteral(",OK")};
    return {};
}

void EmulatedMonitor::startAlarms(int perSecond)
{
    // Whole lines per tick: 25 a second becomes 2 per tick, so 20 a second, and a rate under 10
    // becomes 1 per tick.
    m_alarmsPerTick = qMax(1, perSecond / AlarmTicksPerSecond);
    m_alarmTimer.start(1000 / AlarmTicksPerSecond);
}

// A mix a busy gateway sends: calls starting and ending, signal and registration news.
void EmulatedMonitor::sendAlarms()
{
    static const QStringList codes{QStringLiteral("3"),          QStringLiteral("4,00001:23"),
                                   QStringLiteral("5"),          QStringLiteral("25,20"),
                                   QStringLiteral("23"),         QStringLiteral("22"),
                                   QStringLiteral("15,45,0,12"), QStringLiteral("40")};
    QStringList lines;
    for (int i = 0; i < m_alarmsPerTick; ++i, ++m_alarmsSent) {
        const int port = int(m_alarmsSent % Ports) + 1;
        lines << QStringLiteral("I_ALR") + keyOfPort(port) + u'1' + u',' +
                     codes[int(m_alarmsSent / Ports % codes.size())];
    }
    m_gateway.sendLines(lines);
}
