/*
 * Tests the connection controller from its entry points down to the commands sent and the panel
 * texts shown. Each test gets its own Rig, which joins a real console and controller to an
 * emulated gateway, scripted message boxes and recorded window calls. A test usually connects,
 * steps a job with tick(), feeds in answers or acknowledgements, then compares sent lines, boxes,
 * panel and captions. The jobs are told apart by timer number: 0 connects, 1 logs on, 2 receives,
 * and 3 serves writes, dials and backups. Since the jobs share one status strip, tests of the
 * log-on and the dial end the connect job first.
 */
#include "FakeWindows.h"
#include "GatewayEmulator.h"
#include "PanelRecorder.h"
#include "ScriptedPrompter.h"
#include "SettingsFile.h"
#include "TestPaths.h"
#include "link/Console.h"
#include "link/DebugSink.h"
#include "link/SerialDeviceList.h"
#include "mainwin/ConnectionController.h"
#include "model/AppPaths.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// These texts are compared character for character with what the boxes and the panel show, so any
// change of wording or spelling in the program has to be made here as well.
const QString CantConnect =
    QStringLiteral("Error: can't connect to the gateway ,please check your connection");
const QString ConnectTimeOut =
    QStringLiteral("Error: Time out, unable to connect to the gateway!!");
const QString NoData = QStringLiteral("Error:unable to receive data from the gateway!!");
const QString DialFailed = QStringLiteral("fiald dialing, are you want to try agian?");
// The trailing blanks are part of the panel text, and a comparison without them fails.
const QString Connected = QStringLiteral("Connected        ");
const QString IPConfig = QStringLiteral("IPConfig");
// Opening this path has to fail at once on the machine that runs the tests, because
// openFailureAsks relies on the error arriving inside ConnectGateway.
const QString MissingDevice = QStringLiteral("/dev/oskenar-no-such-device");

// Collects the echoed commands in the order sent. Tests compare the whole list or its size, so a
// command sent once too often shows up just like a missing one.
struct SentCommands : DebugSink
{
    bool echoSentCommands() const override { return true; }
    // A time in front of the line would break the exact comparisons with texts such as "R_ESN".
    bool addLineTime() const override { return false; }
    // The last two characters of the echoed text are cut off so that the bare command remains.
    // chopped() requires a text of at least two characters.
    void append(const QString &text, quint32) override { lines << text.chopped(2); }
    // Notes are dropped because they are not commands and would upset the counts taken from lines.
    void note(const QString &) override {}

    QStringList lines;
};

// The real console and controller over a pseudo-terminal to the emulated gateway. The event loop
// never runs: the strip's jobs are stepped by tick(), the gateway's answers are handed to the
// parser by hand, and what the console sends is taken from its echo.
struct Rig
{
    Rig()
    {
        // The prompter, the sink and the panel recorder are all in place before a test makes its
        // first call, so the boxes, commands and panel texts of the very first connect are caught
        // too.
        console.prompter.attach(prompter);
        console.link.setDebugSink(&sent);
        recordConnectPanel(strip(), panels);
    }

    StatusStripRun &strip() { return console.strip.run(); }
    QString panel() { return strip().panelText(QStringLiteral("connect")); }
    // Returns a reference, so a test can preset a flag and see whether the controller clears it.
    LinkFlags &flags() { return console.data.Flags; }
    void answer(const QString &line) { console.link.AnalyzeCmd(line, true); }

    static ConnectionChoice serial(const QString &device)
    {
        ConnectionChoice choice;
        choice.mode = QStringLiteral("COM");
        choice.device = device;
        return choice;
    }

    // startup and autoConnect are set to "1" so that dialogNetworkChoiceIsStoredInOrder can find
    // them again in the settings file.
    static ConnectionChoice network(quint16 port)
    {
        ConnectionChoice choice;
        choice.mode = QStringLiteral("NET");
        choice.host = QStringLiteral("127.0.0.1");
        choice.port = QString::number(port);
        choice.startup = QStringLiteral("1");
        choice.autoConnect = QStringLiteral("1");
        return choice;
    }

    // Connects through the dialog path to the emulator's pseudo-terminal. The terminal must be
    // open first because its path is the device chosen. The serial link opens within the call, so
    // isConnected() can be read straight after it. The connect job is then running on timer 0 but
    // has not been ticked.
    bool connectSerial()
    {
        if (!gateway.openPty())
            return false;
        hooks.choices << serial(gateway.ptyPath());
        controller.ConnectGateway(QString(), true);
        return console.link.isConnected();
    }

    // A TCP connect that is never completed, since the event loop does not run.
    bool connectPending()
    {
        if (!gateway.listen())
            return false;
        // The port is known only once the emulator listens, so the choice is built after listen().
        hooks.choices << network(gateway.serverPort());
        controller.ConnectGateway(QString(), true);
        // An open link that is not yet connected is the state wanted here: the controller has
        // started the attempt and the socket is still waiting.
        return controller.linkOpen() && !console.link.isConnected();
    }

    // Ticks timer until it stops; the number of ticks.
    int runOut(int timer)
    {
        int ticks = 0;
        // The limit of 1000 ends the loop for a job that keeps its timer running, so a broken job
        // gives a failed comparison instead of a hanging test.
        while (strip().timerRunning(timer) && ticks < 1000) {
            strip().tick(timer);
            ++ticks;
        }
        return ticks;
    }

