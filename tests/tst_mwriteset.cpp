/*
 * Drives the MWriteSet write job and port refresh without a real gateway and checks what the
 * operator and the line would see. Each test starts a job, sets the answer flags by hand, then
 * ticks a timer so that the job judges those flags. The order matters: a flag must be set before
 * the tick that is meant to find it. Results are read from the sent lines, the lines fed back to
 * the consumer, the strip's panel text and the boxes recorded by the scripted prompter. A new rig
 * is built and connected for every data row, so no flag or queue carries over.
 */
#include "PumpNotices.h"
#include "PumpRig.h"
#include "RecordingLineConsumer.h"
#include "TestPaths.h"
#include "link/MWriteSet.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A console whose link is up to an emulated gateway that answers none of the writes: the
// acknowledgements are set by hand and the strip's write job is stepped by tick().
struct Rig : PumpRig
{
    // The members below are already constructed when this body runs, so the address of fedBack is
    // valid here.
    Rig()
    {
        recordSends();
        console.link.setLineConsumer(&fedBack);
    }

    // Commands C_TST1... described D1...
    static ItemTable queue(int count)
    {
        // Numbers start at 1 while queue entries start at 0, so C_TST3 is Items[2]. A count of 0
        // gives an empty queue.
        QList<QPair<QString, QString>> entries;
        for (int i = 1; i <= count; ++i)
            entries.append({QStringLiteral("C_TST%1").arg(i), QStringLiteral("D%1").arg(i)});
        return queueOf(entries);
    }

    // The job's progress and its final result both appear in this one panel, so a single read
    // shows where the job stands.
    QString panel() { return strip().panelText(QStringLiteral("connect")); }
    void acknowledge() { console.data.Flags.writeOK = true; }

    // One tick of the job's timer 3; true when it raised a step.
    bool step()
    {
        // The spy lives for one tick only, so earlier steps cannot count. A false result does not
        // mean that nothing happened: the tick that lets a job run out returns false as well.
        QSignalSpy steps(&strip(), &StatusStripRun::progressTime);
        strip().tick(3);
        return !steps.isEmpty();
    }

    // Ticks the monitor bar until its next step; the number of ticks it took, 0 for none.
    int monitorStep()
    {
        // The loop ends on a step, on timer 2 being switched off, or after 1000 ticks, so a bar
        // that never steps fails the test instead of hanging it.
        CoolProgressRun &bar = console.monitorBar.run();
        QSignalSpy steps(&bar, &CoolProgressRun::progressTime);
        int ticks = 0;
        while (steps.isEmpty() && bar.timerEnabled(2) && ticks < 1000) {
            bar.tick(2);
            ++ticks;
        }
        // The spy decides, not the tick count: a bar that stopped without a step may have used up
        // ticks, and that must still read as 0.
        return steps.isEmpty() ? 0 : ticks;
    }

    // Stands in for the answer parser: the lines fed back to it.
    RecordingLineConsumer fedBack;
    // Refers into the console owned by the base class, which is constructed before this member.
    MWriteSet &pumps = console.writePump;
};

// Expected lines in sending order. A repeated number stands for a resend: {1, 2, 2} gives C_TST1,
// C_TST2, C_TST2.
QStringList commands(std::initializer_list<int> numbers)
{
    QStringList list;
    for (int n : numbers)
        list << QStringLiteral("C_TST%1").arg(n);
    return list;
}

} // namespace

