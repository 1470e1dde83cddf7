/*
 * Drives the read queue pump without a gateway's answers or real time: a test starts a read, sets
 * the answered flag by hand and ticks the loading bar until it steps. A step makes the pump send
 * the next entry, repeat the current one, ask, give up or finish. The tests then compare the sent
 * lines, the queue, the bar, the message boxes and the page calls. Filling the page comes last,
 * when the bar's run ends after the final answer.
 */
#include "PumpNotices.h"
#include "PumpRig.h"
#include "TestPaths.h"
#include "link/ReadQueuePump.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Entries = QList<QPair<QString, QString>>;

// A console whose link is up to an emulated gateway that answers none of the reads, so the
// flags are set by hand and the loading bar is stepped by tick().
struct Rig : PumpRig
{
    Rig() { recordSends(); }

    CoolProgressRun &bar() { return console.loadingBar.run(); }

    // Ticks the bar until its next step; false when none came.
    bool step()
    {
        QSignalSpy steps(&bar(), &CoolProgressRun::progressTime);
        // The limit keeps a bar that never steps from hanging the test, and a stopped timer ends
        // the loop before the first tick.
        for (int t = 0; t < 1000 && steps.isEmpty() && bar().timerEnabled(3); ++t)
            bar().tick(3);
        return !steps.isEmpty();
    }

    // Ticks the bar until its run ends; false when it never did.
    bool runToEnd()
    {
        // Returns false without a tick when the timer is already stopped, which is how the tests
        // show that a given-up read can no longer reach its end.
        QSignalSpy ends(&bar(), &CoolProgressRun::progressTimeEnd);
        for (int t = 0; t < 1000 && ends.isEmpty() && bar().timerEnabled(3); ++t)
            bar().tick(3);
        return !ends.isEmpty();
    }

    int sendsOf(const QString &command) const { return int(sent.lines.count(command)); }

    ReadQueuePump &pump = console.readPump;
};

} // namespace

