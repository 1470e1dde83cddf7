/*
 * Drives a CSpooling link against a GatewayEmulator and checks the bytes it sends, the lines it
 * hands on and the event codes it raises. Each test builds its own Rig, which attaches the
 * recorders before the link is bound; open() then binds and opens it over TCP or a
 * pseudo-terminal. Tests that must hold on both transports take the transport from a data row.
 * Sockets and timers need the event loop, so results that arrive later are awaited with qWaitFor
 * or the QTRY macros, while a plain QCOMPARE demands that the result is already there.
 */
#include "GatewayEmulator.h"
#include "RecordingDebugSink.h"
#include "RecordingLineConsumer.h"
#include "link/CSpooling.h"

#include <QtTest>

namespace {

// A link to the emulator over TCP ("NET") or the emulator's pseudo-terminal ("COM").
struct Rig
{
    Rig()
    {
        link.setLineConsumer(&collector);
        link.setDebugSink(&sink);
    }

    // Binds the link and returns true once it is open. A TCP connect finishes in the event loop,
    // so that branch waits, and it also wants exactly one client on the emulator, so that a test
    // can send or close at once. The serial branch does not wait: the link must be open when
    // FillBuffer returns.
    bool open(const QString &transport)
    {
        if (transport == QLatin1String("NET")) {
            // A server that already listens is kept, so a test may call listen() itself and open()
            // afterwards on the same port.
            if (!emulator.isListening() && !emulator.listen()) {
                return false;
            }
            link.InitNET(QStringLiteral("127.0.0.1"), QString::number(emulator.serverPort()));
            link.FillBuffer();
            return QTest::qWaitFor(
                [this] { return link.isConnected() && emulator.clientCount() == 1; });
        }
        if (!emulator.openPty()) {
            return false;
        }
        link.InitCOM(emulator.ptyPath());
        link.FillBuffer();
        return link.isConnected();
    }

    // Sends a closing marker and waits for it, so everything sent before has arrived.
    QByteArray bytesBeforeMarker()
    {
        link.SendCommand(QStringLiteral("R_END"));
        if (!QTest::qWaitFor([this] { return emulator.receivedBytes().endsWith("R_END\r"); })) {
            // The text makes the caller's comparison fail visibly. An empty array would pass in
            // the tests that expect no bytes before the marker.
            return "<marker never arrived>";
        }
        // The marker is six bytes on the wire, the five of "R_END" and the CR that SendCommand
        // adds.
        return emulator.receivedBytes().chopped(6);
    }

    GatewayEmulator emulator;
    CSpooling link;
    RecordingLineConsumer collector;
    RecordingDebugSink sink;
    // Must stay declared after link: members are built in declaration order, and the spy connects
    // to the link as it is built.
    QSignalSpy events{&link, &CSpooling::onSplAction};
};

// Takes the first argument of each recorded signal, which is the event code, in the order of
// emission.
QList<int> codes(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &event : spy) {
        result << event.at(0).toInt();
    }
    return result;
}

// Leaves out the send-complete events, so a test can compare the connection events without
// counting how many sends were reported.
QList<int> withoutSendComplete(const QSignalSpy &spy)
{
    QList<int> result = codes(spy);
    result.removeAll(CSpooling::SplSendComplete);
    return result;
}

// Yields a port on which a connect should be refused: port 0 lets the system pick a free one, and
// closing the server leaves nobody listening there. The number has to be read before close(),
// because a closed server reports port 0.
quint16 refusedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// What a message box does to the link: the event loop runs for a while.
void modalBox()
{
    // Called from inside a line handler, this nested loop delivers socket and timer events while
    // the link is still in the middle of handing on a line. It ends after 100 ms.
    QEventLoop box;
    QTimer::singleShot(100, &box, &QEventLoop::quit);
    box.exec();
}

void addTransports()
{
    QTest::addColumn<QString>("transport");
    QTest::newRow("TCP") << QStringLiteral("NET");
    QTest::newRow("pty") << QStringLiteral("COM");
}

} // namespace

