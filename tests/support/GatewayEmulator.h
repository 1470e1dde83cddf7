#pragma once

#include "EmulatedMonitor.h"
#include "EmulatedSettings.h"
#include "EmulatedTimeSlots.h"
#include "PtyEndpoint.h"
#include "link/LineCutter.h"

#include <QBitArray>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// A stand-in gateway on loopback TCP and on a pseudo-terminal. It records every line
// the console sends, answers commands from a small state model and sends whatever a
// test asks for. The answer table maps a command word to its handler; grow it with
// setAnswer() or in answerTable().
class GatewayEmulator : public QObject
{
    Q_OBJECT

public:
    static constexpr int PortCount = 32;
    // Gets the text behind the five-character command word, gives the answer lines
    // (each is sent followed by CR; none for no answer).
    using Answer = std::function<QStringList(const QString &arguments)>;

    explicit GatewayEmulator(QObject *parent = nullptr);
    ~GatewayEmulator() override;

    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    bool isListening() const { return m_server.isListening(); }
    quint16 serverPort() const { return m_server.serverPort(); }
    QString listenError() const { return m_server.errorString(); }
    bool openPty();
    // The device the console opens as its serial port; empty before openPty().
    QString ptyPath() const { return m_pty.slavePath(); }
    // The pty's line drops, as a pulled cable; the device path stays reserved.
    void hangUpPty() { m_pty.hangUp(); }

    QString serialNumber() const { return m_serialNumber; }
    void setSerialNumber(const QString &serialNumber) { m_serialNumber = serialNumber; }
    // The gateway clock runs on from the time set (the system time until then).
    QDateTime clock() const;
    void setClock(const QDateTime &time);
    // Port 1 to 32.
    bool portPresent(int port) const { return m_present.testBit(port - 1); }
    void setPortPresent(int port, bool present) { m_present.setBit(port - 1, present); }

    // Adds or replaces the answer to a command word such as "R_ESN".
    void setAnswer(const QString &word, const Answer &answer) { m_answers.insert(word, answer); }
    // The answer to a command word now; empty when there is none.
    Answer answer(const QString &word) const { return m_answers.value(word); }
    // The live state the monitor reads, and its commands.
    EmulatedMonitor &monitor() { return m_monitor; }

    // The ports', SIMs' and ISDN line's settings and how their writes are answered.
    EmulatedSettings &settings() { return m_settings; }
    // The time-slot, prefix, access and DELA tables.
    EmulatedTimeSlots &timeSlots() { return m_timeSlots; }

    QStringList receivedLines() const { return m_lines; }
    QByteArray receivedBytes() const { return m_bytes; }
    void clearReceived();
    int clientCount() const { return m_clients.size(); }

    // To every connected client and the pty. A line gets its CR; a burst of lines
    // goes out in one write; raw bytes go out as they are.
    void sendLine(const QString &line);
    void sendLines(const QStringList &lines);
    void sendRaw(const QByteArray &bytes);
    // Closes every TCP client connection, as a gateway that drops the link.
    void closeConnections();

signals:
    void lineReceived(const QString &line);
    void clientConnected();
    void clientDisconnected();

private:
    using Reply = std::function<void(const QByteArray &)>;

    QHash<QString, Answer> answerTable();
    void acceptClients();
    void received(const QByteArray &bytes, LineCutter &cutter, const Reply &reply);
    void handleLine(const QString &line, const Reply &reply);
    QStringList answerEsn() const;
    QStringList answerClk() const;
    QStringList answerPpr() const;
    static QByteArray wire(const QStringList &lines);

    QTcpServer m_server;
    QHash<QTcpSocket *, LineCutter> m_clients;
    PtyEndpoint m_pty;
    LineCutter m_ptyCutter;
    QHash<QString, Answer> m_answers;
    QString m_serialNumber = QStringLiteral("GW00001234");
    qint64 m_clockOffset = 0;
    QBitArray m_present{PortCount, true};
    QStringList m_lines;
    QByteArray m_bytes;
    EmulatedMonitor m_monitor{*this}; // after m_answers: it adds its answers there
    EmulatedSettings m_settings{*this}; // after m_answers: it adds its answers there
    EmulatedTimeSlots m_timeSlots{*this};
};