class TstReadQueuePump : public QObject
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

    void linkDownTellsAndSendsNothing()
    {
        // The rig from init() is connected, so the refusal needs a second one on which
        // connectLink() is not called.
        Rig down;
        // An older entry is put in first: finding R_ISD still at index 0 afterwards proves that
        // the refused read did not replace the queue.
        down.console.readQueue.fill({{QStringLiteral("R_ISD"), QStringLiteral("ISDN")}});
        QVERIFY(!down.pump.startRead({{QStringLiteral("R_SIM111"), QStringLiteral("Port 1")}}));
        QCOMPARE(down.prompter.boxes.size(), 1);
        QCOMPARE(down.prompter.boxes[0].text, NotConnected);
        QCOMPARE(down.prompter.boxes[0].title, QStringLiteral("info"));
        QCOMPARE(down.prompter.boxes[0].icon, Prompter::Icon::Information);
        QVERIFY(down.sent.lines.isEmpty());
        QCOMPARE(down.console.readQueue.Items[0].Command(), QStringLiteral("R_ISD"));
        QVERIFY(!down.bar().isVisible());
        QVERIFY(!down.bar().timerEnabled(3));
    }

    void startSendsEntryZeroAndShowsTheBar()
    {
        // Raised beforehand to show that startRead() lowers it. A leftover answer would otherwise
        // count for the request just sent.
        rig->console.data.Flags.readAnswered = true;
        QVERIFY(rig->pump.startRead({{QStringLiteral("R_SIM111"), QStringLiteral("Port 1")},
                                     {QStringLiteral("R_SIM112"), QStringLiteral("Port 1")}},
                                    1000, 4));
        QCOMPARE(rig->sent.lines, QStringList{QStringLiteral("R_SIM111")});
        QVERIFY(!rig->console.data.Flags.readAnswered);
        QCOMPARE(rig->console.readQueue.Index, 0);
        QCOMPARE(rig->console.readQueue.Items[0].Tries, 4);
        QVERIFY(rig->bar().isVisible());
        QCOMPARE(rig->bar().text(), QStringLiteral("Loading Port 1"));
        // One step per 1000 ms: 50 ticks of 20 ms.
        QCOMPARE(rig->bar().writeStop, 50);
        QCOMPARE(rig->bar().timerInterval(3), 20);
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void emptyQueueSendsNothing()
    {
        // An empty list is accepted, so the result is true although nothing goes out. The first
        // step then shows the connection message and hides the bar.
        QVERIFY(rig->pump.startRead({}));
        QVERIFY(rig->sent.lines.isEmpty());
        QVERIFY(rig->step());
        QVERIFY(rig->sent.lines.isEmpty());
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(rig->prompter.boxes[0].text, CheckConnection);
        QCOMPARE(rig->prompter.boxes[0].title, QString());
        QVERIFY(!rig->bar().isVisible());
        // The timer is still running here, unlike after a request that was given up, so the run
        // reaches its end, yet no page is filled.
        QVERIFY(rig->runToEnd());
        QVERIFY(rig->page.calls.isEmpty());
    }

    void answeredInOrderThenPageFilled()
    {
        const Entries entries{{QStringLiteral("R_MOD11"), QStringLiteral("Port 1")},
                              {QStringLiteral("R_SIM111"), QStringLiteral("Port 1")},
                              {QStringLiteral("R_SIM112"), QStringLiteral("Port 1")}};
        QVERIFY(rig->pump.startRead(entries));
        const int baseInterval = rig->bar().timerInterval(3);
        // Starts at 1 because startRead() has already sent entry 0. The two rounds send entries 1
        // and 2.
        for (int i = 1; i < 3; ++i) {
            rig->console.data.Flags.readAnswered = true;
            rig->bar().setProgressSpeed(3, 2); // what the parser does with the answer
            QVERIFY(rig->step());
            QCOMPARE(rig->bar().timerInterval(3), baseInterval);
            QCOMPARE(rig->console.readQueue.Index, i);
            QCOMPARE(rig->console.readQueue.Items[i].Tries, 1);
            QVERIFY(!rig->console.data.Flags.readAnswered);
            QCOMPARE(rig->bar().text(), QStringLiteral("Loading Port 1"));
        }
        QCOMPARE(rig->sent.lines, (QStringList{"R_MOD11", "R_SIM111", "R_SIM112"}));
        // The answer to the last entry leaves nothing to send. This step hides the bar, but the
        // page waits for the end of the run.
        rig->console.data.Flags.readAnswered = true;
        QVERIFY(rig->step());
        QVERIFY(!rig->bar().isVisible());
        QVERIFY(rig->page.calls.isEmpty());
        QVERIFY(rig->runToEnd());
        QCOMPARE(rig->page.calls, QStringList{QStringLiteral("ShowData SIM 112")});
        QVERIFY(!rig->bar().timerEnabled(3));
        QCOMPARE(rig->sent.lines.size(), 3);
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void unansweredEntriesAreRepeatedThenQuestioned_data()
    {
        QTest::addColumn<Prompter::Button>("choice");
        QTest::newRow("Yes") << Prompter::Yes;
        QTest::newRow("No") << Prompter::No;
    }
    void unansweredEntriesAreRepeatedThenQuestioned()
    {
        QFETCH(Prompter::Button, choice);
        QVERIFY(rig->pump.startRead({{QStringLiteral("R_ISD"), QStringLiteral("ISDN")},
                                     {QStringLiteral("R_SYS"), QStringLiteral("System")}}));
        // startRead() without a try count begins at 2, and a request is repeated until the count
        // is 4. Entry zero therefore goes out at 2, 3 and 4: once from the start and twice from
        // these steps.
        QVERIFY(rig->step());
        QVERIFY(rig->step());
        QCOMPARE(rig->sendsOf(QStringLiteral("R_ISD")), 3);
        QVERIFY(rig->prompter.boxes.isEmpty());

        // While the question is open the bar stands still and no second question opens, and
        // a late answer is not taken for the next request.
        bool barStill = false;
        rig->prompter.whileOpen = [this, &barStill](const ScriptedPrompter::Box &) {
            barStill = rig->bar().g_Pause && !rig->bar().timerEnabled(3);
            rig->pump.RequestQueue();
            rig->bar().tick(3);
            rig->console.data.Flags.readAnswered = true;
        };
        rig->prompter.answer({choice});
        QVERIFY(rig->step());
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QVERIFY(barStill);
        const ScriptedPrompter::Box question = rig->prompter.boxes[0];
        QCOMPARE(question.text, GoOn);
        QCOMPARE(question.title, QString());
        QCOMPARE(question.icon, Prompter::Icon::Information);
        QCOMPARE(question.buttons, Prompter::Yes | Prompter::No);
        // The callback captures a local by reference and raises the answered flag. Left in place,
        // it would run again when the second box opens.
        rig->prompter.whileOpen = nullptr;
        QCOMPARE(rig->sendsOf(QStringLiteral("R_ISD")), 3);

        if (choice == Prompter::No) {
            QCOMPARE(rig->sendsOf(QStringLiteral("R_SYS")), 0);
            QVERIFY(!rig->bar().isVisible());
            QVERIFY(!rig->bar().timerEnabled(3));
            QVERIFY(!rig->bar().g_Pause);
            QVERIFY(rig->page.calls.isEmpty());
            return;
        }
        QVERIFY(rig->bar().timerEnabled(3));
        // The flag raised while the question was open is cleared when R_SYS goes out. Otherwise
        // the next step would take it as the answer to R_SYS.
        QVERIFY(!rig->console.data.Flags.readAnswered);
        QCOMPARE(rig->console.readQueue.Items[1].Tries, 1);
        QCOMPARE(rig->sendsOf(QStringLiteral("R_SYS")), 1);
        // Later entries begin at 1, so R_SYS has one more send than R_ISD had: the first plus
        // these three repeats make 4.
        for (int i = 0; i < 3; ++i)
            QVERIFY(rig->step());
        QCOMPARE(rig->sendsOf(QStringLiteral("R_SYS")), 4);
        QCOMPARE(rig->prompter.boxes.size(), 1);
        // The last entry has nothing after it to go on to, so the pump reports the connection with
        // a lone Ok button and stops.
        QVERIFY(rig->step());
        QCOMPARE(rig->prompter.boxes.size(), 2);
        QCOMPARE(rig->prompter.boxes[1].text, CheckConnection);
        QCOMPARE(rig->prompter.boxes[1].buttons, int(Prompter::Ok));
        QCOMPARE(rig->sendsOf(QStringLiteral("R_SYS")), 4);
        QVERIFY(!rig->bar().isVisible());
        QVERIFY(!rig->bar().timerEnabled(3));
        QVERIFY(!rig->runToEnd());
        QVERIFY(rig->page.calls.isEmpty());
    }

    void triesOfTheFirstEntryDecideItsSends_data()
    {
        QTest::addColumn<int>("firstTries");
        QTest::addColumn<int>("sends");
        // Sends are 5 minus the starting count, since the request goes out at each count from the
        // start up to 4: 1, 2, 3, 4 make four sends, and a start at 4 leaves one.
        QTest::newRow("started at 1") << 1 << 4;
        QTest::newRow("started at 2") << 2 << 3;
        QTest::newRow("started at 4") << 4 << 1;
    }
    void triesOfTheFirstEntryDecideItsSends()
    {
        QFETCH(int, firstTries);
        QFETCH(int, sends);
        QVERIFY(rig->pump.startRead({{QStringLiteral("R_CLK"), QStringLiteral("Clock")}}, 500,
                                    firstTries));
        // The step() check also bounds the loop: once the timer stops without a box, step()
        // returns false and the test fails instead of spinning.
        while (rig->prompter.boxes.isEmpty())
            QVERIFY(rig->step());
        QCOMPARE(rig->sendsOf(QStringLiteral("R_CLK")), sends);
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(rig->prompter.boxes[0].text, CheckConnection);
        // Given up at its last request: the bar ends and the page keeps what it showed.
        QVERIFY(!rig->bar().timerEnabled(3));
        QVERIFY(!rig->runToEnd());
        QVERIFY(rig->page.calls.isEmpty());
    }

    void repeatedRequestGivesItsStepBack()
    {
        QVERIFY(rig->pump.startRead({{QStringLiteral("R_ISD"), QStringLiteral("ISDN")},
                                     {QStringLiteral("R_SYS"), QStringLiteral("System")}}));
        QVERIFY(rig->step());
        // The step that brought no answer is given back on the bar.
        QCOMPARE(rig->bar().g_PROG_PERCENT, 0);
        rig->console.data.Flags.readAnswered = true;
        QVERIFY(rig->step());
        QCOMPARE(rig->bar().g_PROG_PERCENT, 50);
        rig->console.data.Flags.readAnswered = true;
        QVERIFY(rig->step());
        QVERIFY(rig->runToEnd());
        QCOMPARE(rig->page.calls, QStringList{QStringLiteral("ShowIsdnSettings")});
    }

    void loadingTextShowsTablePercentages()
    {
        Entries entries;
        for (int channel = 1; channel <= 8; ++channel)
            entries.append({QStringLiteral("R_BCH%1").arg(channel, 2, 10, QLatin1Char('0')),
                            QStringLiteral("B-channel %1").arg(channel)});
        QVERIFY(rig->pump.startRead(entries));
        QCOMPARE(rig->bar().text(), QStringLiteral("Loading B-channel 1"));
        // Index / Count x 100, halves to even: 12.5 gives 12, 37.5 gives 38.
        const QStringList percents{"12", "25", "38", "50", "62", "75", "88", "88"};
        for (int i = 0; i < percents.size(); ++i) {
            rig->console.data.Flags.readAnswered = true;
            QVERIFY(rig->step());
            // After answer i the entry with index i + 1 is loading, which is number i + 2 in the
            // captions. At i = 7 nothing follows, so number 8 and 88 percent stay.
            const int shown = qMin(i + 2, 8);
            QCOMPARE(rig->bar().text(),
                     QStringLiteral("Loading B-channel %1   %2%").arg(shown).arg(percents[i]));
        }
    }

    void stepOfAnotherCodeChangesNothing()
    {
        QVERIFY(rig->pump.startRead({{QStringLiteral("R_ISD"), QStringLiteral("ISDN")}}));
        // The pump reacts to code 3, the one the rig ticks. Code 2 neither repeats the request nor
        // raises the count, which stays at its starting 2.
        rig->pump.onBarStep(2);
        QCOMPARE(rig->sent.lines.size(), 1);
        QCOMPARE(rig->console.readQueue.Items[0].Tries, 2);
    }

    void endFillsThePageOfTheLastRequest_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("calls");
        // A port key has two digits and gets a zero appended, 84 to 840, while a SIM key is passed
        // with its own three digits.
        QTest::newRow("port") << "R_MOD84" << QStringList{"ShowData MOD 840"};
        QTest::newRow("sim") << "R_SIM234" << QStringList{"ShowData SIM 234"};
        // The key has to be a number. With a letter in it the run still ends normally, but no page
        // call follows.
        QTest::newRow("key with a letter") << "R_MOD1x" << QStringList{};
        QTest::newRow("isdn") << "R_ISD" << QStringList{"ShowIsdnSettings"};
        QTest::newRow("system") << "R_SYS" << QStringList{"ShowIsdnSettings"};
        QTest::newRow("clock") << "R_CLK" << QStringList{"InitTime"};
        QTest::newRow("email") << "R_EML" << QStringList{"InitTime"};
        QTest::newRow("ports table") << "R_PRT11" << QStringList{"FillTslTab"};
        QTest::newRow("prefixes") << "R_PRF001" << QStringList{"FillTslTab"};
        QTest::newRow("b-channels") << "R_BCH01" << QStringList{"FillTslTab"};
        QTest::newRow("dela") << "R_DST" << QStringList{"FillTslTab"};
        QTest::newRow("dela calls") << "R_DAC1" << QStringList{"FillTslTab"};
        QTest::newRow("allocation") << "R_SEL" << QStringList{"FillTslTab"};
        QTest::newRow("no page") << "R_EDN" << QStringList{};
    }
    void endFillsThePageOfTheLastRequest()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, calls);
        QVERIFY(rig->pump.startRead({{command, QStringLiteral("x")}}));
        rig->console.data.Flags.readAnswered = true;
        QVERIFY(rig->step());
        QVERIFY(rig->runToEnd());
        QCOMPARE(rig->page.calls, calls);
        QVERIFY(!rig->bar().timerEnabled(3));
    }

    void newFillRestartsFromEntryZero()
    {
        QVERIFY(rig->pump.startRead({{QStringLiteral("R_ISD"), QStringLiteral("ISDN")},
                                     {QStringLiteral("R_SYS"), QStringLiteral("System")}}));
        rig->console.data.Flags.readAnswered = true;
        QVERIFY(rig->step());
        // R_SYS is out and its answer has just arrived when the new read begins. Clearing the flag
        // in startRead() keeps that answer from counting for R_CLK.
        rig->console.data.Flags.readAnswered = true;
        QVERIFY(rig->pump.startRead({{QStringLiteral("R_CLK"), QStringLiteral("Clock")}}));
        QCOMPARE(rig->console.readQueue.Index, 0);
        QVERIFY(!rig->console.data.Flags.readAnswered);
        QCOMPARE(rig->sent.lines, (QStringList{"R_ISD", "R_SYS", "R_CLK"}));
        rig->console.data.Flags.readAnswered = true;
        QVERIFY(rig->step());
        QVERIFY(rig->runToEnd());
        QCOMPARE(rig->page.calls, QStringList{QStringLiteral("InitTime")});
    }

private:
    std::unique_ptr<Rig> rig;
};

// The guiless main creates a QCoreApplication only, so nothing in these tests may need a widget.
QTEST_GUILESS_MAIN(TstReadQueuePump)
#include "tst_readqueuepump.moc"