// The rig is handled in init() and cleanup(), so the tests hold only their own steps and may
// change any console state freely.
class TstMWriteSet : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once, before the first test, so what it sets up is shared by all tests,
    // unlike the rig.
    void initTestCase() { freshProgramFolder(); }
    void init()
    {
        // Runs before every data row. If the link does not come up, the QVERIFY fails and QtTest
        // skips the test body.
        rig = std::make_unique<Rig>();
        QVERIFY(rig->connectLink());
    }
    // Also called after a failed check, which leaves the test function early, so the rig is
    // released either way.
    void cleanup() { rig.reset(); }

    void startRefusedWithoutLinkOrCommands_data()
    {
        QTest::addColumn<bool>("linkUp");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("noChangeNotice");
        QTest::addColumn<QString>("notice");
        // One command is queued here, so the refusal can only be due to the link.
        QTest::newRow("link down") << false << 1 << false << NotConnected;
        QTest::newRow("nothing queued, page tells")
            << true << 0 << true << "No change in the data!!";
        // An empty notice means that no box at all is expected.
        QTest::newRow("nothing queued, page is silent") << true << 0 << false << "";
    }
    void startRefusedWithoutLinkOrCommands()
    {
        QFETCH(bool, linkUp);
        QFETCH(int, count);
        QFETCH(bool, noChangeNotice);
        QFETCH(QString, notice);
        // init() has already connected the link, so the link-down row has to take it down again.
        if (!linkUp)
            rig->console.link.Disconnect();
        MWriteSet::WriteJob job;
        job.noChangeNotice = noChangeNotice;
        // A refusal must leave no trace: the call returns false, nothing is sent and no job runs
        // on the strip.
        QVERIFY(!rig->pumps.startWrite(Rig::queue(count), job));
        QVERIFY(rig->sent.lines.isEmpty());
        QVERIFY(!rig->strip().writeJobActive());
        QCOMPARE(rig->prompter.boxes.size(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty()) {
            QCOMPARE(rig->prompter.boxes[0].text, notice);
            QCOMPARE(rig->prompter.boxes[0].title, QStringLiteral("info"));
            QCOMPARE(rig->prompter.boxes[0].icon, Prompter::Icon::Information);
        }
    }

    void startSendsEntryZeroAndStartsTheJob_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("fileLoad");
        // The last column is the g_FILE_LOAD value expected for the kind: 0 for write, 1 for file,
        // 2 for backup.
        QTest::newRow("settings page") << "write" << 3000 << "send data : " << 0;
        QTest::newRow("port write") << "write" << 3000 << "send data to: " << 0;
        QTest::newRow("command file") << "file" << 750 << "send data : " << 1;
        QTest::newRow("backup") << "backup" << 3000 << "send data : " << 2;
    }
    void startSendsEntryZeroAndStartsTheJob()
    {
        QFETCH(QString, kind);
        QFETCH(int, interval);
        QFETCH(QString, prefix);
        QFETCH(int, fileLoad);
        LinkFlags &flags = rig->console.data.Flags;
        // Leftovers of an earlier job are planted first, here and in the queue's Tag. Without
        // them, the checks that a start clears them would pass even if it cleared nothing.
        flags.writeOK = flags.writeFailed = true;
        flags.failedWrites = QStringLiteral("D9\r\n");
        ItemTable queue = Rig::queue(4);
        queue.Tag = 1;
        MWriteSet::WriteJob job;
        job.kind = kind;
        job.interval = interval;
        job.panelPrefix = prefix;
        QVERIFY(rig->pumps.startWrite(queue, job));
        // No tick has been made yet, so the first command is sent by startWrite() itself. The
        // others wait for steps.
        QCOMPARE(rig->sent.lines, commands({1}));
        QVERIFY(!flags.writeOK);
        QVERIFY(!flags.writeFailed);
        QVERIFY(flags.failedWrites.isEmpty());
        QCOMPARE(rig->console.writeQueue.Tag, 0);
        QVERIFY(rig->strip().writeJobActive());
        QCOMPARE(rig->strip().g_PROG_MOD, 3);
        QCOMPARE(rig->strip().g_FILE_LOAD, fileLoad);
        // One step per command: four entries give a maximum of 4.
        QCOMPARE(rig->strip().maximum(), 4);
        QCOMPARE(rig->strip().timerInterval(3), interval);
        // The prefix is used as given, followed by the description of the entry just sent, for
        // example "send data to: D1".
        QCOMPARE(rig->panel(), prefix + QStringLiteral("D1"));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void writeStartedWhileAWriteJobRunsIsRefused_data()
    {
        QTest::addColumn<int>("writeMode");
        QTest::addColumn<int>("interval");
        // Modes 3 and 7 must both block a second start, although they run at very different
        // speeds.
        QTest::newRow("settings write runs") << 3 << 3000;
        QTest::newRow("test-call dial runs") << 7 << 20;
    }
    void writeStartedWhileAWriteJobRunsIsRefused()
    {
        QFETCH(int, writeMode);
        QFETCH(int, interval);
        MWriteSet::WriteJob running;
        running.writeMode = writeMode;
        running.interval = interval;
        QVERIFY(rig->pumps.startWrite(Rig::queue(3), running));
        // Moves the job off its first command, so that a refused start which reset the position
        // would show up.
        rig->acknowledge();
        QVERIFY(rig->step());
        // An acknowledgement on its way for the running job's current command.
        rig->acknowledge();
        // The queue is held by reference to see later changes, while index, value, panel and sent
        // lines are copied as the state to compare with.
        const ItemTable &queue = rig->console.writeQueue;
        const int index = queue.Index;
        const int value = rig->strip().value();
        const QString panel = rig->panel();
        const QStringList sent = rig->sent.lines;

        // Kind, interval and command all differ from the running job's, so anything that leaked
        // from the refused job would be noticed.
        MWriteSet::WriteJob second;
        second.kind = QStringLiteral("file");
        second.interval = 750;
        QVERIFY(!rig->pumps.startWrite(
            PumpRig::queueOf({{QStringLiteral("C_NEW1"), QStringLiteral("New")}}), second));
        QCOMPARE(rig->prompter.boxes.size(), 1);
        const ScriptedPrompter::Box box = rig->prompter.boxes[0];
        QCOMPARE(
            box.text,
            QStringLiteral("A write to the gateway is in progress, please wait until it ends."));
        QCOMPARE(box.title, QStringLiteral("info"));
        QCOMPARE(box.icon, Prompter::Icon::Information);
        QCOMPARE(box.buttons, int(Prompter::Ok));
        QCOMPARE(box.defaultButton, Prompter::Ok);

        QCOMPARE(rig->sent.lines, sent);
        QCOMPARE(queue.Count, 3);
        QCOMPARE(queue.Index, index);
        QCOMPARE(queue.Items[2].Command(), QStringLiteral("C_TST3"));
        // A successful start clears this flag. A refused one must not, or the running job would
        // lose the acknowledgement of its current command and treat it as unanswered.
        QVERIFY(rig->console.data.Flags.writeOK);
        QVERIFY(rig->strip().writeJobActive());
        QCOMPARE(rig->strip().g_PROG_MOD, writeMode);
        // Would be 1 if the refused "file" job had been taken over.
        QCOMPARE(rig->strip().g_FILE_LOAD, 0);
        QCOMPARE(rig->strip().value(), value);
        QCOMPARE(rig->strip().maximum(), 3);
        QVERIFY(rig->strip().timerTicks(3));
        QCOMPARE(rig->strip().timerInterval(3), interval);
        QCOMPARE(rig->panel(), panel);
    }

    void acknowledgedCommandsAreFedBackInOrder()
    {
        QVERIFY(rig->pumps.startWrite(Rig::queue(3)));
        // The start sent command 1, so the first acknowledged step feeds back C_TST1, sends C_TST2
        // and shows D2. The third step has nothing left to send and shows the final text.
        const QStringList panels{"send data : D2", "send data : D3",
                                 "Write data complete successful.."};
        for (const QString &expected : panels) {
            rig->acknowledge();
            QVERIFY(rig->step());
            QCOMPARE(rig->panel(), expected);
        }
        // A command is fed back only once it is acknowledged, and exactly once, so the consumer
        // sees the same list as the line.
        QCOMPARE(rig->fedBack.lines, commands({1, 2, 3}));
        QVERIFY(!rig->fedBack.anyShownInDebug);
        QCOMPARE(rig->sent.lines, commands({1, 2, 3}));
        QVERIFY(!rig->strip().writeJobActive());
        QVERIFY(!rig->strip().timerRunning(3));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void refusedCommandIgnoredIsReportedAtTheEnd()
    {
        QVERIFY(rig->pumps.startWrite(Rig::queue(3)));
        rig->acknowledge();
        QVERIFY(rig->step());
        // Refuses command 2, which is the one in flight after the first step.
        rig->console.data.Flags.writeFailed = true;

        // While the question is open the job stands still and no second question opens.
        bool held = false;
        // Runs inside the question. The direct writeQueue() call imitates a step arriving at that
        // moment; if the hold did not stop it, a second box would be counted below.
        rig->prompter.whileOpen = [this, &held](const ScriptedPrompter::Box &) {
            held = rig->strip().jobHeld() && !rig->strip().timerTicks(3);
            rig->pumps.writeQueue();
        };
        rig->prompter.answer({Prompter::Ignore});
        QVERIFY(rig->step());
        rig->prompter.whileOpen = nullptr;
        QVERIFY(held);
        QVERIFY(!rig->strip().jobHeld());
        QCOMPARE(rig->prompter.boxes.size(), 1);
        const ScriptedPrompter::Box question = rig->prompter.boxes[0];
        QCOMPARE(question.text,
                 QStringLiteral("Error: can't write : D2\r\nplease check your data."));
        QCOMPARE(question.title, QStringLiteral("D2"));
        QCOMPARE(question.icon, Prompter::Icon::Information);
        QCOMPARE(question.buttons, Prompter::Abort | Prompter::Retry | Prompter::Ignore);
        QCOMPARE(question.defaultButton, Prompter::Retry);

        // Ignore does not resend: command 2 appears once and the job goes on to command 3 with the
        // failure flag cleared.
        QCOMPARE(rig->sent.lines, commands({1, 2, 3}));
        QCOMPARE(rig->panel(), QStringLiteral("send data : D3"));
        QVERIFY(!rig->console.data.Flags.writeFailed);
        QCOMPARE(rig->fedBack.lines, commands({1}));

        rig->acknowledge();
        QVERIFY(rig->step());
        // The ignored command is left out of the feedback, so the consumer never takes a refused
        // value as written.
        QCOMPARE(rig->fedBack.lines, commands({1, 3}));
        QCOMPARE(rig->panel(), QStringLiteral("Write data not complete seccessful!"));
        QCOMPARE(rig->prompter.boxes.size(), 2);
        // The ignored description was kept until the end of the job. In this report each
        // description is followed by a line break.
        QCOMPARE(rig->prompter.boxes[1].text,
                 QStringLiteral("Write data not complete seccesful : \r\nD2\r\n"));
        QCOMPARE(rig->prompter.boxes[1].title, QStringLiteral("info"));
        QCOMPARE(rig->prompter.boxes[1].icon, Prompter::Icon::Information);
        QVERIFY(!rig->strip().writeJobActive());
    }

    void retryResendsAndDiscardsALateAcknowledgement()
    {
        QVERIFY(rig->pumps.startWrite(Rig::queue(2)));
        rig->acknowledge();
        QVERIFY(rig->step());
        QCOMPARE(rig->strip().value(), 1);

        // The acknowledgement arrives while the question is already open.
        rig->prompter.whileOpen = [this](const ScriptedPrompter::Box &) { rig->acknowledge(); };
        // Command 2 is neither acknowledged nor refused when the step comes, which is enough to
        // raise the question.
        rig->prompter.answer({Prompter::Retry});
        QVERIFY(rig->step());
        rig->prompter.whileOpen = nullptr;
        const ScriptedPrompter::Box question = rig->prompter.boxes[0];
        QCOMPARE(question.title, QStringLiteral("D2"));
        // Command 2 is the last of two here, and the choice is Retry or Cancel with Cancel as
        // default. The refused command 2 of three offers Abort, Retry and Ignore with Retry as
        // default.
        QCOMPARE(question.buttons, Prompter::Retry | Prompter::Cancel);
        QCOMPARE(question.defaultButton, Prompter::Cancel);
        QCOMPARE(rig->sent.lines, commands({1, 2, 2}));
        // A retry stays at the same position, so it does not use up a step of the job.
        QCOMPARE(rig->strip().value(), 1);
        // If the late acknowledgement survived, the next step would accept the resent command
        // without any answer to it.
        QVERIFY(!rig->console.data.Flags.writeOK);

        // Again no acknowledgement, so the same question returns as box 1, and cancelling it adds
        // the failure notice as box 2.
        rig->prompter.answer({Prompter::Cancel});
        QVERIFY(rig->step());
        QCOMPARE(rig->prompter.boxes.size(), 3);
        QCOMPARE(rig->prompter.boxes[1].text, question.text);
        QCOMPARE(rig->prompter.boxes[2].text,
                 QStringLiteral("Error: can't write data to : \r\nD2"));
        QCOMPARE(rig->prompter.boxes[2].title, QStringLiteral("Error"));
        QCOMPARE(rig->prompter.boxes[2].icon, Prompter::Icon::Information);
        QCOMPARE(rig->panel(), QStringLiteral("failed write to gateway"));
        QCOMPARE(rig->fedBack.lines, commands({1}));
        QVERIFY(!rig->strip().writeJobActive());
    }

    // A result line that comes while the question is open answers the command asked about; the
    // command sent on the operator's choice gets its full step to be acknowledged.
    void lateResultLineHurriesNothing_data()
    {
        QTest::addColumn<Prompter::Button>("choice");
        QTest::addColumn<bool>("isOK");
        QTest::addColumn<QStringList>("sent");
        // Retry sends command 2 again, Ignore goes on to command 3. Whether the late line says OK
        // or ERROR makes no difference.
        QTest::newRow("OK, then Retry") << Prompter::Retry << true << commands({1, 2, 2});
        QTest::newRow("ERROR, then Retry") << Prompter::Retry << false << commands({1, 2, 2});
        QTest::newRow("OK, then Ignore") << Prompter::Ignore << true << commands({1, 2, 3});
        QTest::newRow("ERROR, then Ignore") << Prompter::Ignore << false << commands({1, 2, 3});
    }
    void lateResultLineHurriesNothing()
    {
        QFETCH(Prompter::Button, choice);
        QFETCH(bool, isOK);
        QFETCH(QStringList, sent);
        QVERIFY(rig->pumps.startWrite(Rig::queue(3)));
        rig->acknowledge();
        QVERIFY(rig->step());

        // Stays at -1 if the question never opens, so the later comparison with 3000 also proves
        // that the callback ran.
        int intervalWhileOpen = -1;
        rig->prompter.whileOpen = [&](const ScriptedPrompter::Box &) {
            rig->console.link.raiseWriteResult(isOK);
            intervalWhileOpen = rig->strip().timerInterval(3);
        };
        rig->prompter.answer({choice});
        QVERIFY(rig->step());
        rig->prompter.whileOpen = nullptr;
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(intervalWhileOpen, 3000);
        QCOMPARE(rig->sent.lines, sent);
        // Both flags must be down after the choice, since either one would be taken as the answer
        // to the command just sent.
        QVERIFY(!rig->console.data.Flags.writeOK);
        QVERIFY(!rig->console.data.Flags.writeFailed);
        QVERIFY(rig->strip().timerTicks(3));
        QCOMPARE(rig->strip().timerInterval(3), 3000);
        // Even a late OK does not feed command 2 back: the operator's choice has replaced that
        // answer.
        QCOMPARE(rig->fedBack.lines, commands({1}));
    }

    void abortEndsTheJobAndResumesTheBars()
    {
        CoolProgressRun &cdr = rig->console.cdrBar.run();
        CoolProgressRun &monitor = rig->console.monitorBar.run();
        // Both bars must be running before the write starts, because the start pauses them and the
        // end of the job has to resume them.
        cdr.StartProgress(3, 1000, 16);
        monitor.StartProgress(2, 300, 32);
        QVERIFY(rig->pumps.startWrite(Rig::queue(3)));
        QVERIFY(cdr.g_Pause && monitor.g_Pause);

        // One answer per step: Ignore for command 1, Abort for command 2. Nothing is acknowledged,
        // so both steps ask.
        rig->prompter.answer({Prompter::Ignore, Prompter::Abort});
        QVERIFY(rig->step());
        QVERIFY(rig->step());
        QCOMPARE(rig->prompter.boxes.size(), 3);
        // The failure notice names the command ignored earlier as well as the one aborted, here D1
        // and D2. Command 3 was never sent and is not named.
        QCOMPARE(rig->prompter.boxes[2].text,
                 QStringLiteral("Error: can't write data to : \r\nD1\r\nD2"));
        QCOMPARE(rig->panel(), QStringLiteral("failed write to gateway"));
        QCOMPARE(rig->sent.lines, commands({1, 2}));
        QVERIFY(!rig->strip().writeJobActive());
        QVERIFY(!cdr.g_Pause && cdr.timerEnabled(3));
        QVERIFY(!monitor.g_Pause && monitor.timerEnabled(2));
        // A further tick after the abort must neither raise a step nor send command 3.
        QVERIFY(!rig->step());
        QCOMPARE(rig->sent.lines, commands({1, 2}));
    }

    void jobThatRunsOutReportsTheUnsentCommands()
    {
        QVERIFY(rig->pumps.startWrite(Rig::queue(3)));
        rig->acknowledge();
        QVERIFY(rig->step());
        // Steps lost: the job reaches its last step with two commands still to go.
        rig->strip().setWritePosition(2);
        // Running out raises no progress step, hence false, yet this same tick ends the job and
        // shows the report.
        QVERIFY(!rig->step());
        QVERIFY(!rig->strip().writeJobActive());
        QCOMPARE(rig->prompter.boxes.size(), 1);
        // Command 2 was sent but not acknowledged, so it is listed along with command 3. Command 1
        // was acknowledged and is left out.
        QCOMPARE(rig->prompter.boxes[0].text,
                 QStringLiteral("Write data not complete seccesful : \r\nD2\r\nD3\r\n"));
        QCOMPARE(rig->prompter.boxes[0].title, QStringLiteral("info"));
        QCOMPARE(rig->panel(), QStringLiteral("Write data not complete seccessful!"));
    }

    void dialRunningOutIsNotThisPumpsJob()
    {
        MWriteSet::WriteJob dial;
        dial.writeMode = 7;
        dial.interval = 20;
        QVERIFY(rig->pumps.startWrite(Rig::queue(1), dial));
        // Nothing is acknowledged, and a job in mode 3 would ask about it at this step. In mode 7
        // the pump neither asks, feeds back nor reports, even when the job runs out.
        QVERIFY(rig->step());
        QVERIFY(!rig->step());
        QVERIFY(!rig->strip().writeJobActive());
        QVERIFY(rig->prompter.boxes.isEmpty());
        QVERIFY(rig->fedBack.lines.isEmpty());
    }

    void fedBackLineDoesNotHurryTheNextCommand()
    {
        // A command file without a response text: every line, our own fed-back one included,
        // counts as an acknowledgement and hurries the job.
        rig->fedBack.onLine = [this](const QString &) { rig->console.link.raiseWriteResult(true); };
        MWriteSet::WriteJob file;
        file.kind = QStringLiteral("file");
        QVERIFY(rig->pumps.startWrite(Rig::queue(2), file));
        // The step feeds back C_TST1, and the callback above raises a write result in the middle
        // of that step.
        rig->acknowledge();
        QVERIFY(rig->step());
        QCOMPARE(rig->sent.lines, commands({1, 2}));
        // That result belongs to command 1. If it were still set, C_TST2 would count as
        // acknowledged as soon as it was sent, and the shortened interval would cut its waiting
        // time.
        QVERIFY(!rig->console.data.Flags.writeOK);
        QCOMPARE(rig->strip().timerInterval(3), 3000);
    }

    void refreshWithoutLinkTells()
    {
        rig->console.link.Disconnect();
        // The refusal must come before the bar is started, so timer 2 stays off and nothing is
        // sent.
        QVERIFY(!rig->pumps.startRefresh());
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(rig->prompter.boxes[0].text, NotConnected);
        QCOMPARE(rig->prompter.boxes[0].title, QStringLiteral("info"));
        QVERIFY(rig->sent.lines.isEmpty());
        QVERIFY(!rig->console.monitorBar.run().timerEnabled(2));
    }

    void refreshWalksEveryPortOnce_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("lastText");
        QTest::newRow("no answers") << false << "Done";
        QTest::newRow("all answered") << true << "Refreshing data  complete seccessful!";
    }
    void refreshWalksEveryPortOnce()
    {
        QFETCH(bool, answered);
        QFETCH(QString, lastText);
        CoolProgressRun &bar = rig->console.monitorBar.run();
        // Set beforehand so that the check after the start proves that startRefresh() clears it.
        rig->console.data.Flags.refreshAnswered = true;
        QVERIFY(rig->pumps.startRefresh());
        QVERIFY(!rig->console.data.Flags.refreshAnswered);
        QCOMPARE(bar.text(), QStringLiteral("Please wait..."));
        QVERIFY(bar.isVisible());
        // 300 ms per request: three ticks of 100 ms.
        QCOMPARE(bar.writeStop, 3);
        QCOMPARE(bar.timerInterval(2), 100);
        // Starts at 2 because the bar shows "Please wait..." after the start. The 31 steps up to
        // port 32 and the closing step below make 32 in all.
        for (int port = 2; port <= 32; ++port) {
            if (answered) {
                rig->console.data.Flags.refreshAnswered = true;
                // Imitates an answer speeding up the bar. The step still takes three ticks, and it
                // must put timer 2 back to 100 ms so that the next request gets its full time.
                bar.setProgressSpeed(2, 2);
            }
            QCOMPARE(rig->monitorStep(), 3);
            QCOMPARE(bar.timerInterval(2), 100);
            QCOMPARE(bar.text(), QStringLiteral("Get data from port %1").arg(port));
            // Cleared at each step, so an answer for one port cannot count for the next.
            QVERIFY(!rig->console.data.Flags.refreshAnswered);
        }
        // The answer for the last port is set outside the loop, because the step that follows
        // finishes the refresh instead of naming another port.
        rig->console.data.Flags.refreshAnswered = answered;
        QCOMPARE(rig->monitorStep(), 3);
        QCOMPARE(bar.text(), lastText);
        QVERIFY(!bar.isVisible());
        QVERIFY(!bar.timerEnabled(2));

        // Eight boards with four positions each give 32 lines, from R_STS11 to R_STS84. The fifth
        // line is R_STS21.
        QStringList expected;
        for (int board = 1; board <= 8; ++board)
            for (int position = 1; position <= 4; ++position)
                expected << QStringLiteral("R_STS%1%2").arg(board).arg(position);
        QCOMPARE(rig->sent.lines, expected);
        // Entries count from 0, so port 32 is entry 31.
        QCOMPARE(rig->console.refreshQueue.Items[31].Description(),
                 QStringLiteral("Get data from port 32"));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

private:
    // Empty between tests; valid only from init() to cleanup().
    std::unique_ptr<Rig> rig;
};

// Creates a QCoreApplication without a GUI, so nothing used by these tests may create a widget.
// The moc file is included after it because the Q_OBJECT class is defined in a source file, not in
// a header.
QTEST_GUILESS_MAIN(TstMWriteSet)
#include "tst_mwriteset.moc"
