/*
 * Runs the console's connection controller through whole connect and disconnect cycles against an
 * emulated gateway and checks what the operator would see. Each test gets a fresh rig that joins
 * the real console and controller to fake windows, scripted answers and recorders. A test queues
 * its dialog choices and answers first, starts the controller, then lets the event loop run until
 * an expected effect shows. It then compares the requests the gateway received with the panel
 * texts, captions and data on the console side.
 */
#include "FakeWindows.h"
#include "GatewayEmulator.h"
#include "PanelRecorder.h"
#include "ScriptedPrompter.h"
#include "SettingsFile.h"
#include "TestPaths.h"
#include "link/Console.h"
#include "link/DebugSink.h"
#include "mainwin/ConnectionController.h"
#include "model/AppPaths.h"

#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

// The texts are compared character for character, so their spacing and punctuation count, as do
// the trailing blanks of Connected.
const QString CantConnect =
    QStringLiteral("Error: can't connect to the gateway ,please check your connection");
const QString NoData = QStringLiteral("Error:unable to receive data from the gateway!!");
const QString Connected = QStringLiteral("Connected        ");
// The exact requests of one successful connect. Lists are compared by order and length, so a
// repeated or extra request fails the test too.
const QStringList Handshake{"R_ESN", "R_ESN", "R_CLK", "R_PPR"};
// The strip's connect and receive steps, scaled down from 100 ms.
constexpr int StepTime = 30;
// Milliseconds, and it must outlast the slowest job. Without an identity answer that is 50 connect
// steps plus 14 asks seven steps apart: 148 steps of 30 ms, about 4.4 s.
constexpr int JobTimeOut = 10000;

// What the console sent, with the strip's job code and step at that moment.
struct SentAtStep : DebugSink
{
    explicit SentAtStep(StatusStripRun &strip) : strip(strip) {}
    bool echoSentCommands() const override { return true; }
    bool addLineTime() const override { return false; }
    void append(const QString &text, quint32) override
    {
        // Drops the last two characters of the sent text, which must be at least that long, then
        // adds the job code and step. An entry such as "R_CLK 2:7" means R_CLK was sent in job 2
        // at step 7. The strip is read at the moment of the call, because its values move on with
        // the timer.
        lines << QStringLiteral("%1 %2:%3")
                     .arg(text.chopped(2))
                     .arg(strip.g_PROG_MOD)
                     .arg(strip.value());
    }
    void note(const QString &) override {}

    StatusStripRun &strip;
    QStringList lines;
};

// The real console and controller on real timers against the emulated gateway.
struct Rig
{
    Rig()
    {
        // The prompter, sink, step times and panel recorder are in place before a test can start a
        // job, so the first request and the first panel text are captured.
        console.prompter.attach(prompter);
        console.link.setDebugSink(&sent);
        strip().setTimeOut(StepTime, StepTime);
        recordConnectPanel(strip(), panels);
    }

    StatusStripRun &strip() { return console.strip.run(); }
    QString panel() { return strip().panelText(QStringLiteral("connect")); }

    void chooseNetwork(quint16 port)
    {
        ConnectionChoice choice;
        choice.mode = QStringLiteral("NET");
        choice.host = QStringLiteral("127.0.0.1");
        choice.port = QString::number(port);
        hooks.choices << choice;
    }

    // Through the dialog over TCP until the page action has run again.
    bool connectOverTcp()
    {
        // A gateway that already listens is kept, so a second connect in the same test uses the
        // same port.
        if (!gateway.isListening() && !gateway.listen())
            return false;
        chooseNetwork(gateway.serverPort());
        // The earlier calls are counted first, so that a page action left from a previous connect
        // does not end the wait at once. The result is false if the gateway can't listen or the
        // action doesn't come in time.
        const qsizetype before = hooks.calls.count(pageAction());
        controller.ConnectGateway(QString(), true);
        return QTest::qWaitFor([&] { return hooks.calls.count(pageAction()) > before; },
                               JobTimeOut);
    }

    // With no key pressed this is "BtnClick " with its trailing blank.
    QString pageAction() const { return QStringLiteral("BtnClick ") + hooks.keyPressed; }

    GatewayEmulator gateway;
    // Declared before the hooks, sink and controller, which take it or its strip in their
    // initialisers; members are built in declaration order.
    Console console;
    ScriptedPrompter prompter;
    FakeWindows hooks{console};
    SentAtStep sent{console.strip.run()};
    ConnectionController controller{console};
    QStringList panels;
};

} // namespace

