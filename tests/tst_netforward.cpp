/*
 * Runs NetForwardServer over real loopback sockets between test clients and a CSpooling link that
 * leads to an emulated gateway. Client bytes go through the server and the link and are checked in
 * the lines the gateway received; forwardLine() sends the other way. Client, server and emulator
 * depend on the event loop, so results are awaited with the QTRY macros and qWaitFor(). A Rig
 * bundles the parts, and its start() must come before client(), which connects to the port that
 * start() stored.
 */
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "RecordingDebugSink.h"
#include "link/CSpooling.h"
#include "mainwin/NetForwardServer.h"

#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

// The link up to the emulator over TCP and the server listening on a free loopback port.
struct Rig
{
    // The port source captures this, so a Rig has to stay where it was built. The server asks it
    // for the port when it listens again, and a test moves the server by changing portText.
    Rig()
    {
        link.setDebugSink(&sink);
        server.setAllowedPeers(QStringLiteral("127.0.0.1,::1"));
        server.setPortSource([this] { return portText; });
    }

    bool start()
    {
        if (!server.start(0)) {
            return false;
        }
        // Port 0 let the system choose, so the real number is known only now. Kept here, it serves
        // both client() and the next listen.
        portText = QString::number(server.listenPort());
        return true;
    }

    // A client that connected and got its greeting.
    std::unique_ptr<QTcpSocket> client(const QHostAddress &from = {})
    {
        auto socket = std::make_unique<QTcpSocket>();
        if (!from.isNull()) {
            // Fixes only the source address, which is what the server's peer check sees.
            socket->bind(from);
        }
        // Returns while the connect is still pending; greeting() then runs the event loop until it
        // completes.
        socket->connectToHost(QHostAddress::LocalHost, portText.toUShort());
        return socket;
    }

    // The greeting up to its CR; empty when none came.
    static QByteArray greeting(QTcpSocket &socket)
    {
        // peek() leaves the bytes in the socket, so readAll() still returns the greeting from its
        // first byte.
        const bool came = QTest::qWaitFor([&socket] { return socket.peek(512).contains('\r'); });
        return came ? socket.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order: the server goes before the link it was built on, and
    // the link before its sink.
    GatewayEmulator gateway;
    RecordingDebugSink sink;
    CSpooling link;
    NetForwardServer server{link};
    QString portText;
};

} // namespace

class TestNetForward : public QObject
{
    Q_OBJECT

private slots:
    void greetingAndRelay()
    {
        Rig rig;
        QVERIFY(connectToEmulator(rig.link, rig.gateway));
        QVERIFY(rig.start());
        QSignalSpy changes(&rig.server, &NetForwardServer::clientChanged);
        auto client = rig.client();
        const QByteArray hello = Rig::greeting(*client);
        QVERIFY(hello.startsWith("- Velmor server,  Version: 3.0.3 ready at "));
        QVERIFY(hello.endsWith('\r'));
        QCOMPARE(hello.count('\r'), 1);
        QVERIFY(rig.server.clientConnected());
        QCOMPARE(changes.size(), 1);

        // One command in two pieces with a pause between them: the server must hold "R_C" until
        // the CR arrives and then pass on "R_CLK" whole.
        client->write("R_C");
        client->flush();
        QTest::qWait(50);
        client->write("LK\r");
        // The length is given because a plain C string would end at the NUL: 5 + CR + NUL + 5 + CR
        // makes 13 bytes.
        client->write(QByteArray("R_ESN\r\0R_PPR\r", 13));
        // Only CR ends a line, so the LF stays as the first character of the next one, "\nB".
        client->write("A\r\nB\r");
        QTRY_COMPARE(rig.gateway.receivedLines().size(), 5);
        QCOMPARE(rig.gateway.receivedLines(), (QStringList{"R_CLK", "R_ESN", "R_PPR", "A", "\nB"}));
        QCOMPARE(rig.gateway.receivedBytes().count('\0'), 0);

        rig.server.forwardLine(QStringLiteral("A_ESN123"));
        QTRY_VERIFY(client->peek(64).contains('\r'));
        QCOMPARE(client->readAll(), QByteArray("A_ESN123\r"));
    }

    // One client at a time; the next one is served after the first leaves, on the port
    // named then, and it never gets the first one's unfinished line.
    void oneClientAtATime()
    {
        Rig rig;
        QVERIFY(connectToEmulator(rig.link, rig.gateway));
        QVERIFY(rig.start());
        auto first = rig.client();
        Rig::greeting(*first);
        auto second = rig.client();
        QTRY_VERIFY(second->state() == QAbstractSocket::UnconnectedState);

        // Borrows a free port number from the system and releases it before the server needs it.
        // The blanks put around the number must not matter.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 next = probe.serverPort();
        rig.portText = QStringLiteral(" %1 ").arg(next);
        probe.close();
        // No CR follows, and the wait lets the piece reach the server before the client leaves.
        // Were it kept, the third client's "T" would arrive as "C_RBT".
        first->write("C_RB");
        first->flush();
        QTest::qWait(50);
        first->disconnectFromHost();
        QTRY_VERIFY(!rig.server.clientConnected());
        QTRY_COMPARE(rig.server.listenPort(), next);

        auto third = rig.client();
        QVERIFY(Rig::greeting(*third).startsWith("- Velmor server"));
        third->write("T\r");
        QTRY_COMPARE(rig.gateway.receivedLines(), QStringList{QStringLiteral("T")});
    }

