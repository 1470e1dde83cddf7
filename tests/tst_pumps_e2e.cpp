/*
 * Runs the console's read and write pumps over loopback TCP against an emulated gateway whose
 * answers each test scripts. A test sets the answers, starts a queue, waits for the job to end,
 * and then compares lines received, boxes opened, panel texts and the record. The `whileOpen` hook
 * runs while a message box is open and is used to send late answers at that moment. A new rig is
 * connected before every test and every data row, so no queue or record carries over.
 */
#include "PanelRecorder.h"
#include "PumpNotices.h"
#include "PumpRig.h"
#include "TestPaths.h"
#include "link/MWriteSet.h"
#include "link/ReadQueuePump.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <utility>

namespace {

// A SIM answer of twenty fields for the key, with the phone number given.
QString simAnswer(const QString &key, const QString &phone)
{
    // The key stands in the answer without a comma after the command, as in "A_SIM111,0555,...",
    // and tells which SIM record the phone number belongs to.
    return QStringLiteral("A_SIM") + key + QLatin1Char(',') + phone +
           QStringLiteral(",,,1,200,,0,15,0,0,00005923,127,00000000,0,00000000,0,00000000,0,0");
}

// The real console (answer parser, link, clocks on real timers) against the emulated gateway
// over loopback TCP.
struct Rig : PumpRig
{
    Rig() { recordConnectPanel(console.strip.run(), panels); }

    // Counts whole lines equal to the one given, so repeats of a command show up as a number above
    // 1.
    int received(const QString &line) const { return int(gateway.receivedLines().count(line)); }

    // Short names for the console's own pumps, not copies; the console lives in the base and so is
    // ready before these are bound.
    ReadQueuePump &reads = console.readPump;
    MWriteSet &writes = console.writePump;
    QStringList panels;
};

} // namespace

