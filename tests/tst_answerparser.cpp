/*
 * Feeds single lines to AnswerParser::AnalyzeCmd and checks what each one causes: forwarding to
 * the peer, the echo on the debug page, acknowledgement of reads and writes, backup lines, and
 * calls to the live update and the monitor. Each test builds a Fixture, which attaches recording
 * fakes to a fresh Console. It then sets queues, flags and bars as a running job would have them,
 * feeds lines and compares the recordings. Many cases pin the order of the parser's steps, because
 * a line that ends at one step must leave the later ones untouched.
 */
#include "RecordingLiveUpdate.h"
#include "RecordingMonitor.h"
#include "link/AnswerParser.h"
#include "link/BackupSink.h"
#include "link/Console.h"
#include "link/DebugView.h"
#include "link/ForwardSink.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A debug page held in memory. The first fields are what the page's switches report, and a test
// sets them directly; the rest record what the parser did to the page. By default echo and
// analysis are on and the filter is off.
class FakeDebugView : public DebugView
{
public:
    bool debug = true;
    bool filter = false;
    bool analyze = true;
    bool lineTime = false;
    FilterMode mode = FilterMode::Normal;
    QString maxLines = QStringLiteral("2000");

    QString text;
    QList<quint32> colours;
    QList<int> labels;
    int refreshes = 0;

    bool enableDebug() const override { return debug; }
    bool enableFilter() const override { return filter; }
    bool enableAnalyze() const override { return analyze; }
    bool addLineTime() const override { return lineTime; }
    FilterMode filterMode() const override { return mode; }
    QString maxLinesText() const override { return maxLines; }
    // Counts the pieces between line ends, so a text that closes with a line end counts one more
    // than its lines: "a\r\nb\r\n" gives 3. An empty text is answered apart, since split would
    // return one empty piece for it.
    int lineCount() const override
    {
        return text.isEmpty() ? 0 : int(text.split(QStringLiteral("\r\n")).size());
    }
    // Empties the text alone. The recorded labels stay, so a test can see the count shown before a
    // clearing and the one shown after it.
    void clear() override { text.clear(); }
    void showLineCount(int count) override { labels.append(count); }
    void append(const QString &more, quint32 colour) override
    {
        text += more;
        colours.append(colour);
    }
    void refresh() override { ++refreshes; }
};

// A peer that keeps what it is sent. forwardLine does not look at connected, so a line sent in
// spite of a missing client would show up in the list.
class FakeForward : public ForwardSink
{
public:
    bool connected = true;
    QStringList lines;
    bool clientConnected() const override { return connected; }
    void forwardLine(const QString &line) override { lines.append(line); }
};

// A backup file held in memory. writeLine does not look at open, so a write to a closed file would
// be noticed; with failing set it refuses the line and records nothing.
class FakeBackup : public BackupSink
{
public:
    bool open = true;
    bool failing = false;
    QStringList lines;
    bool isOpen() const override { return open; }
    bool writeLine(const QString &line) override
    {
        if (failing) {
            return false;
        }
        lines.append(line);
        return true;
    }
};

const QString Echo = QStringLiteral("\r\n");

} // namespace

class TstAnswerParser : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // The console must stay ahead of the parser and the spy, which are built from it and are
        // destroyed before it.
        Console console;
        FakeDebugView view;
        FakeForward forward;
        FakeBackup backup;
        RecordingLiveUpdate live;
        RecordingMonitor monitor;
        AnswerParser parser{console};
        // Records each result the link raises: true for an acknowledged write, false for a refused
        // one.
        QSignalSpy results{&console.link, &CSpooling::WriteResult};

        Fixture()
        {
            console.debugView.attach(view);
            console.forwardSink.attach(forward);
            console.backup.attach(backup);
            console.liveUpdate.attach(live);
            console.monitor.attach(monitor);
        }
        // With show false a line is still forwarded and parsed but not echoed.
        void feed(const QString &line, bool show = true) { parser.AnalyzeCmd(line, show); }
        // The WriteResult values raised so far.
        QList<bool> raised() const
        {
            QList<bool> values;
            for (const QList<QVariant> &args : results) {
                values.append(args.at(0).toBool());
            }
            return values;
        }
        // Puts one command in the write queue and starts the strip under the given kind. The kind
        // decides how the parser acknowledges: "backup" and "file" have rules of their own, while
        // "write" waits for a result line. Tests that end the job pass the same 3 to EndProgress.
        void startJob(const QString &kind, const QString &command)
        {
            console.writeQueue.fill({{command, QStringLiteral("entry")}});
            console.strip.run().StartProgress(kind, 1, 3);
        }
    };