class TstCSpooling : public QObject
{
    Q_OBJECT

private slots:
    // With neither InitNET nor InitCOM called, opening, sending and closing must all stay silent:
    // no event and no note.
    void unboundLinkDoesNothing()
    {
        Rig rig;
        QCOMPARE(rig.link.ConnectMode(), QString());
        QVERIFY(!rig.link.isConnected());
        rig.link.FillBuffer();
        rig.link.SendCommand(QStringLiteral("R_CLK"));
        rig.link.Disconnect();
        QVERIFY(!rig.link.isConnected());
        QCOMPARE(rig.events.count(), 0);
        QVERIFY(rig.sink.notes.isEmpty());
    }

    // The wire column holds the exact bytes expected. Both an empty and a refused command send
    // nothing, and the refused column tells them apart, since only a refusal leaves a note.
    void sendsTheCommandAndOneCr_data()
    {
        QTest::addColumn<QString>("transport");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<bool>("refused");
        // Runs the same six cases on both transports. A CR inside a command would end it early, so
        // "C_ABC\rR_ESN" would reach the peer as two commands; it must be dropped whole, not sent
        // in part. A LF is no terminator and goes out unchanged. In the Latin-1 case U+00E9 must
        // become the single byte E9, not the two bytes of UTF-8.
        for (const QString &transport : {QStringLiteral("NET"), QStringLiteral("COM")}) {
            // Returns a pointer to the new row so that the columns can be streamed into it at the
            // call. The captured transport is used only within the same pass of the loop.
            const auto row = [&transport](const char *name) {
                return &QTest::newRow(
                    qPrintable(transport + QLatin1Char(' ') + QLatin1String(name)));
            };
            *row("R_CLK") << transport << "R_CLK" << QByteArray("R_CLK\r") << false;
            *row("empty") << transport << "" << QByteArray() << false;
            *row("LF passes") << transport << "C_ABC\nD" << QByteArray("C_ABC\nD\r") << false;
            *row("Latin-1") << transport << QStringLiteral("C_\u00e9\u00ff")
                            << QByteArray("C_\xe9\xff\r") << false;
            *row("CR refused") << transport << "C_ABC\rR_ESN" << QByteArray() << true;
            *row("NUL refused") << transport << QStringLiteral("C_ABC") + QChar(0) + "1"
                                << QByteArray() << true;
        }
    }

    void sendsTheCommandAndOneCr()
    {
        QFETCH(QString, transport);
        QFETCH(QString, command);
        QFETCH(QByteArray, wire);
        QFETCH(bool, refused);
        Rig rig;
        QVERIFY(rig.open(transport));
        rig.link.SendCommand(command);
        // The marker goes out after the command under test, so this also shows that a refusal
        // leaves the link able to send.
        QCOMPARE(rig.bytesBeforeMarker(), wire);
        QCOMPARE(rig.sink.notes.size(), refused ? 1 : 0);
    }

    void localDisconnectSendsAndRaisesNothing_data() { addTransports(); }

    void localDisconnectSendsAndRaisesNothing()
    {
        QFETCH(QString, transport);
        Rig rig;
        QVERIFY(rig.open(transport));
        // Drops what opening raised, so that the count of zero below covers the disconnect and the
        // send on the closed link.
        rig.events.clear();
        rig.link.Disconnect();
        QVERIFY(!rig.link.isConnected());
        QTRY_COMPARE(rig.emulator.clientCount(), 0);
        // Sent while closed, this must be discarded and not queued. If it were kept, "R_CLK\r"
        // would turn up before the marker after the link opens again.
        rig.link.SendCommand(QStringLiteral("R_CLK"));
        QCOMPARE(rig.events.count(), 0);

        // Open again: only what is sent from now on arrives.
        rig.link.FillBuffer();
        // No new InitNET or InitCOM is needed: the binding outlives Disconnect().
        QTRY_VERIFY(rig.link.isConnected());
        QCOMPARE(rig.bytesBeforeMarker(), QByteArray());
    }