    // Ticks timer until it stops or a box opens.
    void runToQuestion(int timer)
    {
        // Counting from the boxes already shown lets the helper be used again after an earlier
        // question. The box is answered inside tick(), so when the loop ends the consequences of
        // the answer have already taken place.
        const qsizetype before = prompter.boxes.size();
        for (int ticks = 0;
             ticks < 1000 && strip().timerRunning(timer) && prompter.boxes.size() == before;
             ++ticks)
            strip().tick(timer);
    }

    // Ticks timer until the job reaches step.
    void stepTo(int timer, int step)
    {
        // The timer check ends the loop when the job stops before it reaches the step, since
        // value() would then no longer advance.
        while (strip().value() < step && strip().timerRunning(timer))
            strip().tick(timer);
    }

    // Through the connect job into the receive job, with the identity asked.
    void connectAndReceive()
    {
        QVERIFY(connectSerial());
        runOut(0);
        // The receive job is started by the end of the connect job, so a running timer 2 shows
        // that the hand-over took place.
        QVERIFY(strip().timerRunning(2));
    }

    void answerAll()
    {
        answer(QStringLiteral("A_ESNGW7"));
        answer(QStringLiteral("A_CLK05,03,07,2,14,30"));
        answer(QStringLiteral("A_PPR") + QString(32, u'1'));
    }

    static QString setting(const QString &key) { return SettingsFile::read(IPConfig, key); }
    // Settings have to be stored before the call that reads them, which is ConnectGateway with
    // false or autoConnect().
    static void store(const QString &key, const QString &value)
    {
        SettingsFile::store(IPConfig, key, value);
    }

    // Members are destroyed in reverse order, so the gateway, declared first, outlives the console
    // that is connected to it.
    GatewayEmulator gateway;
    // Has to stay above hooks and controller, which are both constructed from it.
    Console console;
    ScriptedPrompter prompter;
    FakeWindows hooks{console};
    SentCommands sent;
    ConnectionController controller{console};
    // The texts of the connect panel in the order they appeared, repeats included. panel() gives
    // just the latest one, so passing states can be checked here alone.
    QStringList panels;
};

} // namespace

