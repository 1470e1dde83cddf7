#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <array>

class GatewayEmulator;

// The gateway's live state as the monitor reads it: the system lamps ("R_SYS"), the port and
// B-channel states ("R_MON"), each port's status ("R_STS<bp>": its answer, "ERROR" or
// nothing), the SIM statistics ("R_STR"), the serving and neighbour cells ("R_CLM",
// "R_CLN"). The monitor's commands "C_STB", "C_STP", "C_RST", "C_STR" and "C_CLM" are kept
// in order in accepted(); enable commands change the state and, when asked, are confirmed
// with the gateway's "116" or "136" alarm. An alarm generator sends "I_ALR" lines at a rate.
class EmulatedMonitor : public QObject
{
    Q_OBJECT

public:
    enum class Reply
    {
        Answer,
        Error,
        Silent,
    };
    static constexpr int Ports = 32;
    static constexpr int Channels = 30;

    explicit EmulatedMonitor(GatewayEmulator &gateway);

    void setSystemStatus(const QString &version, int com, int network, int isdn);
    // Port 1 to 32, channel 1 to 30: the state character "R_MON" reports.
    void setPortState(int port, QChar state) { m_portStates[port - 1] = state; }
    void setChannelState(int channel, QChar state) { m_channelStates[channel - 1] = state; }
    // The fields after the port key of a port's "A_STS" answer.
    void setStatus(int port, const QString &fields) { m_status[port - 1] = fields; }
    void setStatusReply(int port, Reply reply) { m_statusReply[port - 1] = reply; }
    void setAllStatusReplies(Reply reply) { m_statusReply.fill(reply); }
    // The fields after "<key>,<sim>," of an "A_STR" answer; empty stays silent.
    void setStatistics(const QString &fields) { m_statistics = fields; }
    // The fields after "<key>," of the cell answers; empty stays silent.
    void setServingCell(const QString &fields) { m_serving = fields; }
    void setNeighbourCells(const QString &fields) { m_neighbours = fields; }
    void setConfirmEnables(bool confirm) { m_confirm = confirm; }

    QStringList accepted() const { return m_accepted; }
    void clearAccepted() { m_accepted.clear(); }

    // Sends `perSecond` alarm lines a second, spread over ten ticks, mixed codes over all
    // ports, until stopped; the count sent so far is alarmsSent().
    void startAlarms(int perSecond);
    void stopAlarms() { m_alarmTimer.stop(); }
    long long alarmsSent() const { return m_alarmsSent; }

private:
    void addAnswers();
    QStringList answerStatus(const QString &key) const;
    QStringList answerMonitor() const;
    QStringList accept(const QString &word, const QString &arguments);
    QStringList confirmation(const QString &word, const QString &arguments);
    void sendAlarms();

    GatewayEmulator &m_gateway;
    QString m_version = QStringLiteral("1.05");
    std::array<int, 3> m_lamps{2, 2, 2};
    std::array<QChar, Ports> m_portStates;
    std::array<QChar, Channels> m_channelStates;
    std::array<QString, Ports> m_status;
    std::array<Reply, Ports> m_statusReply;
    QString m_statistics = QStringLiteral("00012:34,10,4,0,123");
    QString m_serving;
    QString m_neighbours;
    bool m_confirm = false;
    QStringList m_accepted;
    QTimer m_alarmTimer;
    int m_alarmsPerTick = 0;
    long long m_alarmsSent = 0;
};
