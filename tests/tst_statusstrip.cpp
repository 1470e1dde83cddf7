/*
 * Checks the strip's job state machine mostly without real time: a test starts a job with
 * StartProgress, plays the timer by calling tick with a timer index, and reads panels, lamps,
 * timers and recorded signals. A job's code, which its signals carry, is separate from the timer
 * that drives it, and a tick addresses the timer. Write-type jobs run on timer 3, also pause two
 * outside bars and must let them go however they end. The tests at the end put StatusStripClock
 * over the run, so real timers deliver the ticks and the event loop has to turn.
 */
#include "controls/common/CoolProgressRun.h"
#include "link/StatusStripClock.h"
#include "link/StatusStripRun.h"
#include "model/LinkFlags.h"

#include <QtTest>

using Lamp = StatusStripRun::Lamp;
using Event = QPair<int, int>;

// Lets a Lamp be a column of the data tables, which carry their values as meta types.
Q_DECLARE_METATYPE(StatusStripRun::Lamp)

namespace {

// The strip with what it reaches of its surroundings: the two bars a write-type job pauses
// (each running a refresh-like run on its timer 2), the link flags and the link state.
struct Strip
{
    // Both bars are already running when a test begins, so a pause by a write-type job shows as a
    // change, and so does the release after it.
    Strip()
    {
        run.setPausedBars(&cdrBar, &monitorBar);
        run.setLinkFlags(&flags);
        // The lambda reads the member at the time of the call, so a test may set linkUp after the
        // strip is built.
        run.setLinkUp([this] { return linkUp; });
        cdrBar.StartProgress(2, 300, 32);
        monitorBar.StartProgress(2, 300, 32);
    }

    // This and barsPaused each ask the same of both bars. With one bar paused and the other
    // running neither holds, so a job that handles just one bar fails either check.
    bool barsRunning() const { return cdrBar.timerEnabled(2) && monitorBar.timerEnabled(2); }
    bool barsPaused() const { return !cdrBar.timerEnabled(2) && !monitorBar.timerEnabled(2); }

    // Turns the recorded progressTime signals into (code, position) pairs, so a test can compare a
    // whole run, order included, in one line.
    QList<Event> steps() const
    {
        QList<Event> events;
        for (const QList<QVariant> &args : stepSpy)
            events.append({args.at(0).toInt(), args.at(1).toInt()});
        return events;
    }

    // Calls tick directly, whether or not the timer runs. Tests use this to show that a stopped,
    // paused or held timer ignores its ticks.
    void ticks(int index, int count)
    {
        for (int i = 0; i < count; ++i)
            run.tick(index);
    }

    // Must stay ahead of the spies: members are built in the order of declaration, and each spy
    // connects to run while it is being built.
    StatusStripRun run;
    CoolProgressRun cdrBar;
    CoolProgressRun monitorBar;
    LinkFlags flags;
    bool linkUp = false;
    QSignalSpy stepSpy{&run, &StatusStripRun::progressTime};
    QSignalSpy endSpy{&run, &StatusStripRun::progressTimeEnd};
    QSignalSpy ranOutSpy{&run, &StatusStripRun::writeJobRanOut};
};

// Asks each timer in ascending order. Comparing the result with a one-element list therefore
// proves both that this timer runs and that no other does.
QList<int> runningTimers(const StatusStripRun &run)
{
    QList<int> running;
    for (int index = 0; index < StatusStripRun::TimerCount; ++index) {
        if (run.timerRunning(index))
            running.append(index);
    }
    return running;
}

} // namespace

class TstStatusStrip : public QObject
{
    Q_OBJECT

private slots:
    // The state before any job. Later tests rely on it, for instance to tell lamps that a job left
    // alone from lamps that it set.
    void startsDisconnected()
    {
        StatusStripRun run;
        QCOMPARE(run.panelText("connect"), "Disconnected");
        QCOMPARE(run.panelToolTip("connect"), "Disconnected");
        QCOMPARE(run.panelPicture("connect"), "disconnected");
        QCOMPARE(run.panelText("time"), "Time");
        QCOMPARE(run.panelText("ready"), "Ready");
        QCOMPARE(run.panelText("progres"), "");
        QCOMPARE(run.okLamp(), Lamp::Amber);
        QCOMPARE(run.workingLamp(), Lamp::Red);
        QCOMPARE(run.value(), 0);
        QCOMPARE(run.maximum(), 100);
        QVERIFY(runningTimers(run).isEmpty());
        QVERIFY(!run.animationRunning());
        QVERIFY(!run.writeJobActive());
    }