// QtTest runs init() before and cleanup() after each test function, and for data-driven tests
// around each row, so no row sees the link, boxes or settings of another.
class TstConnectionController : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The folder is renewed before the Rig is built, so that the console and controller start
        // without settings stored by the previous test.
        freshProgramFolder();
        rig = std::make_unique<Rig>();
    }
    void cleanup() { rig.reset(); }

    // No choice is queued, so the dialog returns without one. The cancel must not create a
    // settings file, change a caption or start the connect job; its one trace is the connection
    // type "ERR".
    void dialogCancelChangesNothing()
    {
        rig->controller.ConnectGateway(QString(), true);
        QCOMPARE(rig->hooks.dialogRuns, 1);
        QVERIFY(!QFile::exists(AppPaths::settingsFile()));
        QVERIFY(rig->hooks.captions.isEmpty());
        QVERIFY(!rig->controller.linkOpen());
        QVERIFY(!rig->strip().timerRunning(0));
        QCOMPARE(rig->controller.connectionType(), QStringLiteral("ERR"));
        QCOMPARE(rig->hooks.calls, QStringList{"dialog"});
    }

    void dialogNetworkChoiceIsStoredInOrder()
    {
        // Stored beforehand for two reasons: it shows that a network choice leaves the serial
        // device alone, and it gives the order check below a first key to start from.
        Rig::store(QStringLiteral("CComNum"), QStringLiteral("ttyS3"));
        QVERIFY(rig->connectPending());
        QCOMPARE(Rig::setting(QStringLiteral("startup")), QStringLiteral("1"));
        QCOMPARE(Rig::setting(QStringLiteral("RecMode")), QStringLiteral("0"));
        QCOMPARE(Rig::setting(QStringLiteral("Auto")), QStringLiteral("1"));
        QCOMPARE(Rig::setting(QStringLiteral("LastCon")), QStringLiteral("1"));
        QCOMPARE(Rig::setting(QStringLiteral("NetPort")),
                 QString::number(rig->gateway.serverPort()));
        QCOMPARE(Rig::setting(QStringLiteral("IP")), QStringLiteral("127.0.0.1"));
        QCOMPARE(Rig::setting(QStringLiteral("CComNum")), QStringLiteral("ttyS3"));
        QFile file(AppPaths::settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(file.readAll());
        // Each key must stand further on in the file than the one before it. A missing key gives
        // -1 from indexOf(), which is never greater than last, so it fails as well and is named in
        // the message.
        qsizetype last = xml.indexOf(QStringLiteral("\"CComNum\""));
        for (const char *key : {"startup", "RecMode", "Auto", "LastCon", "NetPort", "IP"}) {
            const qsizetype at = xml.indexOf(QStringLiteral("\"%1\"").arg(QLatin1String(key)));
            QVERIFY2(at > last, key);
            last = at;
        }
        QCOMPARE(rig->hooks.calls, (QStringList{"dialog", "saveHostHistory", "RestartCDRTimer"}));
        QCOMPARE(rig->hooks.captions.value(QStringLiteral("connect")),
                 QStringLiteral("Disconnect"));
        QCOMPARE(rig->panel(), QStringLiteral("Connecting..."));
        QCOMPARE(rig->controller.connectionType(), QStringLiteral("NET"));
    }

    // The counterpart of the network choice: LastCon becomes "0" instead of "1", and the device
    // path is stored unchanged.
    void dialogSerialChoiceStoresTheDevice()
    {
        QVERIFY(rig->connectSerial());
        QCOMPARE(Rig::setting(QStringLiteral("LastCon")), QStringLiteral("0"));
        QCOMPARE(Rig::setting(QStringLiteral("CComNum")), rig->gateway.ptyPath());
        QCOMPARE(rig->controller.connectionType(), QStringLiteral("COM"));
    }

    // Follows one connect from the first tick to the end of the receive job, with each answer
    // given before the next request is due. The order matters: the receive job picks its next
    // request by what has been answered so far.
    void connectAndReceiveSteps()
    {
        rig->hooks.keyPressed = QStringLiteral("isdn");
        QVERIFY(rig->connectSerial());
        rig->strip().tick(0);
        QCOMPARE(rig->strip().timerInterval(0), 10);
        // Step 49 is the last one before the first request. The next tick reaches step 50, which
        // sends R_ESN and clears the monitor and the time slot tables, while the clock still
        // stands.
        rig->stepTo(0, 49);
        QVERIFY(rig->sent.lines.isEmpty());
        rig->strip().tick(0);
        QCOMPARE(rig->sent.lines, QStringList{"R_ESN"});
        QVERIFY(rig->hooks.calls.contains(QStringLiteral("unloadMonitor")));
        QVERIFY(rig->hooks.calls.contains(QStringLiteral("clearTimeSlotTables")));
        QVERIFY(!rig->controller.clockRunning());

        rig->runOut(0);
        QVERIFY(rig->controller.clockRunning());
        QVERIFY(rig->panels.contains(Connected));
        QCOMPARE(rig->hooks.enabled.value(QStringLiteral("connect")), true);
        // The first R_ESN comes from step 50 of the connect job, the second from the start of the
        // receive job when the connect job ends.
        QCOMPARE(rig->sent.lines, (QStringList{"R_ESN", "R_ESN"}));
        QVERIFY(rig->strip().timerRunning(2));

        rig->answer(QStringLiteral("A_ESNGW7"));
        // Requests fall due at every seventh step here: nothing new is sent up to step 6, step 7
        // asks for the clock and step 14 for the next item, R_PPR.
        rig->stepTo(2, 6);
        QCOMPARE(rig->sent.lines.size(), 2);
        rig->strip().tick(2);
        QCOMPARE(rig->sent.lines.last(), QStringLiteral("R_CLK"));
        rig->answer(QStringLiteral("A_CLK05,03,07,2,14,30"));
        rig->stepTo(2, 14);
        QCOMPARE(rig->sent.lines.last(), QStringLiteral("R_PPR"));
        rig->answer(QStringLiteral("A_PPR") + QString(32, u'1'));
        // With all three answers in, this tick cuts the interval to 10 and the rest of the bar
        // runs through quickly. The button named in keyPressed is clicked only at the end of the
        // job, not as soon as the last answer arrives.
        rig->strip().tick(2);
        QCOMPARE(rig->strip().timerInterval(2), 10);
        QVERIFY(!rig->hooks.calls.contains(QStringLiteral("BtnClick isdn")));
        rig->runOut(2);
        QCOMPARE(rig->sent.lines, (QStringList{"R_ESN", "R_ESN", "R_CLK", "R_PPR"}));
        QCOMPARE(rig->panel(), Connected);
        QCOMPARE(rig->hooks.calls.last(), QStringLiteral("BtnClick isdn"));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    // Only the identity is indispensable. When the clock stays unanswered the job asks for it 14
    // times, never gets to R_PPR, and still ends as connected without a question.
    void clockNeverAnsweredStillConnects()
    {
        rig->connectAndReceive();
        rig->answer(QStringLiteral("A_ESNGW7"));
        // Drops the two R_ESN of the connect, so that only the repeated clock requests are
        // counted.
        rig->sent.lines.clear();
        rig->runOut(2);
        QCOMPARE(rig->sent.lines, QStringList(14, QStringLiteral("R_CLK")));
        QCOMPARE(rig->panel(), Connected);
        QCOMPARE(rig->hooks.calls.last(), QStringLiteral("BtnClick "));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void receiveTimeOutAsks_data()
    {
        QTest::addColumn<Prompter::Button>("answer");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("open");

        QTest::newRow("Cancel") << Prompter::Cancel << "Receiving failed" << false;
        QTest::newRow("Retry") << Prompter::Retry << "Retrying Receiving..." << true;
    }

    // Without an identity the receive job ends in a question. Cancel closes the link, while Retry
    // keeps it open and starts the receive job again.
    void receiveTimeOutAsks()
    {
        QFETCH(Prompter::Button, answer);
        QFETCH(QString, panel);
        QFETCH(bool, open);
        rig->connectAndReceive();
        rig->sent.lines.clear();
        rig->prompter.answer({answer});
        rig->runToQuestion(2);
        // The job asks 14 times before it gives up. Retry sends one more request within the same
        // tick that opened the box, which makes 15.
        QCOMPARE(rig->sent.lines.count(QStringLiteral("R_ESN")), 14 + (open ? 1 : 0));
        QCOMPARE(rig->prompter.boxes.size(), 1);
        const ScriptedPrompter::Box box = rig->prompter.boxes[0];
        QCOMPARE(box.text, NoData);
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.icon, Prompter::Icon::Critical);
        QCOMPARE(box.buttons, Prompter::Retry | Prompter::Cancel);
        QCOMPARE(rig->panel(), panel);
        QCOMPARE(rig->controller.linkOpen(), open);
        QCOMPARE(rig->console.link.isConnected(), open);
        QCOMPARE(rig->strip().timerRunning(2), open);
        QCOMPARE(rig->hooks.captions.value(QStringLiteral("connect")),
                 open ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    }

    void connectTimeOutAsks_data()
    {
        QTest::addColumn<Prompter::Button>("answer");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("open");

        QTest::newRow("Cancel") << Prompter::Cancel << "Connection failed" << false;
        QTest::newRow("Retry") << Prompter::Retry << "Retrying Connecting..." << true;
    }

    // The same question for a TCP connect that never completes. Retry must reuse the settings
    // already chosen, so the dialog count stays at 1, and no command may go out because the link
    // was never connected.
    void connectTimeOutAsks()
    {
        QFETCH(Prompter::Button, answer);
        QFETCH(QString, panel);
        QFETCH(bool, open);
        QVERIFY(rig->connectPending());
        rig->prompter.answer({answer});
        rig->runToQuestion(0);
        QCOMPARE(rig->prompter.boxes.size(), 1);
        const ScriptedPrompter::Box box = rig->prompter.boxes[0];
        QCOMPARE(box.text, ConnectTimeOut);
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.icon, Prompter::Icon::Critical);
        QCOMPARE(box.buttons, Prompter::Retry | Prompter::Cancel);
        QCOMPARE(rig->panel(), panel);
        QCOMPARE(rig->controller.linkOpen(), open);
        QCOMPARE(rig->strip().timerRunning(0), open);
        QCOMPARE(rig->hooks.dialogRuns, 1);
        QVERIFY(rig->sent.lines.isEmpty());
        if (!open) {
            QCOMPARE(rig->hooks.captions.value(QStringLiteral("connect")),
                     QStringLiteral("Connect"));
            QVERIFY(rig->panels.contains(QStringLiteral("Disconnected")));
        }
    }

    // A link error answered while the time-out question is open has already disconnected:
    // "Cancel" must not toggle into a new connect through the dialog.
    void linkErrorDuringTimeOutQuestion()
    {
        QVERIFY(rig->connectPending());
        // Two answers are needed because the link error opens a box of its own while the time-out
        // box is still open. Both are Cancel, so it does not matter which box takes which.
        rig->prompter.answer({Prompter::Cancel, Prompter::Cancel});
        rig->prompter.whileOpen = [this](const ScriptedPrompter::Box &box) {
            if (box.text == ConnectTimeOut)
                rig->controller.onSplAction(CSpooling::SplSocketError);
        };
        rig->runOut(0);
        QCOMPARE(rig->prompter.boxes.size(), 2);
        QCOMPARE(rig->prompter.boxes[1].text, CantConnect);
        // ConnectGateway also serves as the disconnect. Calling it for the outer Cancel, with the
        // link already closed, would open the dialog a second time.
        QCOMPARE(rig->hooks.dialogRuns, 1);
        QVERIFY(!rig->controller.linkOpen());
        QCOMPARE(rig->panel(), QStringLiteral("Connection failed"));
    }

    // The peer closes the link while the receive question is open. That event asks nothing itself,
    // so one box is expected, and the Cancel that follows must find nothing left to disconnect.
    void linkErrorDuringReceiveQuestion()
    {
        rig->connectAndReceive();
        rig->prompter.answer({Prompter::Cancel, Prompter::Retry});
        rig->prompter.whileOpen = [this](const ScriptedPrompter::Box &box) {
            if (box.text == NoData)
                rig->controller.onSplAction(CSpooling::SplPeerClosed);
        };
        rig->runOut(2);
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(rig->hooks.dialogRuns, 1);
        QVERIFY(!rig->controller.linkOpen());
        QVERIFY(!rig->strip().timerRunning(2));
    }

    void openFailureAsks_data()
    {
        QTest::addColumn<QList<Prompter::Button>>("answers");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QStringList>("panels");

        // Each failed attempt shows "Connecting...", "Disconnected" and "Connection error", and
        // the final Cancel adds "Disconnected" and "Connection failed". One Retry therefore gives
        // 3 + 3 + 2 = 8 texts.
        QTest::newRow("Cancel") << QList<Prompter::Button>{Prompter::Cancel} << 1
                                << QStringList{"Connecting...", "Disconnected", "Connection error",
                                               "Disconnected", "Connection failed"};
        // Retry opens the same missing device again, which fails at once.
        QTest::newRow("Retry, Cancel")
            << QList<Prompter::Button>{Prompter::Retry, Prompter::Cancel} << 2
            << QStringList{"Connecting...", "Disconnected",     "Connection error",
                           "Connecting...", "Disconnected",     "Connection error",
                           "Disconnected",  "Connection failed"};
    }

    void openFailureAsks()
    {
        QFETCH(QList<Prompter::Button>, answers);
        QFETCH(int, boxes);
        QFETCH(QStringList, panels);
        rig->prompter.answers = answers;
        rig->hooks.choices << Rig::serial(MissingDevice);
        rig->controller.ConnectGateway(QString(), true);
        QCOMPARE(rig->prompter.boxes.size(), boxes);
        for (const ScriptedPrompter::Box &box : rig->prompter.boxes) {
            QCOMPARE(box.text, CantConnect);
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.icon, Prompter::Icon::Critical);
            QCOMPARE(box.buttons, Prompter::Retry | Prompter::Cancel);
        }
        QCOMPARE(rig->panels, panels);
        // Retry goes straight back to the chosen device without showing the dialog again.
        QCOMPARE(rig->hooks.dialogRuns, 1);
        QVERIFY(!rig->controller.linkOpen());
        QVERIFY(!rig->strip().timerRunning(0));
        QCOMPARE(rig->hooks.captions.value(QStringLiteral("connect")), QStringLiteral("Connect"));
    }

    // The event is first raised with no link open, where it must leave no trace at all, and then
    // on an open link, which it closes without a question.
    void dsrChangeDisconnectsSilently()
    {
        rig->controller.onSplAction(CSpooling::SplDsrChanged);
        QVERIFY(rig->panels.isEmpty());
        QVERIFY(rig->hooks.calls.isEmpty());
        QVERIFY(rig->connectSerial());
        rig->controller.onSplAction(CSpooling::SplDsrChanged);
        QVERIFY(!rig->controller.linkOpen());
        QVERIFY(!rig->console.link.isConnected());
        QCOMPARE(rig->panel(), QStringLiteral("Disconnected"));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    // Link codes the controller does not act on must leave both the link and the running connect
    // job as they are.
    void ignoredLinkEvents()
    {
        QVERIFY(rig->connectSerial());
        for (int code : {1, 4, 5, 99})
            rig->controller.onSplAction(code);
        QVERIFY(rig->controller.linkOpen());
        QCOMPARE(rig->panel(), QStringLiteral("Connecting..."));
    }

    // Everything a disconnect has to reset is first given a value that differs from the empty
    // state, since a field that was empty all along would pass without being cleared.
    void toggleDuringConnectJobDisconnectsFully()
    {
        QVERIFY(rig->connectSerial());
        rig->console.data.Gateway.ESN = QStringLiteral("GW7");
        LinkFlags &flags = rig->flags();
        flags.identityReceived = flags.clockReceived = flags.pprReceived = true;
        rig->console.g_Receiving = true;
        rig->console.writeQueue.Tag = 1;
        rig->hooks.main = {"14", "30", "00", "07/03/05"};
        rig->hooks.monitor = {"14", "30", "00", "05/03/07"};
        // Forgets the calls made while connecting, so the list compared below holds those of the
        // disconnect alone.
        rig->hooks.calls.clear();

        rig->controller.ConnectGateway(QString(), true);
        QVERIFY(!rig->controller.linkOpen());
        QVERIFY(!rig->console.link.isConnected());
        QVERIFY(rig->console.data.Gateway.ESN.isEmpty());
        QVERIFY(!flags.identityReceived && !flags.clockReceived && !flags.pprReceived);
        QVERIFY(!rig->console.g_Receiving);
        QCOMPARE(rig->console.writeQueue.Tag, 0);
        QCOMPARE(rig->hooks.main, ClockCaptions{});
        QCOMPARE(rig->hooks.monitor, ClockCaptions{});
        QVERIFY(!rig->controller.clockRunning());
        QVERIFY(!rig->strip().timerRunning(0));
        QCOMPARE(rig->panel(), QStringLiteral("Disconnected"));
        QCOMPARE(rig->hooks.captions.value(QStringLiteral("connect")), QStringLiteral("Connect"));
        QCOMPARE(rig->hooks.calls, (QStringList{"CDRDownloadDone", "clearCallsListLoaded"}));
        // The connect job was stopped before step 50, where it would have sent its first R_ESN.
        QVERIFY(rig->sent.lines.isEmpty());

        // With the link closed the same call connects again, which the second run of the dialog
        // shows. A state left half open would have caused another disconnect.
        rig->controller.ConnectGateway(QString(), true);
        QCOMPARE(rig->hooks.dialogRuns, 2);
    }

    void disconnectEndsAWriteJob()
    {
        QVERIFY(rig->connectSerial());
        rig->console.cdrBar.run().StartProgress(3, 1000, 10);
        // Starting a write on the strip pauses the CDR bar. The disconnect has to undo that along
        // with ending the write, or the bar would stay paused with its job unfinished.
        rig->strip().StartProgress(QStringLiteral("write"), 3, 3, 3000);
        QVERIFY(rig->console.cdrBar.run().g_Pause);
        rig->controller.ConnectGateway(QStringLiteral("disconnect"), true);
        QVERIFY(!rig->strip().writeJobActive());
        QVERIFY(!rig->strip().timerRunning(3));
        QVERIFY(!rig->console.cdrBar.run().g_Pause);
        QVERIFY(rig->console.cdrBar.run().timerEnabled(3));
    }

    // With false as the second argument ConnectGateway uses the stored settings and skips the
    // dialog. LastCon is not stored here, so a missing value means serial. The connection type
    // stays empty because only the dialog path sets it.
    void savedSettingsSerial()
    {
        QVERIFY(rig->gateway.openPty());
        Rig::store(QStringLiteral("CComNum"), rig->gateway.ptyPath());
        rig->controller.ConnectGateway(QString(), false);
        QCOMPARE(rig->hooks.dialogRuns, 0);
        QVERIFY(rig->console.link.isConnected());
        QCOMPARE(rig->console.link.ConnectMode(), QStringLiteral("COM"));
        QVERIFY(rig->controller.linkOpen());
        QVERIFY(rig->strip().timerRunning(0));
        QVERIFY(rig->controller.connectionType().isEmpty());
    }

    // LastCon must be exactly one of the known values: 0.5 is not rounded to a valid one. A device
    // number counts from 1 in the list of ports, so 0 names none, and 99 lies beyond the list.
    void savedSettingsThatOpenNothing_data()
    {
        QTest::addColumn<QString>("lastCon");
        QTest::addColumn<QString>("comNum");

        QTest::newRow("LastCon 2") << "2"
                                   << "ttyS0";
        QTest::newRow("LastCon 0.5") << "0.5"
                                     << "ttyS0";
        QTest::newRow("no device") << ""
                                   << "";
        QTest::newRow("number beyond the list") << "0"
                                                << "99";
        QTest::newRow("number 0") << "0"
                                  << "0";
    }

    void savedSettingsThatOpenNothing()
    {
        QFETCH(QString, lastCon);
        QFETCH(QString, comNum);
        Rig::store(QStringLiteral("LastCon"), lastCon);
        Rig::store(QStringLiteral("CComNum"), comNum);
        rig->controller.ConnectGateway(QString(), false);
        // Unusable settings end the call quietly: no link, no job, no caption change and no error
        // box.
        QVERIFY(!rig->controller.linkOpen());
        QVERIFY(!rig->strip().timerRunning(0));
        QVERIFY(rig->hooks.captions.isEmpty());
        QVERIFY(rig->hooks.calls.isEmpty());
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void storedSerialPort_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("device");

        QTest::newRow("name") << "ttyUSB0"
                              << "ttyUSB0";
        QTest::newRow("path") << "/dev/pts/7"
                              << "/dev/pts/7";
        QTest::newRow("blanks") << " ttyS1 "
                                << "ttyS1";
        // A whole number is a position in the list, counted from 1: "1" gives ttyS0 and "3" gives
        // ttyUSB0. With three ports "4" is out of range and gives an empty name, as do "0" and
        // "1.5".
        QTest::newRow("number 1") << "1"
                                  << "ttyS0";
        QTest::newRow("number 3") << "3"
                                  << "ttyUSB0";
        QTest::newRow("number 4") << "4"
                                  << "";
        QTest::newRow("number 0") << "0"
                                  << "";
        QTest::newRow("fraction") << "1.5"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void storedSerialPort()
    {
        QFETCH(QString, stored);
        QFETCH(QString, device);
        // A name or path is returned with outer blanks removed and is not looked up in the list,
        // as ttyS1 shows, which the list lacks.
        QCOMPARE(SerialDeviceList::resolve(stored, {"ttyS0", "ttyS2", "ttyUSB0"}), device);
    }

    void autoConnect_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("connects");

        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a number") << "abc" << false;
        QTest::newRow("2") << "2" << false;
    }

    void autoConnect()
    {
        QFETCH(QString, value);
        QFETCH(bool, connects);
        QVERIFY(rig->gateway.openPty());
        // A device that can be opened is stored for each row, so the Auto value alone decides
        // whether the link opens. Only "1" does it; other numbers and plain text count as off.
        Rig::store(QStringLiteral("CComNum"), rig->gateway.ptyPath());
        Rig::store(QStringLiteral("Auto"), value);
        rig->controller.autoConnect();
        QCOMPARE(rig->controller.linkOpen(), connects);
        QCOMPARE(rig->hooks.dialogRuns, 0);
    }

    // Without a link neither the request may go out nor the receive job start, as that job would
    // run into its time-out question.
    void requestEsnNeedsAnOpenLink()
    {
        rig->controller.RequestESN();
        QVERIFY(rig->sent.lines.isEmpty());
        QVERIFY(!rig->strip().timerRunning(2));
    }

    void backupBar_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("count");

        QTest::newRow("first step") << "backup" << 4 << 1 << 1 << "25 %";
        // Percentages are cut, not rounded: 3 of 8 is 37.5 and shows as 37.
        QTest::newRow("whole part") << "backup" << 8 << 3 << 3 << "37 %";
        QTest::newRow("last step") << "backup" << 2 << 2 << 2 << "100 %";
        // The second step would pass a maximum of 1, so the value is held at 1 and the count at
        // 100 %.
        QTest::newRow("beyond the bar") << "backup" << 1 << 2 << 1 << "100 %";
        // A maximum of 0 must not be divided by; the step then leaves the value at -1 and the
        // count empty. A job other than "backup" does the same, whatever the maximum.
        QTest::newRow("no backup window") << "backup" << 0 << 1 << -1 << "";
        QTest::newRow("settings write") << "write" << 4 << 1 << -1 << "";
    }

    void backupBar()
    {
        QFETCH(QString, job);
        QFETCH(int, maximum);
        QFETCH(int, steps);
        QFETCH(int, value);
        QFETCH(QString, count);
        rig->hooks.backupMax = maximum;
        // The percentage is taken from the maximum of the backup window and not from the 10 given
        // here: one step of 4 gives 25 %, not 10 %.
        rig->strip().StartProgress(job, 10, 3, 3000);
        for (int i = 0; i < steps; ++i)
            rig->strip().tick(3);
        QCOMPARE(rig->hooks.backupValue, value);
        QCOMPARE(rig->hooks.backupCount, count);
    }

    // The log-on waits on timer 1 for the write acknowledgement. When it comes, the interval drops
    // from 50 to 1 so that the rest of the bar passes quickly, and test mode is entered at the end
    // of the job.
    void logonAccepted()
    {
        QVERIFY(rig->connectSerial());
        rig->strip().EndProgress(0);
        // Simulates an acknowledgement left from an earlier command. startLogon() must clear it,
        // or the log-on would succeed without an answer of its own.
        rig->flags().writeOK = true;
        rig->controller.startLogon();
        QVERIFY(!rig->flags().writeOK);
        QCOMPARE(rig->sent.lines, QStringList{"C_TST1"});
        QCOMPARE(rig->strip().timerInterval(1), 50);
        rig->strip().tick(1);
        QCOMPARE(rig->sent.lines.size(), 1);
        rig->console.link.raiseWriteResult(true);
        QCOMPARE(rig->strip().timerInterval(1), 1);
        rig->runOut(1);
        QVERIFY(rig->controller.testMode());
        QCOMPARE(rig->hooks.calls.last(), QStringLiteral("framHSTTest"));
        QCOMPARE(rig->panel(), Connected);
        QVERIFY(rig->prompter.boxes.isEmpty());
        QCOMPARE(rig->sent.lines.size(), 1);
    }

    // No acknowledgement is raised, so the job runs to its end and reports the failure. The box
    // offers only Ok: there is no retry, and the log-on frame is shown again.
    void logonRefused()
    {
        QVERIFY(rig->connectSerial());
        rig->strip().EndProgress(0);
        rig->controller.startLogon();
        rig->runOut(1);
        QVERIFY(!rig->controller.testMode());
        QCOMPARE(rig->prompter.boxes.size(), 1);
        const ScriptedPrompter::Box box = rig->prompter.boxes[0];
        QCOMPARE(box.text, QStringLiteral("Error: can't init the HST mode!!"));
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.icon, Prompter::Icon::Critical);
        QCOMPARE(box.buttons, int(Prompter::Ok));
        QCOMPARE(rig->panel(), QStringLiteral("Logon faild"));
        QCOMPARE(rig->hooks.calls.last(), QStringLiteral("framHSTLogon"));
    }

    // The acknowledgement of the log-on must not count for the dial.
    void dialJudgedOnItsOwnAcknowledgement()
    {
        QVERIFY(rig->connectSerial());
        rig->strip().EndProgress(0);
        rig->flags().writeOK = true;
        rig->controller.startDial(QStringLiteral("C_HST21,123"));
        QVERIFY(!rig->flags().writeOK);
        QCOMPARE(rig->sent.lines, QStringList{"C_HST21,123"});
        QCOMPARE(rig->strip().g_PROG_MOD, 7);
        // A dial is a job of a single step that lasts the whole time-out. An acknowledgement
        // shortens the interval to 1, so the result is judged at the next tick instead of after
        // the full wait.
        QCOMPARE(rig->strip().timerInterval(3), ConnectionController::DialTimeOut);
        rig->console.link.raiseWriteResult(true);
        QCOMPARE(rig->strip().timerInterval(3), 1);
        rig->strip().tick(3);
        // The number shown is the part of the command after the comma: "C_HST21,123" gives 123.
        QCOMPARE(rig->panel(), QStringLiteral("Start Call to 123"));
        QVERIFY(!rig->strip().writeJobActive());
        QVERIFY(rig->prompter.boxes.isEmpty());
        QCOMPARE(rig->hooks.calls.last(), QStringLiteral("cmdHSTStop"));
    }

    // A dial takes the write queue: while a settings write runs it is refused, and that write
    // goes on with its own queue and step.
    void dialRefusedWhileAWriteRuns()
    {
        QVERIFY(rig->connectSerial());
        rig->strip().EndProgress(0);
        ItemTable commands;
        commands.fill({{QStringLiteral("C_ISD8,1"), QStringLiteral("ISDN")}});
        // The write sends its first command at once and stays the current one until acknowledged,
        // so the queue, the mode and the timer can be checked below for any trace of the refused
        // dial.
        QVERIFY(rig->console.writePump.startWrite(commands));
        QVERIFY(!rig->controller.startDial(QStringLiteral("C_HST21,123")));
        QCOMPARE(rig->prompter.boxes.size(), 1);
        const ScriptedPrompter::Box box = rig->prompter.boxes[0];
        QCOMPARE(
            box.text,
            QStringLiteral("A write to the gateway is in progress, please wait until it ends."));
        QCOMPARE(box.title, QStringLiteral("info"));
        QCOMPARE(box.icon, Prompter::Icon::Information);
        QCOMPARE(box.buttons, int(Prompter::Ok));
        QCOMPARE(rig->sent.lines, QStringList{"C_ISD8,1"});
        QCOMPARE(rig->console.writeQueue.current()->Command(), QStringLiteral("C_ISD8,1"));
        // A dial would have set the mode to 7, as in the accepted case, so 3 shows that the write
        // still owns the job.
        QCOMPARE(rig->strip().g_PROG_MOD, 3);
        QVERIFY(rig->strip().timerTicks(3));
    }

    void dialNotAcknowledged_data()
    {
        QTest::addColumn<Prompter::Button>("answer");
        QTest::addColumn<bool>("lateAcknowledgement");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("running");

        const QStringList once{"C_HST21,123"};
        const QStringList twice{"C_HST21,123", "C_HST21,123"};
        QTest::newRow("Retry sends again")
            << Prompter::Retry << false << twice << "Dialing" << true;
        // The acknowledgement arrives while the question is open. Retry then has nothing to
        // repeat: the command is sent once, and the dial counts as accepted.
        QTest::newRow("Retry after a late acknowledgement")
            << Prompter::Retry << true << once << "Start Call to 123" << false;
        QTest::newRow("Cancel") << Prompter::Cancel << false << once << Connected << false;
    }

    void dialNotAcknowledged()
    {
        QFETCH(Prompter::Button, answer);
        QFETCH(bool, lateAcknowledgement);
        QFETCH(QStringList, sent);
        QFETCH(QString, panel);
        QFETCH(bool, running);
        QVERIFY(rig->connectSerial());
        rig->strip().EndProgress(0);
        rig->controller.startDial(QStringLiteral("C_HST21,123"));
        // A marker text: in the row that sends again it must still be there afterwards, which
        // shows that Retry leaves the panel alone until the new result is known.
        rig->strip().setPanelText(QStringLiteral("Dialing"));
        bool held = false;
        rig->prompter.answer({answer});
        // The lambda refers to locals of this test. That holds because the box opens and closes
        // inside the tick(3) below, while they still exist.
        rig->prompter.whileOpen = [&](const ScriptedPrompter::Box &) {
            held = rig->strip().jobHeld();
            if (lateAcknowledgement)
                rig->console.link.raiseWriteResult(true);
        };
        // A single tick without an acknowledgement is the time-out, so this call opens the
        // question. The job must be held meanwhile, or its timer could run on behind the open box.
        rig->strip().tick(3);
        QVERIFY(held);
        QVERIFY(!rig->strip().jobHeld());
        QCOMPARE(rig->prompter.boxes.size(), 1);
        const ScriptedPrompter::Box box = rig->prompter.boxes[0];
        QCOMPARE(box.text, DialFailed);
        QCOMPARE(box.title, QString());
        QCOMPARE(box.icon, Prompter::Icon::Critical);
        QCOMPARE(box.buttons, Prompter::Retry | Prompter::Cancel);
        QCOMPARE(rig->sent.lines, sent);
        QCOMPARE(rig->panel(), panel);
        QCOMPARE(rig->strip().writeJobActive(), running);
        QCOMPARE(rig->hooks.calls.last(), QStringLiteral("cmdHSTStop"));
        // Only the row that sent the command again still has a job to follow; in the others the
        // dial has ended.
        if (!running)
            return;
        // The resent command is judged on its own acknowledgement, at the step given back.
        QCOMPARE(rig->strip().value(), 0);
        rig->console.link.raiseWriteResult(true);
        rig->strip().tick(3);
        QCOMPARE(rig->panel(), QStringLiteral("Start Call to 123"));
        QCOMPARE(rig->prompter.boxes.size(), 1);
    }

    // The disconnect ends the dial while its question is still open. The Retry given afterwards
    // belongs to a job that is gone, so it must neither send the command again nor revive the
    // write job.
    void dialEndedWhileItsQuestionIsOpen()
    {
        QVERIFY(rig->connectSerial());
        rig->strip().EndProgress(0);
        rig->controller.startDial(QStringLiteral("C_HST21,123"));
        rig->prompter.answer({Prompter::Retry});
        rig->prompter.whileOpen = [this](const ScriptedPrompter::Box &) {
            rig->controller.onSplAction(CSpooling::SplDsrChanged);
        };
        rig->strip().tick(3);
        QCOMPARE(rig->sent.lines, QStringList{"C_HST21,123"});
        QCOMPARE(rig->panel(), QStringLiteral("Disconnected"));
        QVERIFY(!rig->strip().writeJobActive());
    }

private:
    // Built in init() and released in cleanup(), so the link and the pseudo-terminal are closed
    // before the next test opens its own.
    std::unique_ptr<Rig> rig;
};

// The guiless main creates a QCoreApplication, so the tests need no display. The boxes and windows
// are replaced by the prompter and the hooks.
QTEST_GUILESS_MAIN(TstConnectionController)
#include "tst_connectioncontroller.moc"