private slots:
    // Forwarding comes before everything else and keeps the line as it is.
    void forwardsEveryLine()
    {
        Fixture f;
        f.feed(QStringLiteral("A_SIM111,0123456,1234"));
        f.feed(QStringLiteral("C_SIM111,0999,4321"), false);
        f.view.analyze = false;
        f.feed(QStringLiteral("OK"));
        // Neither show false nor the analysis switch keeps a line from the peer, and the SIM lines
        // arrive with 1234 and 4321 readable.
        QCOMPARE(f.forward.lines,
                 QStringList({"A_SIM111,0123456,1234", "C_SIM111,0999,4321", "OK"}));

        f.forward.connected = false;
        f.feed(QStringLiteral("OK"));
        QCOMPARE(f.forward.lines.size(), 3);
    }

    void echoesShownLinesInYellow()
    {
        Fixture f;
        f.feed(QStringLiteral("A_STS11,1"));
        f.feed(QStringLiteral("C_CLK05,03"), false);
        QCOMPARE(f.view.text, QStringLiteral("A_STS11,1") + Echo);
        // The colour is alpha, red, green, blue: full alpha, red and green without blue make
        // yellow. The single entry also shows that the second line was not appended.
        QCOMPARE(f.view.colours, QList<quint32>({0xFFFFFF00}));
        // The box is refreshed for the line that is not shown as well.
        QCOMPARE(f.view.refreshes, 2);

        f.view.lineTime = true;
        f.feed(QStringLiteral("I_ALR111,22"));
        // Skips the first echo, 9 characters and a line end of 2. The rest begins with the clock
        // time, so it is matched by a pattern that leaves room after the seconds for what a time
        // format may add.
        const QString last = f.view.text.mid(QStringLiteral("A_STS11,1\r\n").size());
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d.* > I_ALR111,22\r\n$"))
                     .match(last)
                     .hasMatch(),
                 qPrintable(last));
    }

    // Switching the debug page off stops the echo and its refresh but not the parsing: the status
    // answer still reaches the monitor.
    void debugOffEchoesNothing()
    {
        Fixture f;
        f.view.debug = false;
        f.feed(QStringLiteral("A_STS11,1"));
        QVERIFY(f.view.text.isEmpty());
        QCOMPARE(f.view.refreshes, 0);
        QCOMPARE(f.monitor.calls, QStringList{"updateSTS"});
    }

    // The PIN is the field f2, counting from f0 after the word: in "A_SIM111,0123456,1234" f0 is
    // 111, f1 is 0123456 and f2 is 1234. The mask applies to lines that begin with A_SIM or C_SIM;
    // the last two rows have another word or begin with another character and are echoed as they
    // are.
    void echoMasksThePin_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("answer") << "A_SIM111,0123456,1234,,1"
                                << "A_SIM111,0123456,****,,1";
        QTest::newRow("command") << "C_SIM234,0999,4321"
                                 << "C_SIM234,0999,****";
        QTest::newRow("empty PIN stays empty") << "A_SIM111,0123456,,,1"
                                               << "A_SIM111,0123456,,,1";
        QTest::newRow("no PIN field") << "C_SIM111,0999"
                                      << "C_SIM111,0999";
        // After the word A_SIM the data is ",111,0999,1234". The splitter takes a comma in first
        // position as part of the field, so f0 is ",111", f1 is 0999 and f2 is 1234, the field
        // that is masked.
        QTest::newRow("first comma at the start stays in f0") << "A_SIM,111,0999,1234"
                                                              << "A_SIM,111,0999,****";
        QTest::newRow("other words") << "A_MOD11,1234,5678"
                                     << "A_MOD11,1234,5678";
        QTest::newRow("SIM word further in") << "xA_SIM111,0,1234"
                                             << "xA_SIM111,0,1234";
    }

    void echoMasksThePin()
    {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        Fixture f;
        // The running backup of R_SIM111 sends the same line to the backup file, so one feed shows
        // all three destinations.
        f.startJob(QStringLiteral("backup"), QStringLiteral("R_SIM111"));
        f.feed(line);
        QCOMPARE(f.view.text, shown + Echo);
        // Only the echo is masked: the peer and the backup get the real line.
        QCOMPARE(f.forward.lines, QStringList{line});
        // The file gets the answer with its leading A turned into C and the PIN as received. Rows
        // that do not begin with A_SIM are not checked here.
        if (line.startsWith(u"A_SIM")) {
            QCOMPARE(f.backup.lines, QStringList{u'C' + line.mid(1)});
        }
    }

    // With "Enable Analyze" off a line is forwarded and echoed and changes nothing.
    void analyzeOff()
    {
        Fixture f;
        f.view.analyze = false;
        // State that a line could change is armed first: a dial in progress, a read in flight with
        // its bar shown, and a file job. Otherwise the test would prove little; END#, for one,
        // changes nothing unless dialSending is set.
        f.console.data.Flags.dialSending = true;
        f.console.readQueue.fill({{QStringLiteral("R_SIM111"), QStringLiteral("Port 1 Sim 1")}});
        f.console.loadingBar.run().setVisible(true);
        f.startJob(QStringLiteral("file"), QStringLiteral("C_SIM111,1"));
        // Copies taken after the set-up and before the first line, to compare with at the end.
        const GatewayData gateway = f.console.data.Gateway;
        const LinkFlags flags = f.console.data.Flags;
        for (const char *line : {"OK", "ERROR", "I_ALR111,22", "I_ALR000,OK", "END#", "ERROR#",
                                 "A_SIM111,1", "A_STS11,1", "B_OK"}) {
            f.feed(QString::fromLatin1(line));
        }
        QCOMPARE(f.forward.lines.size(), 9);
        QCOMPARE(f.view.text.count(Echo), 9);
        QVERIFY(f.results.isEmpty());
        QVERIFY(f.console.data.Gateway == gateway);
        QVERIFY(f.console.data.Flags == flags);
        QVERIFY(f.live.updates.isEmpty());
        QVERIFY(f.monitor.calls.isEmpty());
    }

    // Without a debug page nothing is echoed and every line is parsed.
    void noDebugViewParses()
    {
        Fixture f;
        // A missing page must count as analysis switched on. Were it taken as off, a write would
        // get no result while no debug page is there.
        f.console.debugView.clear();
        f.feed(QStringLiteral("OK"));
        QCOMPARE(f.raised(), QList<bool>{true});
    }

    // SIM raises the notice wherever it stands in the line, even as a field of an alarm, and the
    // case of the letters matters.
    void receivingNotice_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("noticed");
        QTest::newRow("serial number") << "A_ESN1234" << true;
        QTest::newRow("module word") << "A_MOD11,1" << true;
        QTest::newRow("SIM anywhere") << "I_ALR111,SIM" << true;
        QTest::newRow("case-sensitive") << "a_mod11" << false;
        QTest::newRow("other line") << "OK" << false;
    }

    void receivingNotice()
    {
        QFETCH(QString, line);
        QFETCH(bool, noticed);
        Fixture f;
        f.view.analyze = false; // the notice comes before the switch
        f.feed(line);
        QCOMPARE(f.console.g_Receiving, noticed);
        // "Disconnected" is what the panel of a fresh strip shows, so it stays when the line
        // raises no notice.
        QCOMPARE(f.console.strip.run().panelText(QStringLiteral("connect")),
                 noticed ? QStringLiteral("Receiving Data...") : QStringLiteral("Disconnected"));
    }

    void receivingNoticeOncePerConnection()
    {
        Fixture f;
        f.feed(QStringLiteral("A_ESN1234"));
        // Stands for the connection completing after the first notice. The second line would raise
        // a notice as well, and g_Receiving, set by the first, must keep it from writing over this
        // text.
        f.console.strip.run().setPanelText(QStringLiteral("Connected        "));
        f.feed(QStringLiteral("A_MOD11,1"));
        QCOMPARE(f.console.strip.run().panelText(QStringLiteral("connect")),
                 QStringLiteral("Connected        "));
    }

    // When a line holds several markers one of them decides: OK# goes before END#, and END# before
    // ERROR#. So "ERROR#END#" sets dialEnd alone and "OK#END#" sets neither flag. Without
    // dialSending no marker sets a flag.
    void markers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("dialing");
        QTest::addColumn<bool>("dialEnd");
        QTest::addColumn<bool>("dialError");
        QTest::newRow("end") << "END#" << true << true << false;
        QTest::newRow("error") << "ERROR#" << true << false << true;
        QTest::newRow("error marker inside") << "xxERROR#12" << true << false << true;
        QTest::newRow("end and error: end only") << "ERROR#END#" << true << true << false;
        QTest::newRow("commit marker first") << "OK#END#" << true << false << false;
        QTest::newRow("call-record commit alone") << "OK#11" << true << false << false;
        QTest::newRow("end, not dialing") << "END#" << false << false << false;
        QTest::newRow("error, not dialing") << "ERROR#" << false << false << false;
    }

    // Marker lines are no result lines and reach no branch.
    void markers()
    {
        QFETCH(QString, line);
        QFETCH(bool, dialing);
        QFETCH(bool, dialEnd);
        QFETCH(bool, dialError);
        Fixture f;
        f.console.data.Flags.dialSending = dialing;
        f.feed(line);
        QCOMPARE(f.console.data.Flags.dialEnd, dialEnd);
        QCOMPARE(f.console.data.Flags.dialError, dialError);
        QVERIFY(f.results.isEmpty());
        QVERIFY(!f.console.data.Flags.refreshAnswered);
        QVERIFY(f.live.updates.isEmpty());
    }

    // A read is answered by a line that holds the command's text after "R_". For R_SIM111 that
    // text is SIM111, so an answer and an echoed command both count and A_SIM112 does not. One of
    // the two bars must also be visible, whichever it is.
    void readAcknowledgement_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("loadingShown");
        QTest::addColumn<bool>("statsShown");
        QTest::addColumn<bool>("answered");
        QTest::newRow("answer") << "R_SIM111"
                                << "A_SIM111,0123,,,1" << true << false << true;
        QTest::newRow("statistics bar") << "R_SIM111"
                                        << "A_SIM111,0" << false << true << true;
        QTest::newRow("no bar shown") << "R_SIM111"
                                      << "A_SIM111,0" << false << false << false;
        QTest::newRow("other SIM") << "R_SIM111"
                                   << "A_SIM112,0" << true << false << false;
        QTest::newRow("any line holding it") << "R_ISD"
                                             << "C_ISD8,4" << true << false << true;
        // A marker line reaches no branch, yet it acknowledges the read whose text it holds, here
        // CDR11.
        QTest::newRow("marker line") << "R_CDR11"
                                     << "OK#CDR11" << true << false << true;
        QTest::newRow("fed-back echo") << "R_SIM111"
                                       << "C_SIM111,1" << true << false << true;
    }

    void readAcknowledgement()
    {
        QFETCH(QString, command);
        QFETCH(QString, line);
        QFETCH(bool, loadingShown);
        QFETCH(bool, statsShown);
        QFETCH(bool, answered);
        Fixture f;
        f.console.readQueue.fill({{command, QStringLiteral("read")}});
        CoolProgressRun &loading = f.console.loadingBar.run();
        CoolProgressRun &stats = f.console.statsBar.run();
        loading.StartProgress(3, 500, 1);
        stats.StartProgress(3, 500, 1);
        // Set after both starts, so that the row alone decides which bar is visible.
        loading.setVisible(loadingShown);
        stats.setVisible(statsShown);
        const int interval = loading.timerInterval(3);
        // The interval must begin above 2, or the checks below could not tell a hurried bar from
        // an untouched one.
        QVERIFY(interval > 2);
        f.feed(line);
        QCOMPARE(f.console.data.Flags.readAnswered, answered);
        // Both bars are hurried, so the read pump sends the next request at once.
        QCOMPARE(loading.timerInterval(3), answered ? 2 : interval);
        QCOMPARE(stats.timerInterval(3), answered ? 2 : interval);
    }

    // Past the queue's last entry nothing is in flight.
    void readAcknowledgementWithoutEntry()
    {
        Fixture f;
        f.console.readQueue.fill({{QStringLiteral("R_SIM111"), QStringLiteral("read")}});
        // The queue has one entry, at index 0, so 1 points just past it. The parser must not look
        // for an entry there, though the visible bar suggests a read is running; the OK still
        // counts for the write.
        f.console.readQueue.Index = 1;
        f.console.loadingBar.run().setVisible(true);
        f.feed(QStringLiteral("OK"));
        QVERIFY(!f.console.data.Flags.readAnswered);
        QCOMPARE(f.raised(), QList<bool>{true});
    }

    // A file job is acknowledged by a line that holds the expected text, and an empty text is held
    // by any line. Result lines raise their own signal besides: with "DONE" expected, OK misses
    // the rule and raises true once.
    void fileAcknowledgement_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<bool>>("raised");
        QTest::newRow("response text") << "DONE"
                                       << "C_X DONE" << QList<bool>{true};
        QTest::newRow("other line") << "DONE"
                                    << "A_STS11,1" << QList<bool>{};
        QTest::newRow("no response text: any line") << ""
                                                    << "A_STS11,1" << QList<bool>{true};
        // Acknowledged by the rule and again as a result line.
        QTest::newRow("OK twice") << ""
                                  << "OK" << QList<bool>{true, true};
        QTest::newRow("refusal after the rule") << ""
                                                << "ERROR" << QList<bool>{true, false};
        QTest::newRow("result line without text") << "DONE"
                                                  << "OK" << QList<bool>{true};
    }

    void fileAcknowledgement()
    {
        QFETCH(QString, expected);
        QFETCH(QString, line);
        QFETCH(QList<bool>, raised);
        Fixture f;
        f.startJob(QStringLiteral("file"), QStringLiteral("C_X1"));
        f.console.writeQueue.ExpectedAnswer = expected;
        f.feed(line);
        QCOMPARE(f.raised(), raised);
        // The fixture's backup file is open, so the empty list shows that a file job writes
        // nothing to it.
        QVERIFY(f.backup.lines.isEmpty());
    }

    // Once the job has ended a line is handled as in an ordinary write, though
    // the strip keeps its job mode.
    void fileAcknowledgementEndsWithItsJob()
    {
        Fixture f;
        f.startJob(QStringLiteral("file"), QStringLiteral("C_X1"));
        f.console.strip.run().EndProgress(3);
        // A status answer and an alarm are no result lines, so once the file rule is gone neither
        // raises anything.
        f.feed(QStringLiteral("A_STS11,1"));
        f.feed(QStringLiteral("I_ALR111,22"));
        QVERIFY(f.results.isEmpty());
        f.feed(QStringLiteral("OK"));
        QCOMPARE(f.raised(), QList<bool>{true});
    }

    // Even the answer for the SIM being written does not acknowledge an ordinary write. It takes a
    // result line, and the alarm line "I_ALR000,OK" counts as one.
    void ordinaryWriteOnlyResultLines()
    {
        Fixture f;
        f.startJob(QStringLiteral("write"), QStringLiteral("C_SIM111,1"));
        f.feed(QStringLiteral("A_SIM111,1"));
        QVERIFY(f.results.isEmpty());
        f.feed(QStringLiteral("I_ALR000,OK"));
        QCOMPARE(f.raised(), QList<bool>{true});
    }

    // Each answer becomes the command that would write the same values back: the first character
    // turns into C, and the fields change where the command's layout differs from the answer's.
    void backupLines_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("written");
        // The version is what stands between the word and the first comma. The 5 and its comma go,
        // and 8 follows the word directly.
        QTest::newRow("ISDN: version dropped") << "R_ISD"
                                               << "A_ISD5,8,4,26,49,11,0,16,1234,1,2,3"
                                               << "C_ISD8,4,26,49,11,0,16,1234,1,2,3";
        // The lowest bit of the flags is kept: 3 is binary 11 and gives 1, while 2 is binary 10
        // and gives 0. A test for nonzero would turn 2 into 1.
        QTest::newRow("port: enable bit of 3") << "R_PRT11"
                                               << "A_PRT11,3,05,2"
                                               << "C_PRT11,1,05,2";
        QTest::newRow("port: enable bit of 2") << "R_PRT11"
                                               << "A_PRT11,2,05,2"
                                               << "C_PRT11,0,05,2";
        // The line is put together again from f0 to f3. f2 and f3 are absent here and written as
        // empty, so their commas remain.
        QTest::newRow("port: absent fields are empty") << "R_PRT11"
                                                       << "A_PRT11,1"
                                                       << "C_PRT11,1,,";
        // 7 is binary 111, so its lowest bit gives 1. The line ends with f2, and the 9 after it is
        // left out.
        QTest::newRow("B-channel") << "R_BCH5"
                                   << "A_BCH5,7,0123,9"
                                   << "C_BCH5,1,0123";
        QTest::newRow("module: comma added") << "R_MOD11"
                                             << "A_MOD11,2,,,1,5,40"
                                             << "C_MOD11,2,,,1,5,40,";
        QTest::newRow("SIM with its PIN") << "R_SIM111"
                                          << "A_SIM111,0123,1234"
                                          << "C_SIM111,0123,1234";
        // The answer word need not begin the line. The first character is replaced by C whatever
        // it is, here an x.
        QTest::newRow("answer word only in the line") << "R_SIM111"
                                                      << "xx A_SIM111"
                                                      << "Cx A_SIM111";
    }

    void backupLines()
    {
        QFETCH(QString, read);
        QFETCH(QString, line);
        QFETCH(QString, written);
        Fixture f;
        f.startJob(QStringLiteral("backup"), read);
        f.feed(line);
        QCOMPARE(f.backup.lines, QStringList{written});
        QCOMPARE(f.raised(), QList<bool>{true});
        // The expected answer is the word without its number: R_PRT11 gives A_PRT, so an answer is
        // recognised by its word.
        QCOMPARE(f.console.writeQueue.ExpectedAnswer, QStringLiteral("A_") + read.mid(2, 3));
    }

    // With R_SIM111 in flight the expected word is A_SIM, so a module answer or an alarm that
    // arrives in between is neither written nor taken as the answer, and the job keeps waiting.
    void backupIgnoresOtherAnswers()
    {
        Fixture f;
        f.startJob(QStringLiteral("backup"), QStringLiteral("R_SIM111"));
        f.feed(QStringLiteral("A_MOD11,1"));
        f.feed(QStringLiteral("I_ALR111,22"));
        QVERIFY(f.backup.lines.isEmpty());
        QVERIFY(f.results.isEmpty());
    }

    // A line that cannot become a backup line ends before its acknowledgement
    // and its dispatch.
    void backupLineFailure_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("failing");
        QTest::newRow("port flags not a number") << "R_PRT11"
                                                 << "A_PRT11,x,05,2" << false;
        // An empty flags field is not read as 0, which would write the port back as disabled; it
        // fails like any text that is no number.
        QTest::newRow("port flags empty") << "R_PRT11"
                                          << "A_PRT11,,05,2" << false;
        QTest::newRow("port flags absent") << "R_PRT11"
                                           << "A_PRT11" << false;
        QTest::newRow("B-channel flags not a number") << "R_BCH5"
                                                      << "A_BCH5,a,1" << false;
        // Dropping the version needs a comma to cut after, and this answer has none.
        QTest::newRow("ISDN without comma") << "R_ISD"
                                            << "A_ISD5" << false;
        // The data has 52 fields, 11 and 1 and fifty more. The splitter takes up to 50 and returns
        // an empty list beyond that, so there is nothing to build a line from.
        QTest::newRow("too many fields") << "R_PRT11"
                                         << "A_PRT11,1" + QString(",1").repeated(50) << false;
        // The answer itself can be converted here; it is writeLine that returns false.
        QTest::newRow("file refuses the line") << "R_CLM11"
                                               << "A_CLM11,1,2" << true;
    }

    void backupLineFailure()
    {
        QFETCH(QString, read);
        QFETCH(QString, line);
        QFETCH(bool, failing);
        Fixture f;
        f.backup.failing = failing;
        f.startJob(QStringLiteral("backup"), read);
        f.feed(line);
        QVERIFY(f.backup.lines.isEmpty());
        QVERIFY(f.results.isEmpty());
        QVERIFY(f.live.updates.isEmpty());
        // The next line is parsed as usual.
        f.feed(QStringLiteral("OK"));
        QCOMPARE(f.raised(), QList<bool>{true});
    }

    // A restore opens no backup file: result lines acknowledge its commands, and
    // its answers are parsed as usual.
    void backupWithoutFile()
    {
        Fixture f;
        f.backup.open = false;
        f.startJob(QStringLiteral("backup"), QStringLiteral("C_CLM11,1"));
        f.feed(QStringLiteral("A_CLM11,1,2"));
        QVERIFY(f.results.isEmpty());
        QCOMPARE(f.live.updates.size(), 1);
        // First the file was attached but closed, now there is none at all. Both must leave the
        // write to its result line.
        f.console.backup.clear();
        f.feed(QStringLiteral("OK"));
        QCOMPARE(f.raised(), QList<bool>{true});
    }

    // After the backup has ended the answers of its last read word are parsed
    // again, and nothing more goes to a file.
    void backupEndsWithItsJob()
    {
        Fixture f;
        f.startJob(QStringLiteral("backup"), QStringLiteral("R_CLM11"));
        // The fixture's file is still open at this point, so the end of the job by itself must
        // switch the backup rule off.
        f.console.strip.run().EndProgress(3);
        f.feed(QStringLiteral("A_CLM11,1,2"));
        QVERIFY(f.backup.lines.isEmpty());
        QVERIFY(f.results.isEmpty());
        QCOMPARE(f.live.updates.size(), 1);
    }

    // Words whose branches come with later work, the table words while no page holds the
    // tables, other command words and the words of requests: steps 1 to 7 only.
    void laterWordsChangeNothing_data()
    {
        QTest::addColumn<QString>("line");
        // Among these, "OK,1" is no result line because of the text after OK, and "A_ST" is one
        // character short of the word A_STS.
        for (const char *line : {"A_PRF1,2,3",     "C_PRF1,2,3",
                                 "A_WTP12",        "A_EDN1",
                                 "A_CCC1,2",       "A_ICL1,2",
                                 "A_DAC1,2",       "A_DST1,2",
                                 "A_CDR11,1,1,1",  "C_CDR11",
                                 "C_WTP1",         "C_CCC1",
                                 "R_SIM111",       "R_STS11",
                                 "A_XYZ1",         "",
                                 "OK,1",           "A_ST"}) {
            QTest::newRow(*line ? line : "empty line") << QString::fromLatin1(line);
        }
    }

    void laterWordsChangeNothing()
    {
        QFETCH(QString, line);
        Fixture f;
        // The state is compared as a whole, so a change to a field not named here fails the test
        // too.
        const GatewayData gateway = f.console.data.Gateway;
        const LinkFlags flags = f.console.data.Flags;
        f.feed(line);
        QVERIFY(f.console.data.Gateway == gateway);
        QVERIFY(f.console.data.Flags == flags);
        QVERIFY(f.results.isEmpty());
        QVERIFY(f.live.updates.isEmpty());
        QVERIFY(f.monitor.calls.isEmpty());
        QVERIFY(f.backup.lines.isEmpty());
    }

    // A filter is a list of words separated by |, each a pattern that may match anywhere in the
    // line: "C_CDR*" also hits "xC_CDR". Normal mode hides the lines that are hit, and invert mode
    // shows those and hides the rest.
    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("invert");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("shown");
        const QString words = QStringLiteral("I_ALR*,25*|A_CDR*|C_CDR*");
        QTest::newRow("normal: alarm 25 hidden") << words << false << "I_ALR111,25" << false;
        QTest::newRow("normal: other alarm shown") << words << false << "I_ALR111,22" << true;
        QTest::newRow("normal: call record hidden") << words << false << "A_CDR11,1" << false;
        QTest::newRow("normal: commit hidden") << words << false << "xC_CDR" << false;
        QTest::newRow("normal: status shown") << words << false << "A_STS11,1" << true;
        QTest::newRow("invert: alarm 25 shown") << words << true << "I_ALR111,25" << true;
        QTest::newRow("invert: other alarm hidden") << words << true << "I_ALR111,22" << false;
        QTest::newRow("invert: call record shown") << words << true << "A_CDR11,1" << true;
        QTest::newRow("invert: status hidden") << words << true << "A_STS11,1" << false;
        QTest::newRow("case-sensitive") << words << false << "a_cdr11" << true;
        // The first seven words are tested. A_STS is the eighth, so the line is not hit, while W7
        // still is.
        const QString eight = QStringLiteral("W1|W2|W3|W4|W5|W6|W7|A_STS");
        QTest::newRow("eighth word not tested") << eight << false << "A_STS11" << true;
        QTest::newRow("seventh word tested") << eight << false << "xW7" << false;
        // With 60 words added the filter has 68, more than the 50 fields the splitter takes. The
        // first seven must work all the same, as the next row shows.
        QTest::newRow("eighth word of many not tested")
            << eight + QString("|W").repeated(60) << false << "A_STS11" << true;
        QTest::newRow("seventh word of many tested")
            << eight + QString("|W").repeated(60) << false << "W7" << false;
        // The splitter puts its end marker after the last field. Three words leave it in fourth
        // place, among the seven tested, so a line holding that text is hit.
        QTest::newRow("end marker counts as a word") << words << false << "a<end>b" << false;
        // An empty filter hits no line, though an empty word could be found in any. Normal mode
        // therefore shows the line and invert mode hides it.
        QTest::newRow("empty filter, normal") << "" << false << "A_STS11" << true;
        QTest::newRow("empty filter, invert") << "" << true << "A_STS11" << false;
        // A word with an unclosed bracket is no valid pattern and is searched as plain text,
        // bracket included, so "A_CDR" does not hold it.
        QTest::newRow("invalid word literal: hit") << "A_[CDR" << false << "xA_[CDRx" << false;
        QTest::newRow("invalid word literal: miss") << "A_[CDR" << false << "A_CDR" << true;
        // The range z-a runs backwards and makes its word invalid, which must not keep A_STS
        // beside it from hitting.
        QTest::newRow("invalid word beside valid") << "[z-a]|A_STS" << false << "A_STS11" << false;
        // Brackets stand for one character out of a list. This word needs a line with A_ before
        // it, so "C_CDR1" is not hit; the next row allows A or C in first place.
        QTest::newRow("list word") << "A_[CS]DR" << false << "C_CDR1" << true;
        QTest::newRow("list word hit") << "[AC]_CDR" << false << "C_CDR1" << false;
    }

    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(bool, invert);
        QFETCH(QString, line);
        QFETCH(bool, shown);
        Fixture f;
        f.view.filter = true;
        f.view.mode = invert ? DebugView::FilterMode::Invert : DebugView::FilterMode::Normal;
        f.console.g_DBG_Filter = filter;
        f.feed(line);
        QCOMPARE(f.view.text, shown ? line + Echo : QString());
        // The box is refreshed once whether the line was shown or hidden.
        QCOMPARE(f.view.refreshes, 1);
    }

    void filterFollowsItsText()
    {
        Fixture f;
        f.view.filter = true;
        f.console.g_DBG_Filter = QStringLiteral("A_STS");
        f.feed(QStringLiteral("A_STS11"));
        // Words prepared for the earlier text must not outlive it: the old filter would hide
        // A_STS12 as it hid A_STS11.
        f.console.g_DBG_Filter = QStringLiteral("I_ALR");
        f.feed(QStringLiteral("A_STS12"));
        QCOMPARE(f.view.text, QStringLiteral("A_STS12") + Echo);
    }

    // Hidden or shown, an invalid filter never stops a line from being parsed.
    void filterNeverStopsParsing()
    {
        Fixture f;
        f.view.filter = true;
        // Both words, "[OK" and "O[K", have an unclosed bracket and are searched as plain text.
        // Neither is in "OK", so normal mode shows the line and invert mode hides it, and both
        // times the result is raised.
        f.console.g_DBG_Filter = QStringLiteral("[OK|O[K");
        f.feed(QStringLiteral("OK"));
        f.view.mode = DebugView::FilterMode::Invert;
        f.feed(QStringLiteral("OK"));
        QCOMPARE(f.raised(), QList<bool>({true, true}));
    }

    // The box is counted before the new line is added, and that count is the first label. A count
    // above the limit clears the box and shows 1, for the line about to come; a count equal to the
    // limit clears nothing, so the box can grow past it by one line.
    void maxLines_data()
    {
        QTest::addColumn<QString>("maxLines");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<int>>("labels");
        QTest::addColumn<QString>("after");
        const QString three = QStringLiteral("a\r\nb\r\n"); // three pieces
        QTest::newRow("under the limit") << "2000" << three << QList<int>{3} << three + "L\r\n";
        QTest::newRow("at the limit") << "3" << three << QList<int>{3} << three + "L\r\n";
        QTest::newRow("over the limit") << "2" << three << QList<int>{3, 1} << "L\r\n";
        QTest::newRow("leading number") << "2 lines" << three << QList<int>{3, 1} << "L\r\n";
        // A text without a leading number gives a limit of 0. The box holding "a" counts 1 and is
        // cleared; the empty box of the next row counts 0, is not over the limit and gets no
        // second label.
        QTest::newRow("no number, text in the box") << "many"
                                                    << "a" << QList<int>{1, 1} << "L\r\n";
        QTest::newRow("no number, empty box") << "many"
                                              << "" << QList<int>{0} << "L\r\n";
    }

    void maxLines()
    {
        QFETCH(QString, maxLines);
        QFETCH(QString, box);
        QFETCH(QList<int>, labels);
        QFETCH(QString, after);
        Fixture f;
        f.view.maxLines = maxLines;
        // The box is filled directly, so that the single line fed next meets exactly the count the
        // row wants.
        f.view.text = box;
        f.feed(QStringLiteral("L"));
        QCOMPARE(f.view.labels, labels);
        QCOMPARE(f.view.text, after);
    }

    // Lines of any shape the link can hand over end quietly.
    void oddLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("one character") << "O";
        QTest::newRow("long line") << QString(70000, u'A');
        // The length 9 is passed because the text holds a NUL, at which the conversion would
        // otherwise stop: five characters of the word, the NUL, one high byte, the comma and
        // another high byte.
        QTest::newRow("NUL and high bytes") << QString::fromLatin1("A_STS\0\xff,\x80", 9);
        // In this row and the next two, 300 commas exceed the 50 fields the splitter takes, so the
        // handling of an alarm or a status meets an empty list.
        QTest::newRow("only commas") << QString(",").repeated(300);
        QTest::newRow("alarm of commas") << "I_ALR" + QString(",").repeated(300);
        QTest::newRow("status of commas") << "A_STS" + QString(",").repeated(300);
    }

    void oddLines()
    {
        QFETCH(QString, line);
        Fixture f;
        f.view.filter = true;
        // The filter's words are odd as well, so each line also goes through the pattern matching
        // before it is parsed.
        f.console.g_DBG_Filter = QStringLiteral("*|[|?#");
        f.feed(line);
        // The single result shows two things: the odd line raised none of its own, and the parser
        // still handles the line that follows.
        f.feed(QStringLiteral("OK"));
        QCOMPARE(f.raised(), QList<bool>{true});
    }
};

QTEST_GUILESS_MAIN(TstAnswerParser)
#include "tst_answerparser.moc"