    void jobKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("timer");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("fileLoad");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Lamp>("okLamp");
        QTest::addColumn<Lamp>("workingLamp");
        // Each starts after a "backup" job and the "connected" display (green / amber), so
        // what a kind leaves alone shows.
        QTest::newRow("connecting")
            << "connecting" << 0 << 100 << 0 << 2 << "Connecting..." << Lamp::Amber << Lamp::Red;
        // The timed kinds bring their own interval: the 700 that jobKinds passes is ignored,
        // giving 100 for connecting and receive and 50 here.
        QTest::newRow("logon at half the connect step")
            << "logon" << 1 << 50 << 1 << 2 << "Admin Logon..." << Lamp::Amber << Lamp::Red;
        QTest::newRow("receive leaves the lamps")
            << "receive" << 2 << 100 << 2 << 2 << "Waiting for Data..." << Lamp::Green
            << Lamp::Amber;
        QTest::newRow("write at its own interval")
            << "write" << 3 << 700 << 3 << 0 << "Sending Data..." << Lamp::Green << Lamp::Amber;
        QTest::newRow("file") << "file" << 3 << 700 << 3 << 1 << "Sending Data..." << Lamp::Green
                              << Lamp::Amber;
        QTest::newRow("backup") << "backup" << 3 << 700 << 3 << 2 << "Sending Data..."
                                << Lamp::Green << Lamp::Amber;
        // The one row where code and timer differ: the job reports 7 but is driven by timer 3,
        // like the other write-type jobs.
        QTest::newRow("dial on timer 3")
            << "write" << 3 << 700 << 7 << 0 << "Sending Data..." << Lamp::Green << Lamp::Amber;
    }
    void jobKinds()
    {
        QFETCH(QString, kind);
        QFETCH(int, timer);
        QFETCH(int, interval);
        QFETCH(int, code);
        QFETCH(int, fileLoad);
        QFETCH(QString, text);
        QFETCH(Lamp, okLamp);
        QFETCH(Lamp, workingLamp);
        Strip s;
        // Leaves g_FILE_LOAD at 2. The timed kinds expect 2 because they don't touch it, while
        // write sets 0 and file sets 1.
        s.run.StartProgress("backup", 5, 3);
        s.run.StartProgress("connected");
        s.run.StartProgress(kind, 4, code, 700);
        QCOMPARE(runningTimers(s.run), QList<int>{timer});
        QCOMPARE(s.run.timerInterval(timer), interval);
        QVERIFY(s.run.timerTicks(timer));
        QCOMPARE(s.run.g_PROG_MOD, code);
        QCOMPARE(s.run.g_FILE_LOAD, fileLoad);
        QCOMPARE(s.run.panelText("connect"), text);
        QCOMPARE(s.run.panelToolTip("connect"), text);
        QCOMPARE(s.run.panelPicture("ready"), "animate0");
        QCOMPARE(s.run.okLamp(), okLamp);
        QCOMPARE(s.run.workingLamp(), workingLamp);
        QVERIFY(s.run.animationRunning());
        QCOMPARE(s.run.value(), 0);
        // The step count 4 is used by the write-type jobs only; a timed job has 100 positions
        // whatever is passed.
        QCOMPARE(s.run.maximum(), timer == 3 ? 4 : 100);
        QCOMPARE(s.run.writeJobActive(), timer == 3);
        QCOMPARE(s.barsPaused(), timer == 3);
    }

    // Covers the arguments left out: code 5, 100 steps and 3000 ms. Code 5 has no timer of its own
    // either and runs on timer 3.
    void writeJobDefaults()
    {
        StatusStripRun run;
        run.StartProgress("write");
        QCOMPARE(run.g_PROG_MOD, 5);
        QCOMPARE(run.maximum(), 100);
        QCOMPARE(run.timerInterval(3), 3000);
    }

    void writeJobClearsFailedWrites()
    {
        Strip s;
        s.flags.failedWrites = "Port 1\r\n";
        s.run.StartProgress("connecting");
        // Starting a connect job must keep the list of failed writes; it is emptied only when the
        // next write-type job begins.
        QCOMPARE(s.flags.failedWrites, "Port 1\r\n");
        s.run.StartProgress("file", 2, 3, 500);
        QCOMPARE(s.flags.failedWrites, "");
    }

    void timedJobRunsOut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("connect") << "connecting" << 0;
        QTest::newRow("logon") << "logon" << 1;
        QTest::newRow("receive") << "receive" << 2;
    }
    // A timed job of 100 positions gives 99 steps and then one end signal. The hundredth tick
    // reports the end instead of a step, so a handler never sees position 100.
    void timedJobRunsOut()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        Strip s;
        s.run.StartProgress(kind);
        s.ticks(code, 99);
        QCOMPARE(s.stepSpy.count(), 99);
        QCOMPARE(s.steps().first(), Event(code, 1));
        QCOMPARE(s.steps().last(), Event(code, 99));
        QCOMPARE(s.run.panelText("ready"), "99%");
        QCOMPARE(s.endSpy.count(), 0);

        s.run.tick(code);
        QCOMPARE(s.stepSpy.count(), 99);
        QCOMPARE(s.endSpy.count(), 1);
        QCOMPARE(s.endSpy.at(0).at(0).toInt(), code);
        QCOMPARE(s.run.panelText("ready"), "100%");
        QCOMPARE(s.run.value(), 100);
        QVERIFY(!s.run.timerRunning(code));
        QVERIFY(!s.run.animationRunning());
        // writeJobRanOut belongs to the write-type jobs; a timed job announces its end through
        // progressTimeEnd alone.
        QCOMPARE(s.ranOutSpy.count(), 0);

        // The timer has stopped by now, so a late tick must not report the end a second time.
        s.run.tick(code);
        QCOMPARE(s.endSpy.count(), 1);
    }

    // Eight steps give exact halves at every odd position: 1/8 is 12.5 and shows 12, 3/8 is 37.5
    // and shows 38, 5/8 is 62.5 and shows 62. Plain rounding up would show 13% and 63%.
    void percentRoundsHalfToEven()
    {
        StatusStripRun run;
        run.StartProgress("write", 8, 3);
        QStringList shown;
        for (int step = 0; step < 8; ++step) {
            run.tick(3);
            shown.append(run.panelText("ready"));
        }
        QCOMPARE(shown, QStringList({"12%", "25%", "38%", "50%", "62%", "75%", "88%", "100%"}));
    }

    // Unlike a timed job, a write job reports its last position as a normal step and ends one tick
    // later. Three steps therefore take four ticks.
    void writeJobEndsItselfWithoutEndEvent()
    {
        Strip s;
        s.run.StartProgress("write", 3, 3, 3000);
        s.ticks(3, 3);
        QCOMPARE(s.steps(), QList<Event>({{3, 1}, {3, 2}, {3, 3}}));
        QCOMPARE(s.run.value(), 3);
        // The bar is full but the job is still active, so the handler of the last step can still
        // act on it, for example by stepping back.
        QCOMPARE(s.ranOutSpy.count(), 0);
        QVERIFY(s.barsPaused());

        s.run.tick(3);
        QCOMPARE(s.stepSpy.count(), 3);
        QCOMPARE(s.endSpy.count(), 0);
        QCOMPARE(s.ranOutSpy.count(), 1);
        QVERIFY(!s.run.timerRunning(3));
        // The tag tells why a timer stands still: "S" after an end, "P" after the pause button. A
        // running timer has an empty tag.
        QCOMPARE(s.run.timerTag(3), "S");
        QCOMPARE(s.run.value(), 0);
        QCOMPARE(s.run.panelText("ready"), "");
        QCOMPARE(s.run.panelPicture("ready"), "");
        QVERIFY(!s.run.animationRunning());
        QVERIFY(!s.run.writeJobActive());
        QVERIFY(s.barsRunning());
        // Running out clears the bar and the ready panel but leaves the connect text, which stays
        // until something else sets it.
        QCOMPARE(s.run.panelText("connect"), "Sending Data...");
    }

    void dialReportsItsCodeFromTimer3()
    {
        Strip s;
        s.run.StartProgress("write", 1, 7, 20);
        // 7 is the code of the job, not a timer, so this tick must do nothing; the next one, on
        // timer 3, makes the step.
        s.run.tick(7);
        QCOMPARE(s.stepSpy.count(), 0);
        s.run.tick(3);
        QCOMPARE(s.steps(), QList<Event>{Event(7, 1)});

        // The buttons and the write-result hurry address timer 3, not timer 7.
        s.run.hurryJob(1);
        QCOMPARE(s.run.timerInterval(3), 1);
        // Puts back the 20 ms given at the start of the job, after the hurry had replaced it by 1.
        s.run.RestoreSpeed(3);
        QCOMPARE(s.run.timerInterval(3), 20);
        s.run.pauseClicked();
        QCOMPARE(s.run.timerTag(3), "P");
        QVERIFY(!s.run.timerRunning(3));
        s.run.pauseClicked();
        QVERIFY(s.run.timerRunning(3));
        s.run.stopClicked();
        QVERIFY(runningTimers(s.run).isEmpty());
        QVERIFY(s.barsRunning());
    }

    void handlerCanStepBackAndEnd()
    {
        // The dial's Retry moves the bar back one position, so the next tick checks again;
        // its success ends the job from inside the step.
        Strip s;
        s.run.StartProgress("write", 1, 7, 20);
        // The decrement comes after the comparison: the first step sees 1 and moves back, the
        // second sees 0 and ends the job.
        int retries = 1;
        connect(&s.run, &StatusStripRun::progressTime, &s.run, [&] {
            if (retries-- > 0)
                s.run.setWritePosition(-1);
            else
                s.run.EndProgress(3);
        });
        // Tick 1 moves the bar to 1 and reports (7, 1), and the handler sets it back to 0. Tick 2
        // reports (7, 1) again and the handler ends the job. Tick 3 meets a stopped timer, so the
        // job doesn't also run out.
        s.ticks(3, 3);
        QCOMPARE(s.steps(), QList<Event>({{7, 1}, {7, 1}}));
        QCOMPARE(s.ranOutSpy.count(), 0);
        QVERIFY(!s.run.writeJobActive());
        QVERIFY(s.barsRunning());
    }

    void ticksDuringItsOwnHandlerAreDropped()
    {
        // A box opened by a step handler lets the same timer fire again before it returns.
        StatusStripRun run;
        run.StartProgress("write", 5, 3);
        QSignalSpy steps(&run, &StatusStripRun::progressTime);
        bool first = true;
        connect(&run, &StatusStripRun::progressTime, &run, [&] {
            // The flag falls before the nested ticks are made. Should one of them get through, its
            // handler returns at once instead of recursing.
            if (!std::exchange(first, false))
                return;
            run.tick(3);
            run.tick(3);
        });
        run.tick(3);
        // The nested ticks are dropped, not saved up: the bar stands at 1 afterwards, and the next
        // outside tick moves it to 2, not further.
        QCOMPARE(steps.count(), 1);
        QCOMPARE(run.value(), 1);
        run.tick(3);
        QCOMPARE(steps.count(), 2);
        QCOMPARE(run.value(), 2);
    }

    // The block on nested ticks holds per timer. A block over the whole run would leave the
    // connect job without its step, and inner would stay empty.
    void otherTimersTickDuringAHandler()
    {
        // A link error inside a write question may start a connect job; it must step.
        StatusStripRun run;
        run.StartProgress("write", 5, 3);
        QList<Event> inner;
        connect(&run, &StatusStripRun::progressTime, &run, [&](int code, int index) {
            // The nested step arrives here with code 0 while the handler for code 3 is still on
            // the stack, and fills inner.
            if (code != 3)
                inner.append({code, index});
            else if (inner.isEmpty()) {
                run.StartProgress("connecting");
                run.tick(0);
            }
        });
        run.tick(3);
        QCOMPARE(inner, QList<Event>{Event(0, 1)});
    }

    void pauseButton()
    {
        Strip s;
        s.run.StartProgress("write", 4, 3, 3000);
        s.run.tick(3);
        s.run.pauseClicked();
        QVERIFY(!s.run.timerRunning(3));
        QCOMPARE(s.run.timerTag(3), "P");
        // A tick that reaches a paused timer is dropped: no signal, and the bar and the percentage
        // stay at 1 of 4.
        s.run.tick(3);
        QCOMPARE(s.stepSpy.count(), 1);
        QCOMPARE(s.run.panelText("ready"), "25%");
        QCOMPARE(s.run.value(), 1);
        QVERIFY(s.run.animationRunning());

        // A hurry does not wake a paused job.
        s.run.setProgressSpeed(3, 1);
        s.run.hurryJob(1);
        QVERIFY(!s.run.timerRunning(3));
        // While paused the interval stays as it was. This differs from a held job, where a hurry
        // does change the interval.
        QCOMPARE(s.run.timerInterval(3), 3000);

        s.run.pauseClicked();
        QVERIFY(s.run.timerRunning(3));
        QCOMPARE(s.run.timerTag(3), "");
        // The job goes on from where it was paused, so the next step is 2 and not 1.
        s.run.tick(3);
        QCOMPARE(s.steps().last(), Event(3, 2));
    }

    // The button acts on the job started last: on timer 0 while connecting, then on timer 2 once
    // receive has begun.
    void pauseButtonPausesTheConnectJob()
    {
        StatusStripRun run;
        run.StartProgress("connecting");
        run.pauseClicked();
        QCOMPARE(run.timerTag(0), "P");
        QVERIFY(!run.timerRunning(0));
        run.StartProgress("receive");
        QVERIFY(run.timerRunning(2));
        run.pauseClicked();
        QCOMPARE(run.timerTag(2), "P");
    }

    void pauseButtonCannotReviveAnEndedJob_data()
    {
        QTest::addColumn<QString>("after");
        QTest::newRow("EndProgress") << "";
        QTest::newRow("EndProgress then the connected display") << "connected";
        QTest::newRow("a connect job that ran out, then connected") << "ranOut";
    }
    void pauseButtonCannotReviveAnEndedJob()
    {
        QFETCH(QString, after);
        Strip s;
        if (after == "ranOut") {
            s.run.StartProgress("connecting");
            // 99 steps and the tick that ends the job, so it finishes by itself and without
            // EndProgress.
            s.ticks(0, 100);
            s.run.StartProgress("connected");
        } else {
            s.run.StartProgress("write", 4, 3);
            s.run.EndProgress(3);
            if (!after.isEmpty())
                s.run.StartProgress(after);
        }
        // Two clicks are needed to prove it: if the ended job were still accepted, the first would
        // pause it and the second would start its timer again.
        s.run.pauseClicked();
        s.run.pauseClicked();
        QVERIFY(runningTimers(s.run).isEmpty());
    }

    void stopButton_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("linkUp");
        QTest::addColumn<QString>("connectText");
        QTest::addColumn<QString>("timeText");
        // With the link down, stop shows the disconnected display and empties the time panel. With
        // the link up it returns to the connected display and leaves the time text alone.
        QTest::newRow("write, link down") << "write" << false << "Disconnected"
                                          << "";
        QTest::newRow("write, link up") << "write" << true << "Connected        "
                                        << "Time";
        QTest::newRow("receive, link up") << "receive" << true << "Connected        "
                                          << "Time";
        QTest::newRow("connecting, link down") << "connecting" << false << "Disconnected"
                                               << "";
    }
    void stopButton()
    {
        QFETCH(QString, kind);
        QFETCH(bool, linkUp);
        QFETCH(QString, connectText);
        QFETCH(QString, timeText);
        Strip s;
        s.linkUp = linkUp;
        s.run.StartProgress(kind, 4, 3);
        // One step puts something into the bar and the ready panel, so their clearing by the stop
        // button can be seen.
        s.run.tick(kind == "write" ? 3 : kind == "receive" ? 2 : 0);
        s.run.stopClicked();
        QVERIFY(runningTimers(s.run).isEmpty());
        QVERIFY(!s.run.animationRunning());
        QCOMPARE(s.run.panelText("connect"), connectText);
        QCOMPARE(s.run.panelText("time"), timeText);
        QCOMPARE(s.run.panelText("ready"), "");
        QCOMPARE(s.run.value(), 0);
        QCOMPARE(s.stepSpy.count(), 1);
        // Stopping by hand is silent: neither end signal is sent, so code waiting for one of them
        // hears nothing from this button.
        QCOMPARE(s.endSpy.count(), 0);
        QCOMPARE(s.ranOutSpy.count(), 0);
        QVERIFY(!s.run.writeJobActive());
        QVERIFY(s.barsRunning());
    }

    // No link test, bars or flags are set here. Without a link test the strip takes the link to be
    // down.
    void stopButtonWithoutALinkTest()
    {
        StatusStripRun run;
        run.StartProgress("write", 2, 3);
        run.stopClicked();
        QCOMPARE(run.panelText("connect"), "Disconnected");
    }

    void progressSpeedOnlyHurriesARunningTimer()
    {
        StatusStripRun run;
        QSignalSpy changed(&run, &StatusStripRun::timerChanged);
        run.StartProgress("connecting");
        // Drops the signals sent while the job started, so the counts below belong to
        // setProgressSpeed alone.
        changed.clear();
        run.setProgressSpeed(0, 10);
        QCOMPARE(run.timerInterval(0), 10);
        QVERIFY(run.timerRunning(0));
        QCOMPARE(changed.count(), 1);
        // The same speed again still begins the countdown anew.
        run.setProgressSpeed(0, 10);
        QCOMPARE(changed.count(), 2);

        run.setProgressSpeed(2, 10);
        // Timer 2 was never started, so its interval is still 0: a new speed is refused, not kept
        // for later.
        QCOMPARE(run.timerInterval(2), 0);
        QVERIFY(!run.timerRunning(2));

        run.EndProgress(0);
        run.setProgressSpeed(0, 1);
        QCOMPARE(run.timerInterval(0), 10);
        QVERIFY(!run.timerRunning(0));
        QCOMPARE(run.timerTag(0), "S");
    }

    void restoreSpeedNeitherStartsNorStops()
    {
        StatusStripRun run;
        run.StartProgress("write", 3, 3, 2500);
        run.hurryJob(1);
        QCOMPARE(run.timerInterval(3), 1);
        run.RestoreSpeed(3);
        QCOMPARE(run.timerInterval(3), 2500);
        QVERIFY(run.timerRunning(3));
        run.EndProgress(3);
        // Timer 1 never ran, yet it receives the 2500 of the last write job. RestoreSpeed sets the
        // interval of whichever timer it is given and doesn't start it.
        run.RestoreSpeed(1);
        QCOMPARE(run.timerInterval(1), 2500);
        QVERIFY(!run.timerRunning(1));
    }

    void hurryJob_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("timer");
        QTest::newRow("connect") << "connecting" << 0 << 0;
        QTest::newRow("logon") << "logon" << 1 << 1;
        QTest::newRow("receive") << "receive" << 2 << 2;
        QTest::newRow("write") << "write" << 3 << 3;
        QTest::newRow("dial") << "write" << 7 << 3;
        QTest::newRow("default code") << "write" << 5 << 3;
    }
    // hurryJob finds the timer from the code of the current job: codes 0, 1 and 2 have their own
    // timers, while 3, 5 and 7 all lead to timer 3.
    void hurryJob()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(int, timer);
        StatusStripRun run;
        run.StartProgress(kind, 2, code);
        run.hurryJob(1);
        QCOMPARE(run.timerInterval(timer), 1);
        QCOMPARE(runningTimers(run), QList<int>{timer});
    }

    void hurryAfterTheJobEndedStartsNothing()
    {
        StatusStripRun run;
        run.StartProgress("logon");
        // One hundred ticks run the logon job to its end, so the hurry that follows finds no
        // running job.
        for (int i = 0; i < 100; ++i)
            run.tick(1);
        run.hurryJob(1);
        QVERIFY(runningTimers(run).isEmpty());
        run.StartProgress("write", 1, 7, 20);
        run.EndProgress(3);
        run.StartProgress("connected");
        run.hurryJob(1);
        QVERIFY(runningTimers(run).isEmpty());
        QCOMPARE(run.timerInterval(3), 20);
    }

    void holdJob()
    {
        Strip s;
        QSignalSpy changed(&s.run, &StatusStripRun::timerChanged);
        s.run.StartProgress("write", 3, 3);
        s.run.holdJob(true);
        // A held timer still counts as running; only timerTicks tells that it isn't ticking. Code
        // that drives the timers has to go by timerTicks.
        QVERIFY(s.run.timerRunning(3));
        QVERIFY(!s.run.timerTicks(3));
        // Both the hold and its release must send timerChanged for timer 3, or a clock that
        // follows this signal would keep its old state.
        QCOMPARE(changed.last().at(0).toInt(), 3);
        // Ten ticks would be enough to finish this job of three steps. None of them counts while
        // it is held.
        s.ticks(3, 10);
        QCOMPARE(s.stepSpy.count(), 0);
        QCOMPARE(s.ranOutSpy.count(), 0);
        QVERIFY(s.run.writeJobActive());

        // An acknowledgement during the question takes effect once it is answered.
        s.run.hurryJob(1);
        QCOMPARE(s.run.timerInterval(3), 1);
        QVERIFY(!s.run.timerTicks(3));

        s.run.holdJob(false);
        QVERIFY(s.run.timerTicks(3));
        QCOMPARE(changed.last().at(0).toInt(), 3);
        s.run.tick(3);
        QCOMPARE(s.steps(), QList<Event>{Event(3, 1)});
    }

    // The timer ticks only when it is neither paused nor held. Both orders are tried, so that
    // lifting one never lifts the other.
    void holdAndPauseAreIndependent()
    {
        StatusStripRun run;
        run.StartProgress("write", 3, 3);
        run.holdJob(true);
        run.pauseClicked();
        QCOMPARE(run.timerTag(3), "P");
        run.holdJob(false);
        QVERIFY(!run.timerTicks(3));
        run.pauseClicked();
        QVERIFY(run.timerTicks(3));

        run.pauseClicked();
        run.holdJob(true);
        run.pauseClicked();
        QVERIFY(!run.timerTicks(3));
        run.holdJob(false);
        QVERIFY(run.timerTicks(3));
    }

    // The hold concerns the write job's timer. It is set before the connect job starts and never
    // released, yet timer 0 ticks and steps.
    void holdLeavesOtherJobsTicking()
    {
        StatusStripRun run;
        run.holdJob(true);
        run.StartProgress("connecting");
        QVERIFY(run.timerTicks(0));
        QSignalSpy steps(&run, &StatusStripRun::progressTime);
        run.tick(0);
        QCOMPARE(steps.count(), 1);
    }

    void barsResumeOnEveryEnd_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("EndProgress of its timer") << "end";
        QTest::newRow("running out of steps") << "ranOut";
        QTest::newRow("stop button") << "stop";
        QTest::newRow("a connect job interrupts it") << "connecting";
        QTest::newRow("a disconnect interrupts it") << "disconnect";
        QTest::newRow("the connected display interrupts it") << "connected";
        QTest::newRow("an unknown kind stops its timer") << "bogus";
    }
    // Whoever ends or replaces a write job, the two bars must run again; otherwise they would stay
    // paused with no job left to release them.
    void barsResumeOnEveryEnd()
    {
        QFETCH(QString, path);
        Strip s;
        s.run.StartProgress("backup", 2, 3);
        QVERIFY(s.barsPaused());
        if (path == "end")
            s.run.EndProgress(3);
        else if (path == "ranOut")
            s.ticks(3, 3);
        else if (path == "stop")
            s.run.stopClicked();
        else
            s.run.StartProgress(path);
        QVERIFY(!s.run.writeJobActive());
        QVERIFY(s.barsRunning());
        // The backup mode outlives its job on each of these paths, so code that runs after the end
        // can still read which kind it was.
        QCOMPARE(s.run.g_FILE_LOAD, 2);
    }

    void endingAnotherTimerLeavesTheWriteJob()
    {
        Strip s;
        s.run.StartProgress("write", 2, 3);
        s.run.EndProgress(0);
        QVERIFY(s.run.writeJobActive());
        QVERIFY(s.barsPaused());
        QVERIFY(s.run.timerRunning(3));
    }

    void aNewWriteJobKeepsTheBarsPaused()
    {
        Strip s;
        s.run.StartProgress("write", 2, 3);
        s.run.StartProgress("file", 2, 3);
        QVERIFY(s.run.writeJobActive());
        QVERIFY(s.barsPaused());
        // A single end releases the bars although two write jobs were started, so the pauses are
        // not counted.
        s.run.EndProgress(3);
        QVERIFY(s.barsRunning());
    }

    void unknownKindOnlyStopsTheTimers()
    {
        Strip s;
        s.run.StartProgress("write", 8, 7);
        s.run.tick(3);
        // Kinds are compared with their case, so "Write" is unknown. The running job is stopped,
        // but nothing is set up in its place.
        s.run.StartProgress("Write");
        QVERIFY(runningTimers(s.run).isEmpty());
        // Only the maximum goes back to 100. The value 1 and the text remain from the job of 8
        // steps, where 1/8 is 12.5 and shows as 12%.
        QCOMPARE(s.run.maximum(), 100);
        QCOMPARE(s.run.value(), 1);
        QCOMPARE(s.run.g_PROG_MOD, 7);
        QCOMPARE(s.run.panelText("connect"), "Sending Data...");
        QCOMPARE(s.run.panelText("ready"), "12%");
        QCOMPARE(s.run.okLamp(), Lamp::Amber);
        QCOMPARE(s.run.workingLamp(), Lamp::Red);
        s.run.tick(3);
        QCOMPARE(s.stepSpy.count(), 1);
    }

    void connectedAndDisconnectKeepTheModes()
    {
        StatusStripRun run;
        run.StartProgress("backup", 3, 3);
        run.EndProgress(3);
        run.setPanelText("12:00:00", "time");
        run.StartProgress("connected");
        QCOMPARE(run.g_PROG_MOD, 3);
        QCOMPARE(run.g_FILE_LOAD, 2);
        QCOMPARE(run.panelText("connect"), "Connected        ");
        QCOMPARE(run.panelPicture("connect"), "connected");
        // The connected display keeps a time that is already shown, whereas the disconnect below
        // empties it.
        QCOMPARE(run.panelText("time"), "12:00:00");
        QCOMPARE(run.panelText("ready"), "");
        QCOMPARE(run.okLamp(), Lamp::Green);
        QCOMPARE(run.workingLamp(), Lamp::Amber);

        run.StartProgress("disconnect");
        QCOMPARE(run.g_PROG_MOD, 3);
        QCOMPARE(run.g_FILE_LOAD, 2);
        QCOMPARE(run.panelText("connect"), "Disconnected");
        QCOMPARE(run.panelPicture("connect"), "disconnected");
        QCOMPARE(run.panelText("time"), "");
        QCOMPARE(run.okLamp(), Lamp::Amber);
        QCOMPARE(run.workingLamp(), Lamp::Red);
    }

    void panelTexts()
    {
        StatusStripRun run;
        QSignalSpy changed(&run, &StatusStripRun::panelChanged);
        // Without a panel name the text goes to "connect", the one panel here whose tool tip
        // follows its text.
        run.setPanelText("send data : Port 1 Sim 1");
        QCOMPARE(run.panelText("connect"), "send data : Port 1 Sim 1");
        QCOMPARE(run.panelToolTip("connect"), "send data : Port 1 Sim 1");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), "connect");
        run.setPanelText("10:11:12", "time");
        QCOMPARE(run.panelText("time"), "10:11:12");
        QCOMPARE(run.panelToolTip("time"), "");
        run.setPanelText("x", "nopanel");
        // Still 2: an unknown panel name is ignored and sends no signal.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(run.panelText("nopanel"), "");
    }

    // The argument is a distance, not a position, and the result is kept between 0 and the
    // maximum: 1 - 1 = 0, then 0 - 1 stays 0, 0 + 3 = 3, and 3 + 1 stays 3.
    void writePosition()
    {
        StatusStripRun run;
        run.StartProgress("write", 3, 3);
        run.tick(3);
        run.setWritePosition(-1);
        QCOMPARE(run.value(), 0);
        run.setWritePosition(-1);
        QCOMPARE(run.value(), 0);
        run.setWritePosition(3);
        QCOMPARE(run.value(), 3);
        run.setWritePosition(1);
        QCOMPARE(run.value(), 3);
    }

    void animationCyclesFourFrames()
    {
        StatusStripRun run;
        // With no job running, a frame must not put a picture into the ready panel.
        run.animate();
        QCOMPARE(run.panelPicture("ready"), "");
        run.StartProgress("receive");
        QStringList frames;
        for (int i = 0; i < 6; ++i) {
            run.animate();
            frames.append(run.panelPicture("ready"));
        }
        // The first frame after the start is animate0, the picture the start itself shows, and
        // after animate3 the cycle begins again.
        QCOMPARE(frames, QStringList({"animate0", "animate1", "animate2", "animate3", "animate0",
                                      "animate1"}));
        run.EndProgress(2);
        QVERIFY(!run.animationRunning());
        QCOMPARE(run.panelPicture("ready"), "");
    }

    void clockRunsAWriteJobToItsEnd()
    {
        StatusStripClock clock;
        StatusStripRun &run = clock.run();
        QSignalSpy steps(&run, &StatusStripRun::progressTime);
        QSignalSpy ranOut(&run, &StatusStripRun::writeJobRanOut);
        // An interval of 5 ms keeps the wait short. The clock has to deliver four ticks: three
        // steps and the one that ends the job.
        run.StartProgress("write", 3, 3, 5);
        QTRY_COMPARE(ranOut.count(), 1);
        QCOMPARE(steps.count(), 3);
        QCOMPARE(steps.at(2).at(1).toInt(), 3);
    }

    void clockFollowsHurryHoldAndRelease()
    {
        StatusStripClock clock;
        StatusStripRun &run = clock.run();
        QSignalSpy steps(&run, &StatusStripRun::progressTime);
        QSignalSpy ends(&run, &StatusStripRun::progressTimeEnd);
        run.StartProgress("connecting");
        // Takes effect on the job already under way: at 1 ms its 100 ticks fit easily into the
        // wait below.
        run.setProgressSpeed(0, 1);
        QTRY_COMPARE(ends.count(), 1);
        QCOMPARE(steps.count(), 99);

        QSignalSpy ranOut(&run, &StatusStripRun::writeJobRanOut);
        // At 60000 ms not even one step would fall within the wait, so the job can finish only if
        // the clock takes over the hurry made during the hold.
        run.StartProgress("write", 2, 3, 60000);
        run.holdJob(true);
        run.hurryJob(1);
        run.holdJob(false);
        QTRY_COMPARE(ranOut.count(), 1);
        // 99 steps of the connect job and 2 of the write job.
        QCOMPARE(steps.count(), 101);
        QCOMPARE(steps.last().at(0).toInt(), 3);
    }

    void clockAnimates()
    {
        StatusStripClock clock;
        clock.run().StartProgress("logon");
        // animate1 is the second frame, so the clock must have fired at least twice; the picture
        // set at the start would not satisfy this.
        QTRY_COMPARE_WITH_TIMEOUT(clock.run().panelPicture("ready"), QString("animate1"), 3000);
    }
};

// No widgets are involved, so an application object without a GUI is enough; its event loop serves
// the clock tests.
QTEST_GUILESS_MAIN(TstStatusStrip)
#include "tst_statusstrip.moc"