    void answersArriveAsLines_data() { addTransports(); }

    void answersArriveAsLines()
    {
        QFETCH(QString, transport);
        Rig rig;
        rig.emulator.setSerialNumber(QStringLiteral("GW-TEST-7"));
        rig.emulator.setClock(QDateTime(QDate(2007, 3, 5), QTime(14, 30)));
        // The expected A_PPR answer has one digit per port: "10" for ports 1 and 2, 29 ones for
        // ports 3 to 31 and "0" for port 32, 32 digits in all.
        rig.emulator.setPortPresent(2, false);
        rig.emulator.setPortPresent(32, false);
        rig.emulator.setAnswer(QStringLiteral("R_VER"),
                               [](const QString &) { return QStringList{"A_VER3.1"}; });
        QVERIFY(rig.open(transport));
        // R_XYZ gets no answer, so five commands bring back four lines.
        const QStringList commands{"R_ESN", "R_CLK", "R_PPR", "R_VER", "R_XYZ"};
        for (const QString &command : commands) {
            rig.link.SendCommand(command);
        }
        QTRY_COMPARE(rig.emulator.receivedLines(), commands);
        QTRY_COMPARE(rig.collector.lines.size(), 4);
        QCOMPARE(rig.collector.lines,
                 (QStringList{"A_ESNGW-TEST-7", "A_CLK05,03,07,2,14,30",
                              QStringLiteral("A_PPR10") + QString(29, u'1') + u'0', "A_VER3.1"}));
        QVERIFY(rig.collector.allShownInDebug);
        // Opening over TCP raises SplConnected, while opening the serial side raises no event.
        QCOMPARE(withoutSendComplete(rig.events), transport == QLatin1String("NET")
                                                      ? QList<int>{CSpooling::SplConnected}
                                                      : QList<int>{});
    }

    // A modal box while a line is handled lets the event loop run, but readyRead is not
    // emitted again for what arrives meanwhile: all of it must still come, in order. The
    // second box opens on a chunk fetched after such a wait, where readyRead does come.
    void modalBoxInsideALineLosesAndReordersNothing_data() { addTransports(); }

    void modalBoxInsideALineLosesAndReordersNothing()
    {
        QFETCH(QString, transport);
        Rig rig;
        QVERIFY(rig.open(transport));
        // Three bursts of 300 lines, 900 in all, each line naming its burst and its place in it,
        // such as "A_B1L0", so a lost or swapped line shows in the comparison.
        QList<QStringList> bursts(3);
        for (int i = 0; i < 300; ++i) {
            for (int b = 0; b < bursts.size(); ++b) {
                bursts[b] << QStringLiteral("A_B%1L%2").arg(b).arg(i);
            }
        }
        QList<int> linesAfterBox;
        // The first line of burst 0 sends burst 1 and opens a box; the first line of burst 1 does
        // the same with burst 2. After that next is 3 and no further box opens. The line count is
        // taken after the box closes: 1 for the first box and 300 + 1 = 301 for the second. A line
        // handed on inside a box would raise these numbers.
        rig.collector.onLine = [&](const QString &line) {
            const int next = linesAfterBox.size() + 1;
            if (next < bursts.size() && line == bursts[next - 1].first()) {
                rig.emulator.sendLines(bursts[next]);
                modalBox();
                linesAfterBox << rig.collector.lines.size();
            }
        };
        rig.emulator.sendLines(bursts[0]);
        QTRY_COMPARE(rig.collector.lines.size(), 900);
        QCOMPARE(rig.collector.lines, bursts[0] + bursts[1] + bursts[2]);
        QCOMPARE(linesAfterBox, (QList<int>{1, 301})); // nothing was handed on inside a box
    }

