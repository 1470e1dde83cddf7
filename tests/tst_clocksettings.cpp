/*
 * Checks the conversion between a phone clock's text fields and the values of a settings page, in
 * both directions: building the command from a date, weekday and time, and filling the page from a
 * record. The functions work on plain values, so no application object is needed.
 */
#include "model/ClockSettings.h"

#include <QtTest>

// Lets a ClockRec travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(ClockRec)

class TstClockSettings : public QObject
{
    Q_OBJECT

private slots:
    void command_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<QString>("command");
        // The command counts weekdays from 1 for Sunday, one more than the list index: Monday is
        // index 1 and is sent as 2. Index -1 falls back to the date's own day. The 42 seconds are
        // not sent.
        QTest::newRow("Monday chosen") << QDate(2007, 3, 5) << 1 << "C_CLK05,03,07,2,09,07";
        QTest::newRow("list wins over the date")
            << QDate(2007, 3, 5) << 6 << "C_CLK05,03,07,7,09,07";
        QTest::newRow("nothing chosen: the date's day")
            << QDate(2007, 3, 11) << -1 << "C_CLK11,03,07,1,09,07";
    }
    void command()
    {
        QFETCH(QDate, date);
        QFETCH(int, weekday);
        QFETCH(QString, command);
        QCOMPARE(ClockSettings::BuildClockCommand(date, weekday, QTime(9, 7, 42)), command);
    }

    void weekdayIndexStartsOnSunday()
    {
        QCOMPARE(ClockSettings::weekdayIndex(QDate(2026, 12, 20)), 0);
        QCOMPARE(ClockSettings::weekdayIndex(QDate(2026, 12, 16)), 3);
        QCOMPARE(ClockSettings::weekdayIndex(QDate(2026, 12, 19)), 6);
    }

    void initTime()
    {
        ClockRec clock{"05", "03", "07", "4", "09", "07", "30"};
        ClockPageValues page;
        ClockSettings::InitTime(clock, "5", page);
        QCOMPARE(page.date, QDate(2007, 3, 5));
        QCOMPARE(page.time, QTime(9, 7, 30));
        // The weekday comes from the date, a Monday, and not from the record's 4. The flags are
        // the bits of the number, lowest first: 5 = 1 + 4 sets the first and third.
        QCOMPARE(page.weekday, 1);
        QCOMPARE(page.email, (std::array<bool, 5>{true, false, true, false, false}));
    }

    void initTimeStops_data()
    {
        QTest::addColumn<ClockRec>("clock");
        QTest::addColumn<bool>("dateSet");
        QTest::newRow("day 0") << ClockRec{"0", "03", "07", "", "09", "07", "30"} << false;
        QTest::newRow("empty month") << ClockRec{"05", "", "07", "", "09", "07", "30"} << false;
        QTest::newRow("30 February") << ClockRec{"30", "02", "07", "", "09", "07", "30"} << false;
        // The date is accepted before the time is looked at, so a bad hour leaves the new date in
        // place but stops the time, weekday and flags from being set.
        QTest::newRow("hour 25") << ClockRec{"05", "03", "07", "", "25", "07", "30"} << true;
    }
    void initTimeStops()
    {
        QFETCH(ClockRec, clock);
        QFETCH(bool, dateSet);
        // The starting values differ from what a full run would give, so a field written after the
        // stop would show.
        ClockPageValues page{QDate(2020, 1, 1), QTime(1, 2, 3), 3, {true, true, true, true, true}};
        const ClockPageValues before = page;
        ClockSettings::InitTime(clock, "0", page);
        QCOMPARE(page.date, dateSet ? QDate(2007, 3, 5) : before.date);
        QCOMPARE(page.time, before.time);
        QCOMPARE(page.weekday, before.weekday);
        QCOMPARE(page.email, before.email);
    }
};

QTEST_APPLESS_MAIN(TstClockSettings)
#include "tst_clocksettings.moc"
