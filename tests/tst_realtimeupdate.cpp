/*
 * Feeds keyed answers to the live update sink of a console and checks where they land. The clock
 * goes to captions, date picker and weekday list, the allocation mode to the time slot page and
 * the status caption, and port and channel rows to the page and the monitor. Recording sinks turn
 * the calls of interest into lines of text, so order and arguments compare as strings. The last
 * tests call ClockUpdate() on the controller, which advances the captions by one second and copies
 * the time to the monitor, the clock record and the panel.
 */
#include "FakeWindows.h"
#include "TestPaths.h"
#include "link/Console.h"
#include "link/MonitorSink.h"
#include "link/RealTimeUpdater.h"
#include "link/TslLiveSink.h"
#include "mainwin/ConnectionController.h"

#include <QtTest>

#include <memory>

namespace {

// Only two of the overrides write to the log. A call to one of the empty ones leaves no trace, so
// an empty list does not mean that the monitor was left alone.
struct RecordingMonitor : MonitorSink
{
    void UpdateSimStatus(const QString &sKey, const QStringList &arrData) override
    {
        calls << sKey + u' ' + arrData.join(u',');
    }
    void updateSTS(const QStringList &) override {}
    void updateSTR(const QStringList &) override {}
    void UpdateCDMA() override {}
    void showCells(const QStringList &arrData, const QString &sKey) override
    {
        calls << QStringLiteral("cells ") + sKey + u' ' + arrData.join(u',');
    }
    void setEsnLabel(const QString &) override {}

    QStringList calls;
};

struct RecordingTslPage : TslLiveSink
{
    void setTSLByPrefix(bool ticked) override
    {
        calls << QStringLiteral("byPrefix %1").arg(ticked);
    }
    void setTSLStaticAvailable(bool available) override
    {
        calls << QStringLiteral("static %1").arg(available);
    }
    void selectTSLMode(int mode) override { calls << QStringLiteral("mode %1").arg(mode); }
    void setTSLPort(int i, bool enabled, const QString &bchCaption, const QString &bchTag,
                    const QString &prefixGroup) override
    {
        // The last arg() fills %3 to %5 in one pass, so a percent sign in a caption is not taken
        // for a place marker. Booleans come out as 1 or 0.
        calls << QStringLiteral("port %1 %2 %3 %4 %5")
                     .arg(i)
                     .arg(enabled)
                     .arg(bchCaption, bchTag, prefixGroup);
    }
    void setTSLChannel(int i, bool enabled, const QString &number) override
    {
        calls << QStringLiteral("channel %1 %2 %3").arg(i).arg(enabled).arg(number);
    }

    QStringList calls;
};

struct Rig
{
    Rig()
    {
        console.monitor.attach(monitor);
        controller.liveUpdate().setTimeSlotPage(&page);
    }

    void update(const QString &key, const QString &fields)
    {
        // Enters below the parser, straight at the sink. split() keeps empty parts, so 12,2,,x
        // arrives as four fields with an empty third one.
        console.liveUpdate->RealTimeUpdate(key, fields.split(u','));
    }

    Console console;
    FakeWindows hooks{console};
    RecordingMonitor monitor;
    RecordingTslPage page;
    ConnectionController controller{console};
};

ClockCaptions captions(const QString &text)
{
    // value() gives an empty string for a missing part. The order is hour, minute, second, date.
    const QStringList parts = text.split(u'|');
    return {parts.value(0), parts.value(1), parts.value(2), parts.value(3)};
}

} // namespace

class TstRealTimeUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }
    void init() { rig = std::make_unique<Rig>(); }
    void cleanup() { rig.reset(); }

    void registersAsTheLiveUpdateSink()
    {
        QCOMPARE(&*rig->console.liveUpdate, &rig->controller.liveUpdate());
        {
            Console console;
            FakeWindows hooks{console};
            {
                // Constructing an updater is enough to attach it. The inner block destroys it
                // while its console still lives, which shows that the sink is detached along with
                // the updater.
                RealTimeUpdater updater(console);
                QCOMPARE(&*console.liveUpdate, &updater);
            }
            QVERIFY(!console.liveUpdate.isAttached());
        }
    }

    void clockAnswer_data()
    {
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("mainClock");
        QTest::addColumn<QString>("monitorClock");
        QTest::addColumn<QDate>("picker");
        QTest::addColumn<int>("weekday");

        // The answer holds day, month, year, weekday, hour and minute. It has no seconds, so the
        // labels get 00. Both texts stand for 5 March 2007: the main window puts the year first
        // under format 0, the monitor the day.
        const QString main = QStringLiteral("14|30|00|07/03/05");
        const QString monitor = QStringLiteral("14|30|00|05/03/07");
        const QDate march5(2007, 3, 5);
        QTest::newRow("year first") << "0"
                                    << "05,03,07,2,14,30" << main << monitor << march5 << 1;
        QTest::newRow("empty format is 0") << ""
                                           << "05,03,07,2,14,30" << main << monitor << march5 << 1;
        QTest::newRow("day first")
            << "1"
            << "05,03,07,2,14,30" << QStringLiteral("14|30|00|05/03/07") << monitor << march5 << 1;
        // The weekday field counts from 1 and the list from 0, so 7 selects index 6. It is taken
        // as sent and not derived from the date, which was a Monday.
        QTest::newRow("Saturday") << "0"
                                  << "05,03,07,7,14,30" << main << monitor << march5 << 6;
        // The labels are built from the raw fields, so they show even an impossible date. Picker
        // and list depend on a valid date: the weekday 2 is in range here, yet the list is
        // expected at -1.
        QTest::newRow("day 00: labels only")
            << "0"
            << "00,03,07,2,14,30" << QStringLiteral("14|30|00|07/03/00")
            << QStringLiteral("14|30|00|00/03/07") << QDate() << -1;
        QTest::newRow("month 00: labels only")
            << "0"
            << "05,00,07,2,14,30" << QStringLiteral("14|30|00|07/00/05")
            << QStringLiteral("14|30|00|05/00/07") << QDate() << -1;
        QTest::newRow("no such date") << "0"
                                      << "31,02,07,2,14,30" << QStringLiteral("14|30|00|07/02/31")
                                      << QStringLiteral("14|30|00|31/02/07") << QDate() << -1;
        QTest::newRow("one-digit year is refused")
            << "0"
            << "05,03,7,2,14,30" << QStringLiteral("14|30|00|7/03/05")
            << QStringLiteral("14|30|00|05/03/7") << QDate() << -1;
        // Here the date is valid, so the picker is set. Only the weekday is out of range: 8 - 1 =
        // 7 lies past the last index 6, and 0 in the next row would give -1.
        QTest::newRow("weekday beyond the list")
            << "0"
            << "05,03,07,8,14,30" << main << monitor << march5 << -1;
        QTest::newRow("weekday 0") << "0"
                                   << "05,03,07,0,14,30" << main << monitor << march5 << -1;
    }

    void clockAnswer()
    {
        QFETCH(QString, dateFormat);
        QFETCH(QString, fields);
        QFETCH(QString, mainClock);
        QFETCH(QString, monitorClock);
        QFETCH(QDate, picker);
        QFETCH(int, weekday);
        rig->console.data.Cdr.DateFormat = dateFormat;
        rig->update(QStringLiteral("CLK"), fields);
        QCOMPARE(rig->hooks.main, captions(mainClock));
        QCOMPARE(rig->hooks.monitor, captions(monitorClock));
        QCOMPARE(rig->hooks.dtpDate, picker);
        QCOMPARE(rig->hooks.cmbDay, weekday);
    }

    void clockAnswerThroughTheParser()
    {
        rig->console.link.AnalyzeCmd(QStringLiteral("A_CLK05,03,07,2,14,30"), false);
        QCOMPARE(rig->hooks.main, captions(QStringLiteral("14|30|00|07/03/05")));
        QCOMPARE(rig->hooks.dtpDate, QDate(2007, 3, 5));
    }

    void allocationMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("page");
        QTest::addColumn<QString>("caption");

        // For modes 0 to 2 the prefix tick is cleared before static becomes available, and the
        // page gets the mode unchanged.
        QTest::newRow("static") << "0" << QStringList{"byPrefix 0", "static 1", "mode 0"}
                                << "Static allocation of B-channels and Ports";
        QTest::newRow("cyclic") << "1" << QStringList{"byPrefix 0", "static 1", "mode 1"}
                                << "Cyclic allocation of B-channels and Ports";
        QTest::newRow("random") << "2" << QStringList{"byPrefix 0", "static 1", "mode 2"}
                                << "Random allocation of B-channels and Ports";
        // Modes 5 and 6 are the prefix versions of 1 and 2: the page gets the mode less 4 and the
        // prefix tick separately. The order is reversed, with static made unavailable first.
        QTest::newRow("by prefixes cyclic")
            << "5" << QStringList{"static 0", "byPrefix 1", "mode 1"}
            << "By Prefixes Cyclic allocation of B-channels and Ports";
        QTest::newRow("by prefixes random")
            << "6" << QStringList{"static 0", "byPrefix 1", "mode 2"}
            << "By Prefixes Random allocation of B-channels and Ports";
        QTest::newRow("unknown mode") << "3" << QStringList{} << "";
    }

    void allocationMode()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, page);
        QFETCH(QString, caption);
        rig->console.data.Gateway.AllocMode = mode;
        rig->update(QStringLiteral("SEL"), mode);
        QCOMPARE(rig->page.calls, page);
        QCOMPARE(rig->hooks.sysStatus, caption);
    }

    void allocationModeWithoutThePage()
    {
        rig->controller.liveUpdate().setTimeSlotPage(nullptr);
        rig->console.data.Gateway.AllocMode = QStringLiteral("5");
        rig->update(QStringLiteral("SEL"), QStringLiteral("5"));
        QVERIFY(rig->page.calls.isEmpty());
        QCOMPARE(rig->hooks.sysStatus,
                 QStringLiteral("By Prefixes Cyclic allocation of B-channels and Ports"));
    }

    void portRow_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("page");

        // The key is board and position, and the row index is (board - 1) x 4 + position - 1: 84
        // gives 7 x 4 + 3 = 31. Channels 31 and 32 are shown as RESERVED1 and RESERVED2, but the
        // tag keeps the number.
        QTest::newRow("port 32 reserved 2") << "84,1,32,3"
                                            << "port 31 1 RESERVED2 32 3";
        QTest::newRow("reserved 1") << "11,1,31,0"
                                    << "port 0 1 RESERVED1 31 0";
        QTest::newRow("B-channel as received") << "21,3,05,07"
                                               << "port 4 1 B-ch #05 05 7";
        // State 2 disables the port, while 1 and 3 above enable it. The empty channel leaves two
        // spaces before the last value, and x, which is no number, becomes 0.
        QTest::newRow("disabled") << "12,2,,x"
                                  << "port 1 0 B-ch #  0";
        QTest::newRow("board 9") << "94,1,05,1"
                                 << "";
        QTest::newRow("not a key") << "x1,1,05,1"
                                   << "";
        // The position must be checked by itself: 15 would give 0 x 4 + 5 - 1 = 4, a valid index
        // that belongs to key 21.
        QTest::newRow("position 5") << "15,1,05,1"
                                    << "";
        QTest::newRow("position 0") << "10,1,05,1"
                                    << "";
    }

    void portRow()
    {
        QFETCH(QString, fields);
        QFETCH(QString, page);
        rig->update(QStringLiteral("PRT"), fields);
        QCOMPARE(rig->page.calls.join(u';'), page);
        // A row with a bad key reaches neither the page nor the monitor; a good one goes to the
        // monitor as it came.
        QCOMPARE(rig->monitor.calls.join(u';'),
                 page.isEmpty() ? QString() : QStringLiteral("PRT ") + fields);
    }

    void channelRow_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("page");

        // Channels 1 to 32 map to index 0 to 31, so 05 gives 4. The rows 0 and 33 lie just outside
        // and are dropped.
        QTest::newRow("channel 5") << "05,1,123"
                                   << "channel 4 1 123";
        QTest::newRow("channel 32 disabled") << "32,0,7"
                                             << "channel 31 0 7";
        QTest::newRow("channel 0") << "0,1,7"
                                   << "";
        QTest::newRow("channel 33") << "33,1,7"
                                    << "";
    }

    void channelRow()
    {
        QFETCH(QString, fields);
        QFETCH(QString, page);
        rig->update(QStringLiteral("BCH"), fields);
        QCOMPARE(rig->page.calls.join(u';'), page);
        QCOMPARE(rig->monitor.calls.join(u';'),
                 page.isEmpty() ? QString() : QStringLiteral("BCH ") + fields);
    }

    void monitorKeys()
    {
        rig->update(QStringLiteral("ALR"), QStringLiteral("1,1,0,21,a,b,c"));
        rig->update(QStringLiteral("SYS"), QStringLiteral("v,1,2,0"));
        rig->update(QStringLiteral("CLM"), QStringLiteral("11,5"));
        rig->update(QStringLiteral("CLN"), QStringLiteral("11,6"));
        rig->update(QStringLiteral("SIM"), QStringLiteral("1,1,1,1,,,"));
        rig->update(QStringLiteral("STATUS"), QStringLiteral("B_OK"));
        QCOMPARE(rig->monitor.calls, (QStringList{"ALR 1,1,0,21,a,b,c", "SYS v,1,2,0",
                                                  "cells CLM 11,5", "cells CLN 11,6"}));
        QVERIFY(rig->page.calls.isEmpty());
        QCOMPARE(rig->hooks.main, ClockCaptions{});
    }

    void withoutMonitor()
    {
        rig->console.monitor.clear();
        rig->update(QStringLiteral("PRT"), QStringLiteral("11,1,05,1"));
        rig->update(QStringLiteral("CLM"), QStringLiteral("11,5"));
        QCOMPARE(rig->page.calls.size(), 1);
    }

    void clockTick_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("panel");

        QTest::newRow("second") << "14|30|00|07/03/05"
                                << "14|30|01|07/03/05"
                                << "14:30:01 - 07/03/05";
        // Pins down decimal reading: with a leading zero taken as octal, 08 and 09 would not be
        // numbers.
        QTest::newRow("08 to 09") << "14|30|08|d"
                                  << "14|30|09|d"
                                  << "14:30:09 - d";
        QTest::newRow("09 to 10") << "14|30|09|d"
                                  << "14|30|10|d"
                                  << "14:30:10 - d";
        // The hour is rewritten with two digits only when it changes. It stays 7 without a carry
        // and becomes 08 with one.
        QTest::newRow("one-digit hour stays") << "7|05|09|d"
                                              << "7|05|10|d"
                                              << "7:05:10 - d";
        QTest::newRow("one-digit hour advances") << "7|59|59|d"
                                                 << "08|00|00|d"
                                                 << "08:00:00 - d";
        QTest::newRow("hour carry") << "12|59|59|d"
                                    << "13|00|00|d"
                                    << "13:00:00 - d";
        // The tick does not touch the date, so after midnight the caption still shows the old one.
        QTest::newRow("midnight keeps the date") << "23|59|59|07/03/05"
                                                 << "00|00|00|07/03/05"
                                                 << "00:00:00 - 07/03/05";
        // The minute is parsed only when the second rolls over, so xx survives a plain second.
        QTest::newRow("minute not looked at") << "5|xx|10|d"
                                              << "5|xx|11|d"
                                              << "5:xx:11 - d";
    }

    void clockTick()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, panel);
        rig->hooks.main = captions(before);
        rig->hooks.monitor = captions(QStringLiteral("|||05/03/07"));
        ClockRec &rec = rig->console.data.Gateway.Clock;
        rec.Day = QStringLiteral("05");
        rec.WeekDay = QStringLiteral("2");
        rig->controller.ClockUpdate();
        const ClockCaptions expected = captions(after);
        QCOMPARE(rig->hooks.main, expected);
        QCOMPARE(rig->console.strip.run().panelText(QStringLiteral("time")), panel);
        QCOMPARE(rig->hooks.monitor,
                 (ClockCaptions{expected.hour, expected.minute, expected.second, "05/03/07"}));
        QCOMPARE(rec.Hour, expected.hour);
        QCOMPARE(rec.Minute, expected.minute);
        QCOMPARE(rec.Second, expected.second);
        QCOMPARE(rec.Day, QStringLiteral("05"));
        QCOMPARE(rec.WeekDay, QStringLiteral("2"));
    }

    void clockTickWithEmptyLabelsStillCopies()
    {
        // With hour and minute empty, the second is not advanced and the panel is not written, but
        // the captions are still copied. The 9 in the monitor and the record is therefore replaced
        // by nothing.
        rig->hooks.main = captions(QStringLiteral("||01|d"));
        rig->hooks.monitor = captions(QStringLiteral("9|9|9|05/03/07"));
        rig->console.data.Gateway.Clock.Hour = QStringLiteral("9");
        const QString timePanel = rig->console.strip.run().panelText(QStringLiteral("time"));
        rig->controller.ClockUpdate();
        QCOMPARE(rig->hooks.main, captions(QStringLiteral("||01|d")));
        QCOMPARE(rig->hooks.monitor, captions(QStringLiteral("||01|05/03/07")));
        QCOMPARE(rig->console.data.Gateway.Clock.Hour, QString());
        QCOMPARE(rig->console.strip.run().panelText(QStringLiteral("time")), timePanel);
    }

    void clockTickStopsAtANonNumber_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("second") << "14|30|ab|d";
        // The 59 forces a carry into 3x. Without it the bad minute would go unnoticed, as in the
        // xx row of clockTick_data().
        QTest::newRow("minute at a carry") << "14|3x|59|d";
        QTest::newRow("hour at a carry") << "1 4|59|59|d";
    }

    void clockTickStopsAtANonNumber()
    {
        QFETCH(QString, before);
        rig->hooks.main = captions(before);
        rig->hooks.monitor = captions(QStringLiteral("1|2|3|m"));
        rig->console.data.Gateway.Clock.Second = QStringLiteral("3");
        const QString timePanel = rig->console.strip.run().panelText(QStringLiteral("time"));
        // A part that cannot be parsed drops the whole tick: the second stays 59 rather than 00,
        // and unlike with empty labels nothing is copied.
        rig->controller.ClockUpdate();
        QCOMPARE(rig->hooks.main, captions(before));
        QCOMPARE(rig->hooks.monitor, captions(QStringLiteral("1|2|3|m")));
        QCOMPARE(rig->console.data.Gateway.Clock.Second, QStringLiteral("3"));
        QCOMPARE(rig->console.strip.run().panelText(QStringLiteral("time")), timePanel);
    }

private:
    std::unique_ptr<Rig> rig;
};

QTEST_GUILESS_MAIN(TstRealTimeUpdate)
#include "tst_realtimeupdate.moc"