    // The peer sends its last line and closes while a box is open: the rest of the chunk
    // comes first, then that line, then the close.
    void peerCloseDuringAModalBoxComesAfterTheLines()
    {
        Rig rig;
        QVERIFY(rig.open(QStringLiteral("NET")));
        // Lines and event codes go into one list, since separate recorders could not show whether
        // the close came after the last line. The connection is made after open(), so SplConnected
        // is not in the list, and the "2" expected at its end is the code of the close.
        QStringList log;
        connect(&rig.link, &CSpooling::onSplAction, &rig.link, [&log](int code) {
            if (code != CSpooling::SplSendComplete) {
                log << QString::number(code);
            }
        });
        rig.collector.onLine = [&](const QString &line) {
            log << line;
            if (line == QLatin1String("A_ONE")) {
                rig.emulator.sendLine(QStringLiteral("A_LAST"));
                rig.emulator.closeConnections();
                modalBox();
            }
        };
        // Both lines go out in one call, so that A_TWO can already be waiting behind A_ONE when
        // the box opens.
        rig.emulator.sendLines({QStringLiteral("A_ONE"), QStringLiteral("A_TWO")});
        QTRY_COMPARE(log.size(), 4);
        QCOMPARE(log, (QStringList{"A_ONE", "A_TWO", "A_LAST", "2"}));
        QVERIFY(!rig.link.isConnected());
    }

    void burstAndSplitLinesArriveInOrder_data() { addTransports(); }

    void burstAndSplitLinesArriveInOrder()
    {
        QFETCH(QString, transport);
        Rig rig;
        QVERIFY(rig.open(transport));
        QStringList burst;
        for (int i = 0; i < 2000; ++i) {
            burst << QStringLiteral("A_PRT%1,1,2,3,4,5,6,7,8,9").arg(i);
        }
        rig.emulator.sendLines(burst);
        // The pieces join to "A_ESN1\r\0\r\n". The first CR ends A_ESN1, the NUL is dropped, the
        // second CR ends an empty line and the last LF yields no line, which makes 2000 + 2 lines.
        // The length 4 keeps the bytes after the NUL.
        rig.emulator.sendRaw("A_E");
        rig.emulator.sendRaw("SN1");
        rig.emulator.sendRaw(QByteArray("\r\0\r\n", 4));
        QTRY_COMPARE(rig.collector.lines.size(), 2002);
        QCOMPARE(rig.collector.lines, burst + QStringList({"A_ESN1", ""}));
    }

    void overlongLineIsCutAndNoted()
    {
        Rig rig;
        QVERIFY(rig.open(QStringLiteral("NET")));
        // The 70000 characters must exceed MaxLineLength for this test to mean anything. The
        // surplus up to the CR is thrown away and not handed on as a line of its own, so exactly
        // two lines arrive and the second is whole.
        rig.emulator.sendRaw(QByteArray(70000, 'x') + "\rA_ESN1\r");
        QTRY_COMPARE(rig.collector.lines.size(), 2);
        QCOMPARE(rig.collector.lines[0].size(), LineCutter::MaxLineLength);
        QCOMPARE(rig.collector.lines[1], QStringLiteral("A_ESN1"));
        QVERIFY(!rig.sink.notes.isEmpty());
    }

