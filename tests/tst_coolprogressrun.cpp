/*
 * Pins down the rules of CoolProgressRun, the tick logic behind a progress bar, and of
 * CoolProgressClock, which ticks it from real timers. Apart from the last three tests, no clock is
 * used: a test starts a run, calls tick by hand and compares the logged signals with an expected
 * list, so tick numbers are exact. Pausing, ending, restarting and giving back a step are tried
 * between ticks and from inside signal handlers. The clock tests turn an event loop and wait for
 * signal counts, because real timers give no exact tick numbers.
 */
#include "controls/common/CoolProgressClock.h"
#include "controls/common/CoolProgressRun.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

// Builds the text that EventLog stores for a step, so that expected lists and logged events are
// compared as plain strings.
QString step(int tCode, int pIndex)
{
    return QStringLiteral("time %1 %2").arg(tCode).arg(pIndex);
}

QString end(int tCode)
{
    return QStringLiteral("end %1").arg(tCode);
}

// The bar's events in the order they were raised, with optional host handlers that run inside
// them the way a window's handlers do.
struct EventLog
{
    // The handlers capture this and stay connected for as long as the run lives, so the log must
    // not be moved and the run must raise no event after the log is gone. Each event is logged
    // before the host handler runs; whatever that handler sets off is therefore listed after it.
    explicit EventLog(CoolProgressRun &run)
    {
        QObject::connect(&run, &CoolProgressRun::progressTime, [this](int tCode, int pIndex) {
            events << step(tCode, pIndex);
            if (onStep)
                onStep(tCode, pIndex);
        });
        QObject::connect(&run, &CoolProgressRun::progressTimeEnd, [this](int tCode) {
            events << end(tCode);
            if (onEnd)
                onEnd(tCode);
        });
    }

    // The events of n ticks of timer m, each prefixed with its tick number.
    QStringList ticks(CoolProgressRun &run, int m, int n)
    {
        QStringList numbered;
        for (int t = 1; t <= n; ++t) {
            // Clearing before each tick drops events raised outside this call. Numbering starts at
            // 1 in every call, so after 10 earlier ticks the run's 25th tick is listed as "15: ".
            events.clear();
            run.tick(m);
            for (const QString &event : std::as_const(events))
                numbered << QStringLiteral("%1: %2").arg(t).arg(event);
        }
        events.clear();
        return numbered;
    }

    QStringList events;
    // Both handlers may stay empty, which is why they are tested before each call; calling an
    // empty std::function throws. Tests can set or replace them in the middle of a run.
    std::function<void(int, int)> onStep;
    std::function<void(int)> onEnd;
};

QList<int> shownPercents(const QSignalSpy &spy)
{
    QList<int> percents;
    for (const QList<QVariant> &args : spy)
        percents << args.at(0).toInt();
    return percents;
}

// Lists the enabled timers in ascending order, so one comparison proves both that the expected
// timer runs and that no other does.
QList<int> enabledTimers(const CoolProgressRun &run)
{
    QList<int> enabled;
    for (int m = 0; m < CoolProgressRun::TimerCount; ++m)
        if (run.timerEnabled(m))
            enabled << m;
    return enabled;
}

} // namespace

class TstCoolProgressRun : public QObject
{
    Q_OBJECT

private slots:
    void newBarRunsNothing()
    {
        CoolProgressRun run;
        for (int m = 0; m < CoolProgressRun::TimerCount; ++m) {
            QVERIFY(!run.timerEnabled(m));
            QCOMPARE(run.timerInterval(m), 0);
        }
        QVERIFY(!run.g_Pause);
        // Ticking a timer that is not enabled must raise nothing. Later tests rely on this when
        // they tick after an end or a pause to prove that a run has stopped.
        EventLog log(run);
        QCOMPARE(log.ticks(run, 3, 5), QStringList());
    }