    // A line that comes while the link is down is dropped, not queued: after the link is up the
    // gateway sees R_END alone, and the client stays connected throughout.
    void linkDownDropsLines()
    {
        Rig rig;
        QVERIFY(rig.start());
        auto client = rig.client();
        Rig::greeting(*client);
        client->write("R_ESN\r");
        QTRY_COMPARE(client->bytesToWrite(), 0);
        QVERIFY(connectToEmulator(rig.link, rig.gateway));
        client->write("R_END\r");
        QTRY_COMPARE(rig.gateway.receivedLines(), QStringList{QStringLiteral("R_END")});
        QVERIFY(rig.server.clientConnected());
    }

    void longLineIsCapped()
    {
        Rig rig;
        QVERIFY(connectToEmulator(rig.link, rig.gateway));
        QVERIFY(rig.start());
        QSignalSpy notes(&rig.server, &NetForwardServer::note);
        auto client = rig.client();
        Rig::greeting(*client);
        // The first MaxLineLength characters are passed on and the rest is dropped up to the CR,
        // after which the next line must come through intact.
        client->write(QByteArray(1024 * 1024, 'x'));
        client->write("\rR_ESN\r");
        QTRY_COMPARE(rig.gateway.receivedLines().size(), 2);
        QCOMPARE(rig.gateway.receivedLines().at(0).size(), LineCutter::MaxLineLength);
        QCOMPARE(rig.gateway.receivedLines().at(1), QStringLiteral("R_ESN"));
        // The input arrives in chunks of no fixed size, so the number of drop notes varies; one
        // after the connect note is enough.
        QVERIFY(notes.size() >= 2);
        QCOMPARE(notes.at(0).at(0).toString(), QStringLiteral("Net forward: connected 127.0.0.1"));
        for (qsizetype i = 1; i < notes.size(); ++i) {
            QVERIFY(notes.at(i).at(0).toString().contains(QStringLiteral("characters dropped")));
        }
    }

    void stopNeverListensAgain()
    {
        Rig rig;
        QVERIFY(rig.start());
        auto client = rig.client();
        Rig::greeting(*client);
        rig.server.stop();
        QTRY_VERIFY(client->state() == QAbstractSocket::UnconnectedState);
        QVERIFY(!rig.server.isServing());
        // A leaving client normally makes the server listen again. The wait gives a late
        // disconnect event the chance to do so after stop().
        QTest::qWait(50);
        QVERIFY(!rig.server.isServing());
    }

    void refusedPeer()
    {
        Rig rig;
        rig.server.setAllowedPeers(QStringLiteral("127.0.0.1"));
        QVERIFY(rig.start());
        QSignalSpy notes(&rig.server, &NetForwardServer::note);
        auto stranger = rig.client(QHostAddress(QStringLiteral("127.0.0.2")));
        QTRY_COMPARE(notes.size(), 1);
        QCOMPARE(notes.at(0).at(0).toString(), QStringLiteral("Net forward: refused 127.0.0.2"));
        QTRY_VERIFY(stranger->state() == QAbstractSocket::UnconnectedState);
        QVERIFY(stranger->readAll().isEmpty());
        // Listening goes on, and an allowed peer (seen as an IPv4-mapped address) is served.
        auto known = rig.client();
        QVERIFY(Rig::greeting(*known).startsWith("- Velmor server"));
    }

    // When the client leaves, the server tries the port that busy already holds. The failed listen
    // must be signalled once and end the serving.
    void failedRelistenStops()
    {
        Rig rig;
        QVERIFY(rig.start());
        QSignalSpy stopped(&rig.server, &NetForwardServer::stoppedByError);
        auto client = rig.client();
        Rig::greeting(*client);
        QTcpServer busy;
        QVERIFY(busy.listen(QHostAddress::Any, 0));
        rig.portText = QString::number(busy.serverPort());
        client->disconnectFromHost();
        QTRY_COMPARE(stopped.size(), 1);
        QVERIFY(!rig.server.isServing());
    }

    // -1 stands for no port. Blanks are dropped wherever they stand, so "80 80" reads as 8080,
    // while a sign, a letter, 0 or a number above 65535 gives nothing.
    void portText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port");
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("abc") << "abc" << -1;
        QTest::newRow("0") << "0" << -1;
        QTest::newRow("80x") << "80x" << -1;
        QTest::newRow("70000") << "70000" << -1;
        QTest::newRow("+80") << "+80" << -1;
        QTest::newRow("blanks") << " 8080 " << 8080;
        QTest::newRow("inner blank") << "80 80" << 8080;
        QTest::newRow("65535") << "65535" << 65535;
    }
    void portText()
    {
        QFETCH(QString, text);
        QFETCH(int, port);
        const std::optional<quint16> read = NetForwardServer::portOf(text);
        QCOMPARE(read ? int(*read) : -1, port);
    }
};

QTEST_MAIN(TestNetForward)
#include "tst_netforward.moc"