    void peerCloseRaisesTwoOnceAndKeepsWhatCameBefore()
    {
        Rig rig;
        QVERIFY(rig.open(QStringLiteral("NET")));
        // "A_CL" has no CR and is therefore not handed on before the close. Once the link is open
        // again, "K1\r" completes it to "A_CLK1".
        rig.emulator.sendRaw("A_ESN1\rA_CL");
        rig.emulator.closeConnections();
        QTRY_COMPARE(withoutSendComplete(rig.events),
                     (QList<int>{CSpooling::SplConnected, CSpooling::SplPeerClosed}));
        QVERIFY(!rig.link.isConnected());
        QCOMPARE(rig.collector.lines, QStringList{"A_ESN1"});

        // The partial line survives the close; only a new InitNET empties it.
        rig.link.FillBuffer();
        QTRY_VERIFY(rig.link.isConnected());
        rig.emulator.sendRaw("K1\r");
        QTRY_COMPARE(rig.collector.lines, (QStringList{"A_ESN1", "A_CLK1"}));
        QCOMPARE(withoutSendComplete(rig.events),
                 (QList<int>{CSpooling::SplConnected, CSpooling::SplPeerClosed,
                             CSpooling::SplConnected}));

        // Leaves another partial line behind, this time to be dropped by InitNET. If it were kept,
        // the next line would arrive as "A_ESA_PPR1".
        rig.emulator.sendRaw("A_ES");
        QTRY_COMPARE(rig.emulator.receivedBytes(), QByteArray()); // nothing sent by the link
        rig.emulator.closeConnections();
        // Two connects and two closes. The raw count will do here because the test sends no
        // command and so causes no send-complete events.
        QTRY_COMPARE(rig.events.count(), 4);
        rig.link.InitNET(QStringLiteral("127.0.0.1"), QString::number(rig.emulator.serverPort()));
        rig.link.FillBuffer();
        QTRY_VERIFY(rig.link.isConnected());
        rig.emulator.sendRaw("A_PPR1\r");
        QTRY_COMPARE(rig.collector.lines.size(), 3);
        QCOMPARE(rig.collector.lines.last(), QStringLiteral("A_PPR1"));
    }

    void failedOpensRaiseTheirCodes()
    {
        Rig rig;
        rig.link.InitNET(QStringLiteral("127.0.0.1"), QString::number(refusedPort()));
        rig.link.FillBuffer();
        // The refusal of a TCP connect arrives through the event loop and is waited for. The
        // serial failure below is compared right after FillBuffer, so it must be raised within
        // that call.
        QTRY_COMPARE(codes(rig.events), QList<int>{CSpooling::SplSocketError});
        QVERIFY(!rig.link.isConnected());

        rig.events.clear();
        rig.link.InitCOM(QStringLiteral("/nonexistent/ttyGW0"));
        rig.link.FillBuffer();
        QCOMPARE(codes(rig.events), QList<int>{CSpooling::SplComOpenFailed});
        QVERIFY(!rig.link.isConnected());
    }

    void fillBufferWhileConnectingFailsAndWhileConnectedDoesNothing()
    {
        Rig rig;
        QVERIFY(rig.emulator.listen());
        rig.link.InitNET(QStringLiteral("127.0.0.1"), QString::number(rig.emulator.serverPort()));
        rig.link.FillBuffer();
        // No event loop runs between the two calls, so the first connect is still pending. The
        // second call must raise the error at once and give up the attempt, not start another
        // beside it.
        rig.link.FillBuffer();
        QCOMPARE(codes(rig.events), QList<int>{CSpooling::SplSocketError});
        QVERIFY(!rig.link.isConnected());

        rig.events.clear();
        QVERIFY(rig.open(QStringLiteral("NET")));
        // On an open link the call must change nothing: still one client, one SplConnected and no
        // stray bytes.
        rig.link.FillBuffer();
        QCOMPARE(rig.bytesBeforeMarker(), QByteArray());
        QCOMPARE(rig.emulator.clientCount(), 1);
        QCOMPARE(withoutSendComplete(rig.events), QList<int>{CSpooling::SplConnected});
    }

    // A hung-up device would report a failed read over and over: it is closed once, and
    // the owner hears of it as of the line going down.
    void serialDeviceThatHangsUpIsClosedAndNoted()
    {
        Rig rig;
        QVERIFY(rig.open(QStringLiteral("COM")));
        rig.emulator.hangUpPty();
        QTRY_VERIFY(!rig.link.isConnected());
        // The note and the event must both be there by the time isConnected() turns false, since
        // neither is waited for.
        QCOMPARE(rig.sink.notes.size(), 1);
        QCOMPARE(codes(rig.events), QList<int>{CSpooling::SplDsrChanged});
    }