    void displayRunsStep99TimesThenEndOnce_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("timeOut");
        QTest::addColumn<int>("interval");
        QTest::newRow("mode 0, 100 ms") << 0 << 100 << 100;
        // A time-out of -1 is a marker for the test body: it then calls StartProgress with the
        // mode alone, and the default of 1000 must show up as the interval.
        QTest::newRow("mode 1, default time-out") << 1 << -1 << 1000;
        // Interval 0 does not hinder ticks made by hand; the clock test further down shows that
        // real timers never tick at 0.
        QTest::newRow("mode 0, interval 0") << 0 << 0 << 0;
    }

    void displayRunsStep99TimesThenEndOnce()
    {
        QFETCH(int, mode);
        QFETCH(int, timeOut);
        QFETCH(int, interval);
        CoolProgressRun run;
        EventLog log(run);
        QSignalSpy shown(&run, &CoolProgressRun::percentShown);
        QSignalSpy caption(&run, &CoolProgressRun::captionShown);

        if (timeOut < 0)
            run.StartProgress(mode);
        else
            run.StartProgress(mode, timeOut);

        QCOMPARE(caption.count(), 1);
        QCOMPARE(caption.at(0).at(0).toString(), QStringLiteral("Please Wait..."));
        QCOMPARE(run.g_PROG_MOD, mode);
        QCOMPARE(enabledTimers(run), QList<int>{mode});
        QCOMPARE(run.timerInterval(mode), interval);

        // A display run passes its mode as the step index too, not the percentage. Ticks 1 to 99
        // raise a step and tick 100 raises the end in place of a step. The five ticks after that
        // must raise nothing, because the run has switched off its own timer.
        QStringList expected;
        for (int t = 1; t <= 99; ++t)
            expected << QStringLiteral("%1: %2").arg(t).arg(step(mode, mode));
        expected << QStringLiteral("100: %1").arg(end(mode));
        QCOMPARE(log.ticks(run, mode, 105), expected);

        QVERIFY(!run.timerEnabled(mode));
        QCOMPARE(run.g_PROG_PERCENT, 100);
        // The start shows 0 and the ticks show 1 to 100, so 101 values are expected. No 0 follows
        // the end: a finished display run leaves the bar full until someone empties it.
        QList<int> percents{0};
        for (int p = 1; p <= 100; ++p)
            percents << p;
        QCOMPARE(shownPercents(shown), percents);
    }

    // Percentage after tick t is min(t, 100); a step comes every writeStop ticks; the end, once
    // due, comes at every tick and before that tick's step.
    void stepRunsPaceStepsAndEnd_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("timeOut");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("writeStop");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("firstEndTick");
        // The ticks per step are 100 / count, rounded half to even and at least 1; the interval is
        // the time-out divided by that, rounded the same way. Here 100 / 4 = 25 and 1000 / 25 =
        // 40. In mode 3 the end comes one tick after both the bar is full and the last step is
        // out: 4 * 25 = 100, so at tick 101.
        QTest::newRow("3,1000,4") << 3 << 1000 << 4 << 25 << 40 << 101;
        // 100 / 128 rounds to 1, so the bar is full at tick 100 with 28 steps still to go. The end
        // has to wait for step 128 and comes at tick 129.
        QTest::newRow("3,1000,128 bar full before the last step")
            << 3 << 1000 << 128 << 1 << 1000 << 129;
        QTest::newRow("3,1000,199") << 3 << 1000 << 199 << 1 << 1000 << 200;
        QTest::newRow("3,1000,200 rounds to 0 ticks per step")
            << 3 << 1000 << 200 << 1 << 1000 << 201;
        QTest::newRow("3,1000,300") << 3 << 1000 << 300 << 1 << 1000 << 301;
        // 100 / 8 = 12.5 goes to the even 12, and 1000 / 12 = 83.3 gives 83. Eight steps are done
        // at tick 96, but the end still waits for the full bar.
        QTest::newRow("3,1000,8 step 12.5 to even") << 3 << 1000 << 8 << 12 << 83 << 101;
        QTest::newRow("3,1000,40 step 2.5 to even") << 3 << 1000 << 40 << 2 << 500 << 101;
        QTest::newRow("3,25,50 interval 12.5 to even") << 3 << 25 << 50 << 2 << 12 << 101;
        QTest::newRow("3,35,50 interval 17.5 to even") << 3 << 35 << 50 << 2 << 18 << 101;
        // 100 / 6 = 16.7 gives 17 ticks per step, so the sixth step falls on tick 102, past the
        // full bar, and the end on tick 103.
        QTest::newRow("3,1000,6 six steps need 102 ticks") << 3 << 1000 << 6 << 17 << 59 << 103;
        QTest::newRow("3,1000,0 counts as one step") << 3 << 1000 << 0 << 100 << 10 << 101;
        // 1 / 25 rounds to 0. Mode 3 replaces that interval with 500, while mode 2 keeps the 0, as
        // its last row shows.
        QTest::newRow("3,1,4 interval 0 becomes 500") << 3 << 1 << 4 << 25 << 500 << 101;
        QTest::newRow("2,300,3") << 2 << 300 << 3 << 33 << 9 << 100;
        // Mode 2 ends at tick 100 whatever the number of steps: the sixth step would be due at 6 *
        // 17 = 102, yet the end is raised before it.
        QTest::newRow("2,300,6 ends at a full bar") << 2 << 300 << 6 << 17 << 18 << 100;
        QTest::newRow("2,1,4 keeps interval 0") << 2 << 1 << 4 << 25 << 0 << 100;
    }

    void stepRunsPaceStepsAndEnd()
    {
        QFETCH(int, mode);
        QFETCH(int, timeOut);
        QFETCH(int, count);
        QFETCH(int, writeStop);
        QFETCH(int, interval);
        QFETCH(int, firstEndTick);
        CoolProgressRun run;
        EventLog log(run);
        QSignalSpy caption(&run, &CoolProgressRun::captionShown);

        run.StartProgress(mode, timeOut, count);

        QCOMPARE(run.writeStop, writeStop);
        QCOMPARE(run.timerInterval(mode), interval);
        QCOMPARE(enabledTimers(run), QList<int>{mode});
        QCOMPARE(run.g_PROG_MOD, mode);
        QCOMPARE(caption.count(), 0);
        // Restoring the speed of a run that was never hurried must leave its interval as it is.
        run.RestoreSpeed(mode);
        QCOMPARE(run.timerInterval(mode), interval);

        // Two more step lengths are ticked after the first end. They show that the end repeats at
        // every tick and that steps go on until the host calls EndProgress; unlike a display run,
        // a step run does not stop by itself.
        const int ticks = firstEndTick + 2 * writeStop;
        QStringList expected;
        for (int t = 1; t <= ticks; ++t) {
            // The order matters when both fall on one tick: with 6 steps in mode 2, tick 102 must
            // list the end first and then the step, whose index is held at 100.
            if (t >= firstEndTick)
                expected << QStringLiteral("%1: %2").arg(t).arg(end(mode));
            if (t % writeStop == 0)
                expected << QStringLiteral("%1: %2").arg(t).arg(step(mode, qMin(t, 100)));
        }
        QCOMPARE(log.ticks(run, mode, ticks), expected);
        QVERIFY(run.timerEnabled(mode));

        run.EndProgress(mode);
        QCOMPARE(enabledTimers(run), QList<int>());
        QCOMPARE(log.ticks(run, mode, 3), QStringList());
    }

    void startStopsTheRunningRun()
    {
        CoolProgressRun run;
        EventLog log(run);
        run.StartProgress(3, 1000, 4);
        log.ticks(run, 3, 30);

        run.StartProgress(0, 100);
        QCOMPARE(enabledTimers(run), QList<int>{0});
        QCOMPARE(run.g_PROG_PERCENT, 0);
        QCOMPARE(log.ticks(run, 3, 30), QStringList());

        // A mode without a timer still stops the running one, but starts nothing and leaves
        // g_PROG_MOD at the previous mode.
        run.StartProgress(7, 100);
        QCOMPARE(enabledTimers(run), QList<int>());
        QCOMPARE(run.g_PROG_MOD, 0);
    }

    void endProgressStopsTimerAndEmptiesBarOnly()
    {
        CoolProgressRun run;
        run.StartProgress(3, 1000, 4);
        EventLog log(run);
        log.ticks(run, 3, 30);
        QSignalSpy shown(&run, &CoolProgressRun::percentShown);

        // The bar is shown empty, but the run's own numbers stay: percentage 30, 25 ticks per step
        // and interval 40. Later calls can still read them; RestoreSpeed, for one, takes up the
        // old interval after an end.
        run.EndProgress(3);

        QVERIFY(!run.timerEnabled(3));
        QCOMPARE(shownPercents(shown), QList<int>{0});
        QCOMPARE(run.g_PROG_PERCENT, 30);
        QCOMPARE(run.writeStop, 25);
        QCOMPARE(run.timerInterval(3), 40);
    }

    void setProgressSpeedHurriesOnlyARunningTimer()
    {
        CoolProgressRun run;
        QSignalSpy changed(&run, &CoolProgressRun::timerChanged);
        // On a timer that is not enabled the call must change nothing: it sets no interval, starts
        // nothing and sends no signal.
        run.setProgressSpeed(3, 2);
        QCOMPARE(run.timerInterval(3), 0);
        QVERIFY(!run.timerEnabled(3));
        QCOMPARE(changed.count(), 0);

        run.StartProgress(3, 1000, 4);
        EventLog log(run);
        log.ticks(run, 3, 10);
        changed.clear();
        run.setProgressSpeed(3, 2);
        run.setProgressSpeed(3, 2);
        QCOMPARE(run.timerInterval(3), 2);
        QVERIFY(run.timerEnabled(3));
        // Each call begins the countdown anew, even at the same interval.
        QCOMPARE(changed.count(), 2);

        // The hurried interval lasts past the step until the host restores it; the step itself
        // keeps its place.
        QCOMPARE(log.ticks(run, 3, 15), QStringList{QStringLiteral("15: ") + step(3, 25)});
        QCOMPARE(run.timerInterval(3), 2);
        run.RestoreSpeed(3);
        QCOMPARE(run.timerInterval(3), 40);
        QVERIFY(run.timerEnabled(3));
    }

    void restoreSpeedUsesTheLastStepRunsInterval()
    {
        CoolProgressRun run;
        // A display run does not record an interval to restore. With no step run before it,
        // RestoreSpeed therefore replaces its 100 with 0, though the timer stays enabled.
        run.StartProgress(0, 100);
        run.RestoreSpeed(0);
        QCOMPARE(run.timerInterval(0), 0);
        QVERIFY(run.timerEnabled(0));

        // The step run's 1000 / 25 = 40 is remembered past its end and for any timer: timer 0
        // receives 40 here without being switched on.
        run.StartProgress(3, 1000, 4);
        run.EndProgress(3);
        run.RestoreSpeed(0);
        QCOMPARE(run.timerInterval(0), 40);
        QVERIFY(!run.timerEnabled(0));
    }

    void pauseStopsAndResumeContinuesTheRun()
    {
        CoolProgressRun run;
        EventLog log(run);
        run.StartProgress(3, 1000, 4);
        log.ticks(run, 3, 10);
        // The timer is hurried before the pause so that the resume can be seen to bring back
        // interval 2, not the run's own 40.
        run.setProgressSpeed(3, 2);

        run.PauseProgress(true);
        QVERIFY(run.g_Pause);
        QVERIFY(run.g_Pause_Happen);
        QCOMPARE(enabledTimers(run), QList<int>());
        QCOMPARE(log.ticks(run, 3, 20), QStringList());

        // A second pause source and a start while the run is paused change nothing.
        run.PauseProgress(true);
        run.StartProgress(0, 100);
        QVERIFY(run.g_Pause_Happen);
        QCOMPARE(run.g_PROG_MOD, 3);
        QCOMPARE(run.g_PROG_PERCENT, 10);
        QCOMPARE(enabledTimers(run), QList<int>());

        QSignalSpy changed(&run, &CoolProgressRun::timerChanged);
        // One resume is enough although pause was called twice: a repeated pause by the same
        // caller is held once, not counted. The run goes on from 10, so its step at 25 comes 15
        // ticks later.
        run.PauseProgress(false);
        QVERIFY(!run.g_Pause);
        QVERIFY(!run.g_Pause_Happen);
        QCOMPARE(enabledTimers(run), QList<int>{3});
        QCOMPARE(run.timerInterval(3), 2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(log.ticks(run, 3, 15), QStringList{QStringLiteral("15: ") + step(3, 25)});

        // Nothing left to resume: a second resume does nothing.
        changed.clear();
        run.PauseProgress(false);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(enabledTimers(run), QList<int>{3});
    }

    // The write job's pause outlasts the export's: the bar runs again only once every owner that
    // holds it has let go, in whatever order, and a resume by an owner that holds none is no
    // resume.
    void pauseLastsWhileAnyOwnerHoldsIt_data()
    {
        QTest::addColumn<bool>("jobLetsGoFirst");
        QTest::newRow("export lets go first") << false;
        QTest::newRow("job lets go first") << true;
    }
    void pauseLastsWhileAnyOwnerHoldsIt()
    {
        QFETCH(bool, jobLetsGoFirst);
        using Owner = CoolProgressRun::PauseOwner;
        CoolProgressRun run;
        run.StartProgress(3, 1000, 4);
        run.PauseProgress(true, Owner::StripJob);
        run.PauseProgress(true, Owner::CallsExport);
        QVERIFY(run.pausedBy(Owner::StripJob) && run.pausedBy(Owner::CallsExport));
        // Neither of these two owners holds the pause, so their resumes must leave it in place.
        run.PauseProgress(false, Owner::CallConfirmation);
        run.PauseProgress(false, Owner::Host);
        const Owner first = jobLetsGoFirst ? Owner::StripJob : Owner::CallsExport;
        // After the first real owner lets go, the other still holds the pause and the timer has to
        // stay off.
        run.PauseProgress(false, first);
        QVERIFY(run.g_Pause && !run.pausedBy(first));
        QCOMPARE(enabledTimers(run), QList<int>());
        run.PauseProgress(false, jobLetsGoFirst ? Owner::CallsExport : Owner::StripJob);
        QVERIFY(!run.g_Pause);
        QCOMPARE(enabledTimers(run), QList<int>{3});
    }

    void pauseOfAnIdleBarSetsNoPause()
    {
        CoolProgressRun run;
        // The flag is raised beforehand to show that pausing an idle bar clears it. Were a pause
        // recorded here, the start below would be held back and the bar would never run.
        run.g_Pause_Happen = true;
        run.PauseProgress(true);
        QVERIFY(!run.g_Pause);
        QVERIFY(!run.g_Pause_Happen);
        run.StartProgress(3, 1000, 4);
        QCOMPARE(enabledTimers(run), QList<int>{3});
    }

    // A run ended during the pause stays ended; a start asked for once it has ended waits for
    // the resume; a start refused while the paused run was live is not kept.
    void endDuringPause_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QList<int>>("enabledAfterResume");
        QTest::addColumn<int>("percentAfterResume");
        QTest::newRow("end") << QStringList{"end 3"} << QList<int>{} << 10;
        // Ending a mode other than the paused one must not cancel the paused run: timer 3 comes
        // back at 10.
        QTest::newRow("end of another mode") << QStringList{"end 2"} << QList<int>{3} << 10;
        QTest::newRow("end, then start") << QStringList{"end 3", "start 2"} << QList<int>{2} << 0;
        QTest::newRow("end, two starts, the last wins")
            << QStringList{"end 3", "start 0", "start 2"} << QList<int>{2} << 0;
        // The end of mode 2 cancels the start that was waiting, so nothing runs after the resume.
        // The percentage is still 10, because the waiting start never began and so never reset it.
        QTest::newRow("end, start, end")
            << QStringList{"end 3", "start 2", "end 2"} << QList<int>{} << 10;
        QTest::newRow("start refused, then end")
            << QStringList{"start 2", "end 3"} << QList<int>{} << 10;
    }

    void endDuringPause()
    {
        QFETCH(QStringList, calls);
        QFETCH(QList<int>, enabledAfterResume);
        QFETCH(int, percentAfterResume);
        CoolProgressRun run;
        EventLog log(run);
        run.StartProgress(3, 1000, 4);
        log.ticks(run, 3, 10);
        run.PauseProgress(true);

        for (const QString &call : std::as_const(calls)) {
            // Each entry is a verb and a mode separated by a space; "end 3" gives mode 3. Starts
            // use 300 and 3 as their remaining arguments.
            const int mode = call.section(QLatin1Char(' '), 1).toInt();
            if (call.startsWith(QLatin1String("end")))
                run.EndProgress(mode);
            else
                run.StartProgress(mode, 300, 3);
            // Whatever is called during the pause, no timer may start and the pause must hold
            // until the resume.
            QCOMPARE(enabledTimers(run), QList<int>());
            QVERIFY(run.g_Pause);
        }
        run.PauseProgress(false);

        QVERIFY(!run.g_Pause);
        QVERIFY(!run.g_Pause_Happen);
        QCOMPARE(enabledTimers(run), enabledAfterResume);
        QCOMPARE(run.g_PROG_PERCENT, percentAfterResume);
        // The bar is not left paused: a later start runs.
        run.StartProgress(3, 1000, 4);
        QCOMPARE(enabledTimers(run), QList<int>{3});
    }

    void startKeptDuringPauseRunsFromItsStart()
    {
        CoolProgressRun run;
        EventLog log(run);
        run.StartProgress(3, 1000, 4);
        log.ticks(run, 3, 60);
        run.PauseProgress(true);
        run.EndProgress(3);
        run.StartProgress(3, 1000, 2);
        // A start that waits for the resume touches nothing yet, so the ended run's 60 is still
        // there.
        QCOMPARE(run.g_PROG_PERCENT, 60);

        run.PauseProgress(false);

        // Only the resume carries out the start: the percentage goes to 0, 100 / 2 = 50 ticks make
        // a step and 1000 / 50 = 20 is the interval. Steps fall on ticks 50 and 100 and the end on
        // 101.
        QCOMPARE(run.g_PROG_PERCENT, 0);
        QCOMPARE(run.writeStop, 50);
        QCOMPARE(run.timerInterval(3), 20);
        QCOMPARE(log.ticks(run, 3, 101), (QStringList{QStringLiteral("50: ") + step(3, 50),
                                                      QStringLiteral("100: ") + step(3, 100),
                                                      QStringLiteral("101: ") + end(3)}));
    }

    void giveBackStepLowersBarAndStepCount()
    {
        CoolProgressRun run;
        EventLog log(run);
        QSignalSpy shown(&run, &CoolProgressRun::percentShown);
        bool gaveBack = false;
        // Only the first step is given back. std::exchange returns the old flag and sets it in one
        // go, so later steps pass untouched.
        log.onStep = [&](int, int) {
            if (!std::exchange(gaveBack, true))
                run.giveBackStep();
        };
        run.StartProgress(3, 1000, 4);
        shown.clear();

        // The first step is given back: the bar goes on from 0 and the run needs four more.
        const QStringList events = log.ticks(run, 3, 126);
        // The first step is logged with 25 before the handler takes it back. Each later step then
        // comes with an index 25 lower than its tick, and the returned step costs 25 more ticks:
        // the last one falls on 125 and the end on 126, not 101.
        QCOMPARE(events,
                 (QStringList{
                     QStringLiteral("25: ") + step(3, 25), QStringLiteral("50: ") + step(3, 25),
                     QStringLiteral("75: ") + step(3, 50), QStringLiteral("100: ") + step(3, 75),
                     QStringLiteral("125: ") + step(3, 100), QStringLiteral("126: ") + end(3)}));
        // The spy was cleared after the start, so index 24 belongs to tick 25. It shows 25, the
        // give-back shows 0 at once, and tick 26 shows 1.
        QCOMPARE(shownPercents(shown).mid(24, 3), (QList<int>{25, 0, 1}));
    }

    void giveBackStepStopsAtZero()
    {
        CoolProgressRun run;
        EventLog log(run);
        run.StartProgress(3, 1000, 4);
        log.ticks(run, 3, 10);
        QSignalSpy shown(&run, &CoolProgressRun::percentShown);
        // Only 10 of the 25 ticks of a step have passed, so 10 - 25 must be held at 0 instead of
        // going negative.
        run.giveBackStep();
        QCOMPARE(run.g_PROG_PERCENT, 0);
        QCOMPARE(shownPercents(shown), QList<int>{0});
    }

    // A pump over a queue longer than 100 requests that repeats every tenth request must see
    // the end only after its last request went out.
    void longQueueWithRepeatsEndsAfterItsLastRequest()
    {
        CoolProgressRun run;
        EventLog log(run);
        int steps = 0;
        int sent = 0;
        int sentAtEnd = -1;
        // Every tenth step counts as a repeat and is handed back, the others as sent. It takes 142
        // steps to send 128, as 14 of them are given back, so the end is due at tick 143, well
        // within the 200 ticks below.
        log.onStep = [&](int, int) {
            if (++steps % 10 == 0)
                run.giveBackStep();
            else
                ++sent;
        };
        // Ending the run here also keeps the step of the same tick from going out, so the count
        // taken is final.
        log.onEnd = [&](int) {
            sentAtEnd = sent;
            run.EndProgress(3);
        };
        run.StartProgress(3, 1000, 128);
        log.ticks(run, 3, 200);
        QCOMPARE(sentAtEnd, 128);
        QVERIFY(!run.timerEnabled(3));
    }

    void stepAfterEndOnlyWhileTheRunLasts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("timeOut");
        QTest::addColumn<QString>("onEnd");
        QTest::addColumn<QStringList>("endTick");
        QTest::addColumn<QStringList>("nextTick");
        QTest::newRow("mode 3, handler does nothing")
            << 3 << 1000 << "" << QStringList{end(3), step(3, 100)}
            << QStringList{end(3), step(3, 100)};
        QTest::newRow("mode 3, handler ends")
            << 3 << 1000 << "end" << QStringList{end(3)} << QStringList();
        // The end handler's restart replaces the run, so the old run's step on this tick is
        // dropped. The new run's first step comes on the next tick with index 1.
        QTest::newRow("mode 3, handler restarts")
            << 3 << 1000 << "restart" << QStringList{end(3)} << QStringList{step(3, 1)};
        QTest::newRow("mode 3, handler starts a display run")
            << 3 << 1000 << "display" << QStringList{end(3)} << QStringList();
        QTest::newRow("mode 3, handler pauses and ends")
            << 3 << 1000 << "pause, end" << QStringList{end(3)} << QStringList();
        // A pause alone does not end the run: the step already due on this tick still goes out,
        // and only the following tick is silent.
        QTest::newRow("mode 3, handler pauses")
            << 3 << 1000 << "pause" << QStringList{end(3), step(3, 100)} << QStringList();
        QTest::newRow("mode 2, handler ends")
            << 2 << 300 << "end" << QStringList{end(2)} << QStringList();
        QTest::newRow("mode 2, handler restarts")
            << 2 << 300 << "restart" << QStringList{end(2)} << QStringList{step(2, 1)};
    }

    void stepAfterEndOnlyWhileTheRunLasts()
    {
        QFETCH(int, mode);
        QFETCH(int, timeOut);
        QFETCH(QString, onEnd);
        QFETCH(QStringList, endTick);
        QFETCH(QStringList, nextTick);
        CoolProgressRun run;
        EventLog log(run);
        // With 100 steps there is one tick per step, so the tick that raises the end also has a
        // step due. That makes it visible whether the step survives the handler.
        run.StartProgress(mode, timeOut, 100);
        const int firstEndTick = mode == 2 ? 100 : 101;
        log.ticks(run, mode, firstEndTick - 1);
        bool handled = false;
        log.onEnd = [&](int) {
            // The handler acts at the first end only. Otherwise a restart or a pause would be
            // repeated on the next tick and blur what that tick shows.
            if (std::exchange(handled, true))
                return;
            if (onEnd == QLatin1String("end"))
                run.EndProgress(mode);
            else if (onEnd == QLatin1String("restart"))
                run.StartProgress(mode, timeOut, 100);
            else if (onEnd == QLatin1String("display"))
                run.StartProgress(0, 100);
            else if (onEnd.startsWith(QLatin1String("pause")))
                run.PauseProgress(true);
            // Checked separately from the chain above, so that "pause, end" does both: it pauses
            // first and then ends the paused run.
            if (onEnd.endsWith(QLatin1String(", end")))
                run.EndProgress(mode);
        };

        run.tick(mode);
        QCOMPARE(log.events, endTick);
        log.events.clear();
        run.tick(mode);
        QCOMPARE(log.events, nextTick);
    }

    void tickInsideItsOwnHandlerIsDropped()
    {
        CoolProgressRun run;
        EventLog log(run);
        QSignalSpy shown(&run, &CoolProgressRun::percentShown);
        // Calls tick from inside the handler, as a timer firing in a nested event loop would. If
        // these calls counted, the bar would jump by 5 at each event.
        const auto reenter = [&] {
            for (int i = 0; i < 5; ++i)
                run.tick(3);
        };
        log.onStep = [&](int, int) { reenter(); };
        log.onEnd = [&](int) { reenter(); };
        run.StartProgress(3, 1000, 4);

        QCOMPARE(log.ticks(run, 3, 102),
                 (QStringList{
                     QStringLiteral("25: ") + step(3, 25), QStringLiteral("50: ") + step(3, 50),
                     QStringLiteral("75: ") + step(3, 75), QStringLiteral("100: ") + step(3, 100),
                     QStringLiteral("101: ") + end(3), QStringLiteral("102: ") + end(3)}));
        // One value comes from the start and one from each of the 102 outer ticks; a nested tick
        // that got through would add more.
        QCOMPARE(shown.count(), 1 + 102);

        // Calls other than ticks still work from inside a handler.
        log.onEnd = [&](int) { run.EndProgress(3); };
        log.ticks(run, 3, 1);
        QVERIFY(!run.timerEnabled(3));
    }

    void textAndVisibilityAreReportedOnChange()
    {
        CoolProgressRun run;
        QCOMPARE(run.text(), QStringLiteral("CDR Progress"));
        QVERIFY(!run.isVisible());
        QSignalSpy texts(&run, &CoolProgressRun::textChanged);
        QSignalSpy shown(&run, &CoolProgressRun::visibleChanged);

        run.setText(QStringLiteral("Loading "));
        // Setting the same text again must send no signal. The same goes for visibility below,
        // where three calls bring two changes.
        run.setText(QStringLiteral("Loading "));
        run.setVisible(true);
        run.setVisible(true);
        run.setVisible(false);

        QCOMPARE(run.text(), QStringLiteral("Loading "));
        QCOMPARE(texts.count(), 1);
        QCOMPARE(texts.at(0).at(0).toString(), QStringLiteral("Loading "));
        QVERIFY(!run.isVisible());
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.at(0).at(0).toBool(), true);
        QCOMPARE(shown.at(1).at(0).toBool(), false);
    }

    void clockTicksOnRealTimers()
    {
        CoolProgressClock clock;
        CoolProgressRun &run = clock.run();
        QSignalSpy steps(&run, &CoolProgressRun::progressTime);
        QSignalSpy ends(&run, &CoolProgressRun::progressTimeEnd);

        run.StartProgress(3, 40, 4); // 25 ticks of 2 ms per step
        // The next step would need another 25 ticks, about 50 ms, which leaves the waiting loop
        // time to see exactly 4.
        QTRY_COMPARE(steps.count(), 4);
        QTRY_VERIFY(ends.count() > 0);
        QCOMPARE(ends.at(0).at(0).toInt(), 3);

        run.EndProgress(3);
        steps.clear();
        ends.clear();
        // wait returns false when no signal arrives within the time given, so this shows that the
        // ended run stays silent for 100 ms.
        QVERIFY(!ends.wait(100));
        QCOMPARE(steps.count(), 0);

        // Interval 0 never ticks.
        run.StartProgress(0, 0);
        QVERIFY(run.timerEnabled(0));
        QVERIFY(!steps.wait(100));
    }

    void clockFollowsHurryRestoreAndPause()
    {
        CoolProgressClock clock;
        CoolProgressRun &run = clock.run();
        QSignalSpy steps(&run, &CoolProgressRun::progressTime);
        // Restoring the speed at each step puts the interval back to a minute, so one hurry brings
        // one step and no second.
        connect(&run, &CoolProgressRun::progressTime, &run, [&run] { run.RestoreSpeed(3); });

        run.StartProgress(3, 60000, 100); // one step a minute
        QVERIFY(!steps.wait(50));
        run.setProgressSpeed(3, 2);
        QTRY_COMPARE(steps.count(), 1);
        QVERIFY(!steps.wait(50));

        // The pause follows before the 2 ms are over, so the hurried step must not come through.
        // The resume keeps the short interval, and the step then arrives soon instead of after a
        // minute.
        run.setProgressSpeed(3, 2);
        run.PauseProgress(true);
        QVERIFY(!steps.wait(50));
        run.PauseProgress(false);
        QTRY_COMPARE(steps.count(), 2);
    }

    // A box opened by a step handler runs its own event loop; the hurried timer fires inside it
    // and its ticks must be dropped.
    void clockDropsTicksWhileItsHandlerShowsABox()
    {
        CoolProgressClock clock;
        CoolProgressRun &run = clock.run();
        int stepsInsideBox = 0;
        bool boxOpen = false;
        int percentAfterBox = -1;
        QSignalSpy steps(&run, &CoolProgressRun::progressTime);
        connect(&run, &CoolProgressRun::progressTime, &run, [&] {
            // A step raised while the box is open would be counted here. Returning at once keeps
            // such a step from opening a further box inside the first.
            if (boxOpen) {
                ++stepsInsideBox;
                return;
            }
            // Once the box has been shown, later steps do nothing here, so only the first one
            // opens it.
            if (percentAfterBox >= 0)
                return;
            run.setProgressSpeed(3, 2);
            boxOpen = true;
            QEventLoop box;
            QTimer::singleShot(60, &box, &QEventLoop::quit);
            box.exec();
            boxOpen = false;
            percentAfterBox = run.g_PROG_PERCENT;
        });

        // 100 steps at a time-out of 2 give one tick per step and an interval of 2 ms, so the
        // box's 60 ms leave room for many ticks. The percentage must still be 1 after it closes.
        run.StartProgress(3, 2, 100);
        QTRY_VERIFY(percentAfterBox >= 0);
        QCOMPARE(stepsInsideBox, 0);
        QCOMPARE(percentAfterBox, 1);
        // Ticks are dropped only while the handler is running; once it returns, the run has to
        // carry on.
        QTRY_VERIFY(steps.count() >= 3);
    }
};

// The run and the clock need an event loop but no windows, so this main sets up a core application
// without a GUI.
QTEST_GUILESS_MAIN(TstCoolProgressRun)
#include "tst_coolprogressrun.moc"
