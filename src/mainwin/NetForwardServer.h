#pragma once

#include "link/ForwardSink.h"
#include "link/LineCutter.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <optional>

class CSpooling;
class QTcpSocket;

// The network-forward server: listens on the operator's port and serves one client
// at a time, if its address is in the allow-list. Each line the client sends (cut at
// CR) goes to the gateway through the link; every line the parser sees goes back to
// the client. An accepted client stops the listening; when the client leaves or its
// socket fails, the server listens again on the port the page names then. Stopping
// never listens again.
class NetForwardServer : public QObject, public ForwardSink
{
    Q_OBJECT

public:
    NetForwardServer(CSpooling &link, QObject *parent = nullptr);
    ~NetForwardServer() override;

    // Comma-separated addresses; blanks around them are ignored.
    void setAllowedPeers(const QString &list);
    // The port text the server listens on again after a client, read when it leaves.
    void setPortSource(std::function<QString()> portText) { m_portText = std::move(portText); }

    // False with errorString() and errorNumber() when the port cannot be listened on.
    bool start(quint16 port);
    // Closes the listening and drops a client.
    void stop();
    bool isServing() const { return m_server.isListening() || m_client; }
    QString errorString() const { return m_server.errorString(); }
    int errorNumber() const { return static_cast<int>(m_server.serverError()); }
    quint16 listenPort() const { return m_server.serverPort(); }

    bool clientConnected() const override;
    void forwardLine(const QString &line) override;

    // " 8080 " is 8080; nothing for a text that is not a whole number from 1 to 65535.
    static std::optional<quint16> portOf(const QString &text);

signals:
    void clientChanged(bool connected);
    // A remark for the debug view: a refused peer, dropped input, a failed re-listen.
    void note(const QString &text);
    // The server could not listen again after a client and is stopped.
    void stoppedByError(const QString &text);

private:
    void acceptPending();
    bool allowed(const QHostAddress &peer) const;
    void greet();
    void receive();
    void clientGone();
    void dropClient();

    CSpooling &m_link;
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    LineCutter m_cutter;
    QList<QHostAddress> m_allowed;
    std::function<QString()> m_portText;
};