    // The text lists baud rate, parity letter, data bits and stop bits, all four required. The
    // accepted rows cover a lower-case and an upper-case parity letter.
    void serialSettingsText_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("default") << "115200,n,8,1" << true;
        QTest::newRow("even, 7 bits, 2 stops") << "9600,E,7,2" << true;
        QTest::newRow("unknown parity") << "115200,x,8,1" << false;
        QTest::newRow("data bits out of range") << "115200,n,9,1" << false;
        QTest::newRow("baud not a number") << "fast,n,8,1" << false;
        QTest::newRow("missing stop bits") << "115200,n,8" << false;
    }

    // An accepted text binds the pty and the link works over it; a refused one is
    // noted and leaves the link unbound.
    void serialSettingsText()
    {
        QFETCH(QString, settings);
        QFETCH(bool, accepted);
        Rig rig;
        QVERIFY(rig.emulator.openPty());
        rig.link.InitCOM(rig.emulator.ptyPath(), settings);
        QCOMPARE(rig.link.ConnectMode(), accepted ? QStringLiteral("COM") : QString());
        QCOMPARE(rig.sink.notes.size(), accepted ? 0 : 1);
        if (accepted) {
            rig.link.FillBuffer();
            QVERIFY(rig.link.isConnected());
            rig.link.SendCommand(QStringLiteral("R_ESN"));
            QTRY_COMPARE(rig.collector.lines.size(), 1);
            // On the serial side a sent command and its answer raise no event at all, not even a
            // send-complete.
            QCOMPARE(rig.events.count(), 0);
        }
    }

    // An empty pattern means that no echo is expected. Colours are 0xAARRGGBB, so 0xFFFF6464 for a
    // remote command is opaque RGB(255, 100, 100).
    void echo_data()
    {
        QTest::addColumn<bool>("echoOn");
        QTest::addColumn<bool>("lineTime");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<quint32>("colour");
        const quint32 local = 0xFF64FF64; // RGB(100, 255, 100)
        QTest::newRow("off") << false << false << false << "R_CLK"
                             << "" << local;
        QTest::newRow("on") << true << false << false << "R_CLK"
                            << "^R_CLK\r\n$" << local;
        QTest::newRow("remote") << true << false << true << "R_CLK"
                                << "^R_CLK\r\n$" << quint32(0xFFFF6464);
        QTest::newRow("with time") << true << true << false << "R_CLK"
                                   << "^\\d{1,2}:\\d\\d:\\d\\d.* >  R_CLK\r\n$" << local;
        // An empty command still echoes a bare line end, although nothing goes out on the wire for
        // it.
        QTest::newRow("empty command") << true << false << false << ""
                                       << "^\r\n$" << local;
        // The trailing CR gets the command refused, and a refused command must not be echoed as if
        // it had been sent.
        QTest::newRow("refused command") << true << false << false << "R_CLK\r"
                                         << "" << local;
    }

    // The echo goes to the debug view whether or not the link is open.
    void echo()
    {
        QFETCH(bool, echoOn);
        QFETCH(bool, lineTime);
        QFETCH(bool, remote);
        QFETCH(QString, command);
        QFETCH(QString, pattern);
        QFETCH(quint32, colour);
        Rig rig;
        rig.sink.echo = echoOn;
        rig.sink.lineTime = lineTime;
        rig.link.SendCommand(command, remote);
        // Has to be handled apart, because an empty regular expression matches any text and would
        // let an unwanted echo pass.
        if (pattern.isEmpty()) {
            QVERIFY(rig.sink.appended.isEmpty());
            return;
        }
        QCOMPARE(rig.sink.appended.size(), 1);
        const QString text = rig.sink.appended[0].first;
        QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
        QCOMPARE(rig.sink.appended[0].second, colour);
    }
};

// Runs the tests under a QCoreApplication, which supplies the event loop that the sockets and
// timers need without a display.
QTEST_GUILESS_MAIN(TstCSpooling)
#include "tst_cspooling.moc"
