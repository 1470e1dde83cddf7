/*
 * Plays the gateway for tests over TCP and a pseudo-terminal. Bytes from either link go through
 * received(), which logs them raw and feeds that link's own cutter; handleLine() then logs each
 * line and looks up its first five characters in the answer table. An answer goes back only on the
 * link that asked, while sendRaw() and the calls built on it write to all clients and the pty.
 */
#include "GatewayEmulator.h"

#include <QTcpSocket>

GatewayEmulator::GatewayEmulator(QObject *parent) : QObject(parent), m_answers(answerTable())
{
    connect(&m_server, &QTcpServer::newConnection, this, &GatewayEmulator::acceptClients);
    connect(&m_pty, &PtyEndpoint::received, this, [this](const QByteArray &bytes) {
        received(bytes, m_ptyCutter, [this](const QByteArray &answer) { m_pty.write(answer); });
    });
}

GatewayEmulator::~GatewayEmulator()
{
    // Clients die with the server, after our members; their last signals must not reach us.
    for (QTcpSocket *client : m_clients.keys()) {
        client->disconnect(this);
    }
}

QHash<QString, GatewayEmulator::Answer> GatewayEmulator::answerTable()
{
    return {
        {QStringLiteral("R_ESN"), [this](const QString &) { return answerEsn(); }},
        {QStringLiteral("R_CLK"), [this](const QString &) { return answerClk(); }},
        {QStringLiteral("R_PPR"), [this](const QString &) { return answerPpr(); }},
    };
}

bool GatewayEmulator::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

bool GatewayEmulator::openPty()
{
    // Half a line left from an earlier session must not run into the first line of the new one.
    m_ptyCutter.clear();
    return m_pty.open();
}

QDateTime GatewayEmulator::clock() const
{
    return QDateTime::currentDateTime().addSecs(m_clockOffset);
}

void GatewayEmulator::setClock(const QDateTime &time)
{
    // Kept as a distance in whole seconds, so the clock runs on: set ten minutes ahead, it stores
    // 600 and clock() adds that to each later reading.
    m_clockOffset = QDateTime::currentDateTime().secsTo(time);
}

void GatewayEmulator::clearReceived()
{
    m_lines.clear();
    m_bytes.clear();
}

void GatewayEmulator::sendLine(const QString &line)
{
    sendLines({line});
}

void GatewayEmulator::sendLines(const QStringList &lines)
{
    sendRaw(wire(lines));
}

void GatewayEmulator::sendRaw(const QByteArray &bytes)
{
    for (QTcpSocket *client : m_clients.keys()) {
        client->write(bytes);
    }
    m_pty.write(bytes);
}

void GatewayEmulator::closeConnections()
{
    // keys() is a copy, which matters here: a socket with nothing left to send can disconnect at
    // once, and its handler then removes it from m_clients.
    for (QTcpSocket *client : m_clients.keys()) {
        client->disconnectFromHost();
    }
}

void GatewayEmulator::acceptClients()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        m_clients.insert(client, LineCutter());
        connect(client, &QTcpSocket::readyRead, this, [this, client] {
            // Looked up on each read, because a later insert into the hash can move the cutters.
            const auto cutter = m_clients.find(client);
            if (cutter != m_clients.end()) {
                received(client->readAll(), *cutter,
                         [client](const QByteArray &answer) { client->write(answer); });
            }
        });
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            m_clients.remove(client);
            // Deleted later, since the socket is still emitting the signal being handled.
            client->deleteLater();
            emit clientDisconnected();
        });
        emit clientConnected();
    }
}

void GatewayEmulator::received(const QByteArray &bytes, LineCutter &cutter, const Reply &reply)
{
    m_bytes += bytes;
    cutter.feed(bytes, [this, &reply](const QString &line) { handleLine(line, reply); });
}

void GatewayEmulator::handleLine(const QString &line, const Reply &reply)
{
    m_lines.append(line);
    emit lineReceived(line);
    // A line without an entry has already been logged and signalled; it just gets no answer.
    const auto answer = m_answers.constFind(line.left(5));
    if (answer != m_answers.cend()) {
        const QStringList lines = (*answer)(line.mid(5));
        if (!lines.isEmpty()) {
            reply(wire(lines));
        }
    }
}

// The serial number.
QStringList GatewayEmulator::answerEsn() const
{
    return {QStringLiteral("A_ESN") + m_serialNumber};
}

// Day, month, two-digit year, weekday (Sunday 1 to Saturday 7), hour, minute.
QStringList GatewayEmulator::answerClk() const
{
    const QDateTime now = clock();
    // Qt counts Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7.
    const int weekday = now.date().dayOfWeek() % 7 + 1;
    return {QStringLiteral("A_CLK") + now.toString(QStringLiteral("dd,MM,yy,")) +
            QString::number(weekday) + now.toString(QStringLiteral(",hh,mm"))};
}

// One character per port, 1 where a module is present.
QStringList GatewayEmulator::answerPpr() const
{
    QString presence;
    for (int port = 1; port <= PortCount; ++port) {
        presence += portPresent(port) ? QLatin1Char('1') : QLatin1Char('0');
    }
    return {QStringLiteral("A_PPR") + presence};
}

QByteArray GatewayEmulator::wire(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        // Each line has its own CR, so two lines A and B become A CR B CR.
        bytes += line.toLatin1() + '\r';
    }
    return bytes;
}