class TstConnectE2e : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The folder is renewed before the console is built,
    // so settings stored by one test can't reach the next.
    void init()
    {
        freshProgramFolder();
        rig = std::make_unique<Rig>();
    }
    void cleanup() { rig.reset(); }

    void dialogConnectOverTcp()
    {
        rig->hooks.keyPressed = QStringLiteral("isdn");
        // The 40 seconds tell whether the answered second is used: a clock started from it would
        // need 22 s to reach 02, far beyond the 3 s allowed below. The date separates the two
        // formats, 07/03/05 on the main window and 05/03/07 on the monitor.
        rig->gateway.setClock(QDateTime(QDate(2007, 3, 5), QTime(14, 30, 40)));
        QVERIFY(rig->connectOverTcp());
        QCOMPARE(rig->gateway.receivedLines(), Handshake);
        // The first identity request at step 50 of the connect job, the second as the receive
        // job starts, then one request every seventh step for the first answer still missing.
        QCOMPARE(rig->sent.lines,
                 (QStringList{"R_ESN 0:50", "R_ESN 0:0", "R_CLK 2:7", "R_PPR 2:14"}));
        QCOMPARE(rig->panel(), Connected);
        QCOMPARE(rig->panels.first(), QStringLiteral("Connecting..."));
        QCOMPARE(rig->console.data.Gateway.ESN, rig->gateway.serialNumber());
        QVERIFY(rig->console.data.Flags.pprReceived);
        QCOMPARE(rig->hooks.captions.value(QStringLiteral("connect")),
                 QStringLiteral("Disconnect"));
        QVERIFY(rig->prompter.boxes.isEmpty());

        // The clock runs on from the gateway's time: hour and minute as answered, then a second
        // at each tick.
        const ClockCaptions answered = rig->hooks.main;
        QCOMPARE(answered.hour, QStringLiteral("14"));
        QCOMPARE(answered.minute, QStringLiteral("30"));
        QCOMPARE(answered.date, QStringLiteral("07/03/05"));
        QTRY_COMPARE_WITH_TIMEOUT(rig->hooks.main.second, QStringLiteral("02"), 3000);
        // No events are processed after the wait ends, so the panel, monitor and data must all
        // still show second 02.
        QCOMPARE(rig->strip().panelText(QStringLiteral("time")),
                 QStringLiteral("14:30:02 - 07/03/05"));
        QCOMPARE(rig->hooks.monitor, (ClockCaptions{"14", "30", "02", "05/03/07"}));
        QCOMPARE(rig->console.data.Gateway.Clock.Second, QStringLiteral("02"));
    }

    void automaticConnectOverPty()
    {
        QVERIFY(rig->gateway.openPty());
        // autoConnect takes no arguments, so the link is described through the settings, which
        // must be stored before the call.
        SettingsFile::store(QStringLiteral("IPConfig"), QStringLiteral("Auto"),
                            QStringLiteral("1"));
        SettingsFile::store(QStringLiteral("IPConfig"), QStringLiteral("LastCon"),
                            QStringLiteral("0"));
        SettingsFile::store(QStringLiteral("IPConfig"), QStringLiteral("CComNum"),
                            rig->gateway.ptyPath());
        rig->controller.autoConnect();
        // No page button has been pressed yet: the page action runs with an empty key.
        QTRY_VERIFY_WITH_TIMEOUT(rig->hooks.calls.contains(QStringLiteral("BtnClick ")),
                                 JobTimeOut);
        QCOMPARE(rig->hooks.dialogRuns, 0);
        QCOMPARE(rig->gateway.receivedLines(), Handshake);
        QCOMPARE(rig->panel(), Connected);
        QCOMPARE(rig->console.data.Gateway.ESN, rig->gateway.serialNumber());
        QVERIFY(rig->controller.clockRunning());
    }

    void peerCloseDisconnects()
    {
        QVERIFY(rig->connectOverTcp());
        // Leaves only the texts caused by the close for the comparison below.
        rig->panels.clear();
        rig->gateway.closeConnections();
        QTRY_VERIFY(!rig->controller.linkOpen());
        QCOMPARE(rig->panels, (QStringList{"NET Disconnected", "Disconnected"}));
        QCOMPARE(rig->hooks.captions.value(QStringLiteral("connect")), QStringLiteral("Connect"));
        QCOMPARE(rig->hooks.main, ClockCaptions{});
        QVERIFY(!rig->controller.clockRunning());
        QVERIFY(rig->prompter.boxes.isEmpty());
        // The operator connects again, not the console.
        const QStringList lines = rig->gateway.receivedLines();
        // Ten steps, 300 ms, give a reconnect the chance to show up as a client.
        QTest::qWait(10 * StepTime);
        QCOMPARE(rig->gateway.clientCount(), 0);
        QCOMPARE(rig->gateway.receivedLines(), lines);
        QCOMPARE(rig->hooks.dialogRuns, 1);
        QVERIFY(!rig->controller.linkOpen());
    }

    void refusedConnectAsks_data()
    {
        QTest::addColumn<QList<Prompter::Button>>("answers");
        QTest::addColumn<QStringList>("panels");

        // Both rows start with these three texts of a refused first attempt. Cancel adds two,
        // making five; Retry then Cancel adds six, making nine. The + binds tighter than <<, so
        // each row receives one joined list.
        const QStringList refused{"Connecting...", "Disconnected", "Connection error"};
        QTest::newRow("Cancel") << QList<Prompter::Button>{Prompter::Cancel}
                                << refused + QStringList{"Disconnected", "Connection failed"};
        QTest::newRow("Retry, Cancel")
            << QList<Prompter::Button>{Prompter::Retry, Prompter::Cancel}
            << refused + QStringList{"Connecting...", "Retrying Connecting...",
                                     "Disconnected",  "Connection error",
                                     "Disconnected",  "Connection failed"};
    }

    void refusedConnectAsks()
    {
        QFETCH(QList<Prompter::Button>, answers);
        QFETCH(QStringList, panels);
        quint16 port = 0;
        {
            // Port 0 lets the system pick a free port. The listener closes at the end of this
            // block, so nothing listens there when the controller connects and the attempt is
            // refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            port = closed.serverPort();
        }
        rig->prompter.answers = answers;
        rig->chooseNetwork(port);
        rig->controller.ConnectGateway(QString(), true);
        // One box is expected for each attempt, so Retry followed by Cancel gives two.
        QTRY_COMPARE(rig->prompter.boxes.size(), answers.size());
        for (const ScriptedPrompter::Box &box : rig->prompter.boxes) {
            QCOMPARE(box.text, CantConnect);
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.icon, Prompter::Icon::Critical);
            QCOMPARE(box.buttons, Prompter::Retry | Prompter::Cancel);
        }
        // Joined into one string so that a failure prints the whole sequence and not just the
        // first difference.
        QCOMPARE(rig->panels.join(u'|'), panels.join(u'|'));
        // The link error ended the connect job: no time-out question follows.
        QVERIFY(!rig->strip().timerRunning(0));
        QVERIFY(!rig->controller.linkOpen());
        QCOMPARE(rig->hooks.dialogRuns, 1);
    }

    void unansweredIdentityAsks()
    {
        QVERIFY(rig->gateway.listen());
        // An empty list means no reply, while the connection stays open and the requests are still
        // recorded.
        rig->gateway.setAnswer(QStringLiteral("R_ESN"),
                               [](const QString &) { return QStringList{}; });
        rig->prompter.answer({Prompter::Cancel});
        rig->chooseNetwork(rig->gateway.serverPort());
        rig->controller.ConnectGateway(QString(), true);
        QTRY_COMPARE_WITH_TIMEOUT(rig->prompter.boxes.size(), 1, JobTimeOut);
        const ScriptedPrompter::Box box = rig->prompter.boxes[0];
        QCOMPARE(box.text, NoData);
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.icon, Prompter::Icon::Critical);
        QCOMPARE(box.buttons, Prompter::Retry | Prompter::Cancel);
        QCOMPARE(rig->panel(), QStringLiteral("Receiving failed"));
        QVERIFY(!rig->controller.linkOpen());
        // The gateway notices the closed socket only when the event loop runs, hence the wait.
        QTRY_COMPARE(rig->gateway.clientCount(), 0);
        // Step 50 of the connect job, the receive job's start and each of its 14 asks.
        QCOMPARE(rig->gateway.receivedLines(), QStringList(16, QStringLiteral("R_ESN")));
    }

    void disconnectResetsAndTheNextConnectAsksAgain()
    {
        QVERIFY(rig->connectOverTcp());
        // The later checks then show that disconnecting sends nothing and that the second connect
        // makes the full handshake again.
        rig->gateway.clearReceived();
        // With the link open, the same call disconnects. No choice is queued for it, and the
        // checks follow without a wait because the reset is done before the call returns.
        rig->controller.ConnectGateway(QString(), true);
        QVERIFY(!rig->controller.linkOpen());
        QCOMPARE(rig->hooks.captions.value(QStringLiteral("connect")), QStringLiteral("Connect"));
        const LinkFlags &flags = rig->console.data.Flags;
        QVERIFY(!flags.identityReceived && !flags.clockReceived && !flags.pprReceived);
        QVERIFY(rig->console.data.Gateway.ESN.isEmpty());
        QCOMPARE(rig->hooks.main, ClockCaptions{});
        QCOMPARE(rig->hooks.monitor, ClockCaptions{});
        QVERIFY(!rig->controller.clockRunning());
        QCOMPARE(rig->panel(), QStringLiteral("Disconnected"));
        QTRY_COMPARE(rig->gateway.clientCount(), 0);
        QVERIFY(rig->gateway.receivedLines().isEmpty());

        QVERIFY(rig->connectOverTcp());
        QCOMPARE(rig->gateway.receivedLines(), Handshake);
        // Three ConnectGateway calls but two dialog runs: the disconnect opened none.
        QCOMPARE(rig->hooks.dialogRuns, 2);
    }

private:
    std::unique_ptr<Rig> rig;
};

// Creates a QCoreApplication, which supplies the event loop for timers and sockets without needing
// a display.
QTEST_GUILESS_MAIN(TstConnectE2e)
#include "tst_connect_e2e.moc"
