/*
 * Relays lines between one allowed TCP client and the gateway link. acceptPending takes the
 * client, closes the listener and greets it; receive cuts its bytes into lines for the link, and
 * forwardLine writes lines back, each ended by CR. When the client goes, clientGone reads its last
 * input, drops it and listens again on the port the port source names then; without a source that
 * fails as an invalid port. stop and start drop the client without that re-listen.
 */
#include "mainwin/NetForwardServer.h"

#include "link/CSpooling.h"

#include <QDateTime>
#include <QLocale>
#include <QTcpSocket>

#include <algorithm>

namespace {

const QString Greeting = QStringLiteral("- Velmor server,  Version: 3.0.3 ready at ");

// An IPv4 peer reached over the dual-stack socket is shown as the IPv4 address it is.
QString shownAddress(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

} // namespace

NetForwardServer::NetForwardServer(CSpooling &link, QObject *parent) : QObject(parent), m_link(link)
{
    connect(&m_server, &QTcpServer::newConnection, this, &NetForwardServer::acceptPending);
}

NetForwardServer::~NetForwardServer()
{
    dropClient();
}

// Replaces the whole list. An entry that does not parse as an IP address is skipped, and an empty
// list admits nobody. A client already connected is not checked again.
void NetForwardServer::setAllowedPeers(const QString &list)
{
    m_allowed.clear();
    for (const QString &entry : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QHostAddress address(entry.trimmed());
        if (!address.isNull()) {
            m_allowed.append(address);
        }
    }
}

bool NetForwardServer::start(quint16 port)
{
    dropClient();
    // QTcpServer refuses to listen while it is already listening, so a restart closes it first.
    m_server.close();
    return m_server.listen(QHostAddress::Any, port);
}

void NetForwardServer::stop()
{
    dropClient();
    m_server.close();
}

bool NetForwardServer::clientConnected() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

void NetForwardServer::forwardLine(const QString &line)
{
    if (clientConnected()) {
        m_client->write(line.toLatin1() + '\r');
    }
}

std::optional<quint16> NetForwardServer::portOf(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    const uint port = digits.toUInt(&ok, 10);
    // The test of ok comes first because front() needs a non-empty text. toUInt accepts a leading
    // plus sign, so "+80" is refused separately; "0" and "65536" fail the range.
    if (!ok || port < 1 || port > 65535 || digits.front() == u'+') {
        return std::nullopt;
    }
    return static_cast<quint16>(port);
}

// Every pending connection is taken; only the first allowed one is served, and the
// server stops listening while it is.
void NetForwardServer::acceptPending()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        if (m_client || !allowed(socket->peerAddress())) {
            emit note(QStringLiteral("Net forward: refused ") +
                      shownAddress(socket->peerAddress()));
            socket->abort();
            // The socket is a child of m_server and would otherwise stay in memory as long as the
            // server does.
            socket->deleteLater();
            continue;
        }
        m_client = socket;
        m_cutter.clear();
        m_server.close();
        connect(socket, &QTcpSocket::readyRead, this, &NetForwardServer::receive);
        connect(socket, &QTcpSocket::disconnected, this, &NetForwardServer::clientGone);
        // One lost connection can raise both errorOccurred and disconnected. The first to arrive
        // does the work; dropClient then cuts the other.
        connect(socket, &QTcpSocket::errorOccurred, this, &NetForwardServer::clientGone);
        greet();
        emit note(QStringLiteral("Net forward: connected ") + shownAddress(socket->peerAddress()));
        emit clientChanged(true);
    }
}

bool NetForwardServer::allowed(const QHostAddress &peer) const
{
    return std::any_of(m_allowed.cbegin(), m_allowed.cend(), [&peer](const QHostAddress &entry) {
        // On the dual-stack socket an IPv4 peer can appear as an IPv4-mapped IPv6 address, which
        // would not match a plain IPv4 entry without this conversion.
        return peer.isEqual(entry, QHostAddress::ConvertV4MappedToIPv4);
    });
}

void NetForwardServer::greet()
{
    const QString when =
        QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    m_client->write((Greeting + when).toLatin1() + '\r');
}

void NetForwardServer::receive()
{
    if (!m_client) {
        return;
    }
    const qsizetype dropped = m_cutter.feed(
        m_client->readAll(), [this](const QString &line) { m_link.SendCommand(line, true); });
    if (dropped > 0) {
        emit note(QStringLiteral("Net forward: %1 characters dropped: a line was longer than %2")
                      .arg(dropped)
                      .arg(LineCutter::MaxLineLength));
    }
}

// The peer closed or the socket failed: listen again on the port named now.
void NetForwardServer::clientGone()
{
    if (!m_client) {
        return;
    }
    // Lines that arrived just before the close are still in the socket's buffer; dropClient aborts
    // the socket and would discard them.
    receive();
    dropClient();
    // Sent between the drop and the new listening, so a slot that asks isServing() here gets false
    // even if listening resumes right after.
    emit clientChanged(false);
    const QString portText = m_portText ? m_portText() : QString();
    const std::optional<quint16> port = portOf(portText);
    if (!port || !m_server.listen(QHostAddress::Any, *port)) {
        const QString error =
            port ? m_server.errorString() : QStringLiteral("Invalid Port number !");
        emit stoppedByError(QStringLiteral("Net forward: cannot listen again: ") + error);
    }
}

// Our own close raises no event: the client's signals are cut first.
void NetForwardServer::dropClient()
{
    m_cutter.clear();
    if (!m_client) {
        return;
    }
    QTcpSocket *client = m_client;
    m_client = nullptr;
    client->disconnect(this);
    client->abort();
    // This can run inside a signal of the same socket, so the deletion waits for the event loop.
    client->deleteLater();
}