class TstPumpsE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }
    void init()
    {
        rig = std::make_unique<Rig>();
        QVERIFY(rig->connectLink());
    }
    void cleanup() { rig.reset(); }

    void readQueueAnsweredInOrder()
    {
        rig->gateway.setAnswer(QStringLiteral("R_SIM"), [](const QString &key) {
            return QStringList{simAnswer(key, QStringLiteral("05") + key)};
        });
        QVERIFY(rig->reads.startRead({{QStringLiteral("R_SIM111"), QStringLiteral("Port 1")},
                                      {QStringLiteral("R_SIM112"), QStringLiteral("Port 1")},
                                      {QStringLiteral("R_SIM113"), QStringLiteral("Port 1")}}));
        // The page is called once, for the last SIM of the queue, and not after each answer.
        QTRY_COMPARE(rig->page.calls, QStringList{QStringLiteral("ShowData SIM 113")});
        QCOMPARE(rig->gateway.receivedLines(), (QStringList{"R_SIM111", "R_SIM112", "R_SIM113"}));
        QCOMPARE(rig->console.data.Gateway.sim(1, 1, 1).PhoneNumber, QStringLiteral("05111"));
        QCOMPARE(rig->console.data.Gateway.sim(1, 1, 3).PhoneNumber, QStringLiteral("05113"));
        QVERIFY(!rig->console.loadingBar.run().isVisible());
        // Timer 3 drives the loading bar during a read; if it kept running, it would go on
        // stepping after the queue had ended.
        QVERIFY(!rig->console.loadingBar.run().timerEnabled(3));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void unansweredReadIsRepeatedThenQuestioned_data()
    {
        QTest::addColumn<Prompter::Button>("choice");
        QTest::newRow("Yes") << Prompter::Yes;
        QTest::newRow("No") << Prompter::No;
    }
    void unansweredReadIsRepeatedThenQuestioned()
    {
        QFETCH(Prompter::Button, choice);
        CoolProgressRun &bar = rig->console.loadingBar.run();
        // Both start at -1, which means never measured. A failed QTRY inside the hook returns from
        // the hook only, so a value left at -1 is what makes the test itself fail.
        int sentWhenAsked = -1;
        int stepsWhileOpen = -1;
        // The box runs the event loop, as a modal box does, until the late answer is in.
        rig->prompter.whileOpen = [&](const ScriptedPrompter::Box &box) {
            // The hook runs for every box; the second one, asked after Yes, must not send the
            // answer again.
            if (box.text != GoOn)
                return;
            sentWhenAsked = rig->received(QStringLiteral("R_SIM111"));
            // Created before the late answer is sent, so it counts just the steps taken while the
            // question is open.
            QSignalSpy steps(&bar, &CoolProgressRun::progressTime);
            rig->gateway.sendLine(simAnswer(QStringLiteral("111"), QStringLiteral("0555")));
            QTRY_COMPARE(rig->console.data.Gateway.sim(1, 1, 1).PhoneNumber,
                         QStringLiteral("0555"));
            stepsWhileOpen = int(steps.size());
        };
        rig->prompter.answer({choice});
        // A gateway that leaves the SIM reads unanswered until the question is open.
        rig->gateway.setAnswer(QStringLiteral("R_SIM"),
                               [](const QString &) { return QStringList{}; });
        // 100 ms per request keeps the run short; the counts do not depend on it.
        QVERIFY(rig->reads.startRead({{QStringLiteral("R_SIM111"), QStringLiteral("Port 1")},
                                      {QStringLiteral("R_SIM112"), QStringLiteral("Port 1")}},
                                     100));
        QTRY_COMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(rig->prompter.boxes[0].text, GoOn);
        QCOMPARE(rig->prompter.boxes[0].buttons, Prompter::Yes | Prompter::No);
        // The request is sent three times in all before the operator is asked, and the later
        // checks show that neither choice sends it a fourth time.
        QCOMPARE(sentWhenAsked, 3);
        // The late answer reaches the record, as the hook waits for, but must not move the queue
        // on behind the open question.
        QCOMPARE(stepsWhileOpen, 0);
        QCOMPARE(rig->received(QStringLiteral("R_SIM111")), 3);
        // No ends the queue: the second request is never sent and the page is not called.
        if (choice == Prompter::No) {
            QVERIFY(!bar.timerEnabled(3));
            QVERIFY(!bar.isVisible());
            QCOMPARE(rig->received(QStringLiteral("R_SIM111")), 3);
            QCOMPARE(rig->received(QStringLiteral("R_SIM112")), 0);
            QVERIFY(rig->page.calls.isEmpty());
            return;
        }
        // Yes gives up the first SIM and goes on to the second, which is silent too and ends in
        // the connection message.
        QTRY_COMPARE_WITH_TIMEOUT(rig->prompter.boxes.size(), 2, 5000);
        QCOMPARE(rig->prompter.boxes[1].text, CheckConnection);
        // The last request is sent four times, one more than the first. The count is awaited
        // because the lines travel over TCP and can arrive after the box has opened.
        QTRY_COMPARE(rig->received(QStringLiteral("R_SIM112")), 4);
        QCOMPARE(rig->received(QStringLiteral("R_SIM111")), 3);
        QVERIFY(!bar.timerEnabled(3));
        QVERIFY(!bar.isVisible());
        QVERIFY(rig->page.calls.isEmpty());
    }

    void writeJobOfThreeCommands_data()
    {
        QTest::addColumn<Prompter::Button>("choice");
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("finalSends");
        QTest::addColumn<QString>("emailMask");
        const QString question =
            QStringLiteral("Error: can't write : Email\r\nplease check your data.");
        // Ignore skips the refused command but sends the rest, so the job ends with a list of what
        // was not written.
        QTest::newRow("Ignore") << Prompter::Ignore
                                << QStringList{"Sending Data...", "send data : System Time",
                                               "send data : Email", "send data : Waiting time",
                                               "Write data not complete seccessful!"}
                                << QStringList{question,
                                               "Write data not complete seccesful : \r\nEmail\r\n"}
                                << 1 << "";
        // Retry repeats the command and gets "OK", so there is one box only, and the mask reaches
        // the record.
        QTest::newRow("Retry") << Prompter::Retry
                               << QStringList{"Sending Data...", "send data : System Time",
                                              "send data : Email", "send data : Waiting time",
                                              "Write data complete successful.."}
                               << QStringList{question} << 1 << "17";
        // Abort ends the job at once: the waiting time is never sent, and the clock written before
        // it stays written.
        QTest::newRow("Abort") << Prompter::Abort
                               << QStringList{"Sending Data...", "send data : System Time",
                                              "send data : Email", "failed write to gateway"}
                               << QStringList{question, "Error: can't write data to : \r\nEmail"}
                               << 0 << "";
    }
    void writeJobOfThreeCommands()
    {
        QFETCH(Prompter::Button, choice);
        QFETCH(QStringList, panels);
        QFETCH(QStringList, boxes);
        QFETCH(int, finalSends);
        QFETCH(QString, emailMask);
        const QString clock = QStringLiteral("C_CLK01,02,24,5,10,20");
        const QString email = QStringLiteral("C_EML17");
        const QString waiting = QStringLiteral("C_WTP050");
        // One reply is taken for each C_EML line: the first is refused and a repeat accepted. With
        // Ignore or Abort the second reply is never used.
        QStringList emailReplies{QStringLiteral("ERROR"), QStringLiteral("OK")};
        const auto ok = [](const QString &) { return QStringList{QStringLiteral("OK")}; };
        rig->gateway.setAnswer(QStringLiteral("C_CLK"), ok);
        rig->gateway.setAnswer(QStringLiteral("C_WTP"), ok);
        rig->gateway.setAnswer(QStringLiteral("C_EML"), [&emailReplies](const QString &) {
            return emailReplies.isEmpty() ? QStringList{} : QStringList{emailReplies.takeFirst()};
        });
        rig->prompter.answer({choice});
        // A late acknowledgement while the question is open neither steps the job nor counts
        // for what the operator chooses.
        int stepsWhileOpen = -1;
        // Runs for every box, closing messages included, so the value left is that of the last box
        // opened.
        rig->prompter.whileOpen = [&](const ScriptedPrompter::Box &) {
            QSignalSpy steps(&rig->console.strip.run(), &StatusStripRun::progressTime);
            rig->gateway.sendLine(QStringLiteral("OK"));
            QTRY_VERIFY(rig->console.data.Flags.writeOK);
            stepsWhileOpen = int(steps.size());
        };

        // Drops what the strip showed while connecting, so the list can be compared as a whole.
        rig->panels.clear();
        QVERIFY(
            rig->writes.startWrite(PumpRig::queueOf({{clock, QStringLiteral("System Time")},
                                                     {email, QStringLiteral("Email")},
                                                     {waiting, QStringLiteral("Waiting time")}})));
        QTRY_VERIFY(!rig->console.strip.run().writeJobActive());
        // Awaited even after the job has ended, since the line may still be on its way to the
        // gateway.
        QTRY_COMPARE(rig->received(waiting), finalSends);

        QCOMPARE(stepsWhileOpen, 0);
        QCOMPARE(rig->panels, panels);
        QStringList shown;
        for (const ScriptedPrompter::Box &box : std::as_const(rig->prompter.boxes))
            shown << box.text;
        QCOMPARE(shown, boxes);
        QCOMPARE(rig->prompter.boxes[0].title, QStringLiteral("Email"));
        // The three choices are for a command with others behind it; the last command of a queue
        // offers Retry and Cancel.
        QCOMPARE(rig->prompter.boxes[0].buttons,
                 Prompter::Abort | Prompter::Retry | Prompter::Ignore);
        QCOMPARE(rig->received(clock), 1);
        // Only Retry sends the line again. The late "OK" from the hook is not credited to the
        // first one, so the mask stays empty after Ignore and Abort.
        QCOMPARE(rig->received(email), choice == Prompter::Retry ? 2 : 1);
        // The acknowledged commands are in the record as if they had been read back.
        const ClockRec &written = rig->console.data.Gateway.Clock;
        // The day follows the command without a comma, so C_CLK01,02,24,5,10,20 is day 01, month
        // 02, year 24, weekday 5, at 10:20.
        QCOMPARE(written.Day, QStringLiteral("01"));
        QCOMPARE(written.Month, QStringLiteral("02"));
        QCOMPARE(written.Year, QStringLiteral("24"));
        QCOMPARE(written.WeekDay, QStringLiteral("5"));
        QCOMPARE(written.Hour, QStringLiteral("10"));
        QCOMPARE(written.Minute, QStringLiteral("20"));
        QCOMPARE(rig->console.data.Gateway.EmailMask, emailMask);
    }

    void lastCommandRefusedThenCancelled()
    {
        rig->gateway.setAnswer(QStringLiteral("C_WTP"), [](const QString &) {
            // A refusal may carry more text after ERROR and still counts as one.
            return QStringList{QStringLiteral("ERROR: busy")};
        });
        rig->prompter.answer({Prompter::Retry, Prompter::Cancel});
        rig->panels.clear();
        QVERIFY(rig->writes.startWrite(
            PumpRig::queueOf({{QStringLiteral("C_WTP050"), QStringLiteral("Waiting time")}})));
        QTRY_VERIFY(!rig->console.strip.run().writeJobActive());
        // The first question is answered Retry, the repeat is refused and asked about again, and
        // Cancel brings the closing error message.
        QCOMPARE(rig->prompter.boxes.size(), 3);
        QCOMPARE(rig->prompter.boxes[0].buttons, Prompter::Retry | Prompter::Cancel);
        QCOMPARE(rig->prompter.boxes[2].text,
                 QStringLiteral("Error: can't write data to : \r\nWaiting time"));
        QCOMPARE(rig->prompter.boxes[2].title, QStringLiteral("Error"));
        QCOMPARE(rig->panels.last(), QStringLiteral("failed write to gateway"));
        QTRY_COMPARE(rig->received(QStringLiteral("C_WTP050")), 2);
    }

    // The gateway refuses a command, and a late "OK" comes while the operator is asked about it;
    // the command sent on the operator's choice, which the gateway leaves unanswered, still gets
    // its full step before it is asked about.
    void lateResultLineHurriesNothing_data()
    {
        QTest::addColumn<Prompter::Button>("choice");
        QTest::addColumn<QString>("nextTitle");
        QTest::newRow("Retry") << Prompter::Retry << "Email";
        QTest::newRow("Ignore") << Prompter::Ignore << "Waiting time";
    }
    void lateResultLineHurriesNothing()
    {
        QFETCH(Prompter::Button, choice);
        QFETCH(QString, nextTitle);
        const QString email = QStringLiteral("C_EML17");
        const QString waiting = QStringLiteral("C_WTP050");
        bool refused = false;
        rig->gateway.setAnswer(QStringLiteral("C_EML"), [&refused](const QString &) {
            // exchange returns the old value and sets the flag, so the first line gets ERROR and a
            // later one gets silence.
            return std::exchange(refused, true) ? QStringList{} : QStringList{"ERROR"};
        });
        // The gateway leaves the waiting time unanswered here.
        rig->gateway.setAnswer(QStringLiteral("C_WTP"),
                               [](const QString &) { return QStringList{}; });
        QElapsedTimer sinceAnswer;
        qint64 untilNextQuestion = -1;
        rig->prompter.whileOpen = [&](const ScriptedPrompter::Box &) {
            // The box is already in the list when the hook runs, so a size of 2 means that the
            // second question has just opened.
            if (rig->prompter.boxes.size() == 2)
                untilNextQuestion = sinceAnswer.elapsed();
            if (rig->prompter.boxes.size() != 1)
                return;
            rig->gateway.sendLine(QStringLiteral("OK"));
            QTRY_VERIFY(rig->console.data.Flags.writeOK);
            // Started once the late "OK" has been taken in, so the time measured is what the next
            // command had before it was questioned.
            sinceAnswer.start();
        };
        rig->prompter.answer({choice, Prompter::Abort});
        MWriteSet::WriteJob job;
        job.interval = 1000;
        // The clock is queued third so that neither questioned command is the last one; a last
        // command would not offer Ignore or Abort.
        QVERIFY(rig->writes.startWrite(PumpRig::queueOf({{email, QStringLiteral("Email")},
                                                         {waiting, QStringLiteral("Waiting time")},
                                                         {QStringLiteral("C_CLK01,02,24,5,10,20"),
                                                          QStringLiteral("System Time")}}),
                                       job));
        QTRY_VERIFY_WITH_TIMEOUT(!rig->console.strip.run().writeJobActive(), 5000);
        QCOMPARE(rig->prompter.boxes.size(), 3);
        QCOMPARE(rig->prompter.boxes[1].title, nextTitle);
        // The step is 1000 ms; 100 ms are left for timer tolerance. A pump that let the late "OK"
        // shorten the step would ask well before 900.
        QVERIFY2(untilNextQuestion >= 900, QByteArray::number(untilNextQuestion));
        QCOMPARE(rig->received(email), choice == Prompter::Retry ? 2 : 1);
        QCOMPARE(rig->received(waiting), choice == Prompter::Ignore ? 1 : 0);
    }

    void refreshWalksEveryPortOnce()
    {
        // Ports 17 and 32 have no module and stay silent: their steps pass at the bar's pace.
        rig->gateway.setAnswer(QStringLiteral("R_STS"), [](const QString &key) {
            // With four positions to a board, key 51 is (5 - 1) * 4 + 1 = 17 and key 84 is (8 - 1)
            // * 4 + 4 = 32.
            if (key == u"51" || key == u"84")
                return QStringList{};
            return QStringList{QStringLiteral("A_STS") + key + QStringLiteral(",1,0,0,0,0,20")};
        });
        CoolProgressRun &bar = rig->console.monitorBar.run();
        QSignalSpy steps(&bar, &CoolProgressRun::progressTime);
        QVERIFY(rig->writes.startRefresh());
        // 300 ms per request in nominal time: steps of three 100 ms ticks.
        QCOMPARE(bar.writeStop, 3);
        QCOMPARE(bar.timerInterval(2), 100);
        // Even if each of the 32 steps took its full 300 ms, the walk would last 9.6 s, just
        // inside this limit.
        QTRY_VERIFY_WITH_TIMEOUT(!bar.timerEnabled(2), 10000);
        QCOMPARE(steps.size(), 32);
        QStringList expected;
        for (int board = 1; board <= 8; ++board)
            for (int position = 1; position <= 4; ++position)
                expected << QStringLiteral("R_STS%1%2").arg(board).arg(position);
        // Each port is asked once, including the two silent ones. Port 32 comes last and its line
        // can arrive after the bar has stopped, so the list is awaited.
        QTRY_COMPARE(rig->gateway.receivedLines(), expected);
        QVERIFY(!bar.isVisible());
        QCOMPARE(bar.text(), QStringLiteral("Done"));
        // Unlike a read queue, the refresh neither repeats a silent port nor asks about it.
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

private:
    std::unique_ptr<Rig> rig;
};

// Starts a QCoreApplication without widget support, so nothing in these tests may create a widget;
// boxes and bars are watched through their recorded state.
QTEST_GUILESS_MAIN(TstPumpsE2e)
#include "tst_pumps_e2e.moc"
