/*
 * Checks the text that SimCommandBuilder makes of a SIM panel, for a single SIM and for a member
 * of a group, and the messages with which it refuses one. Each test starts from a Row holding the
 * values of the reference write, changes what it is about, and passes through panelOf() and
 * build(). One table lists accepted panels with their exact command, the other lists refused
 * panels with message and field. The order of the checks is tested as well, by rows that break
 * more than one rule at once. The builder also changes the panel it is given, which the last test
 * looks at.
 */
#include "model/SimCommandBuilder.h"

#include <QtTest>

namespace {

// The SIM213 panel of the reference write: every box ticked, three kinds of interval.
struct Row
{
    QString key = QStringLiteral("SIM213");
    bool group = false;
    // In order: phone number, PIN, caller-ID mode, call minutes, cell lock, RSSI, BCCH timer,
    // operator ID. The tests overwrite single entries by index.
    QStringList texts{"5550100", "", "1", "120", "", "5", "0", "0"};
    // Pairs of from and to, so interval i uses entries 2 * i and 2 * i + 1.
    QStringList times{"08:00", "17:20", "00:00", "00:00", "00:00", "23:59", "07:30", "08:30"};
    // One weekday mask per interval, with 64 for Saturday down to 2 for Monday, and 1 for Sunday.
    // 124 is 64 + 32 + 16 + 8 + 4, Tuesday to Saturday.
    QList<int> masks{124, 0, 127, 1};
    // One digit per include box: 0 cleared, 1 ticked, 2 grayed. The boxes stand for phone number,
    // PIN, caller ID, BCCH and time table; call minutes have none and are sent in any case.
    QString include = QStringLiteral("11111");
};

// Entries 2 to 4 of the texts are missing here because build() hands them to the builder as
// separate arguments.
SimPanelValues panelOf(const Row &row)
{
    SimPanelValues panel;
    panel.phoneNumber = row.texts[0];
    panel.pin = row.texts[1];
    panel.bcchRssi = row.texts[5].toInt();
    panel.bcchTimer = row.texts[6];
    panel.bcchNetId = row.texts[7];
    for (int i = 0; i < SimPanelValues::Intervals; ++i) {
        panel.timeFrom[i] = row.times[2 * i];
        panel.timeTo[i] = row.times[2 * i + 1];
        // Weekday k has bit 64 >> k, so mask 1 sets k = 6 alone.
        for (int k = 0; k < SimPanelValues::Weekdays; ++k)
            panel.days[i][k] = row.masks[i] & (64 >> k);
    }
    for (int box = 0; box < SimPanelValues::IncludeBoxes; ++box)
        panel.include[box] = row.include[box].digitValue();
    return panel;
}

// The panel is passed by reference and not copied, because the builder writes default times into
// its empty time boxes.
BuildOutcome build(const Row &row, SimPanelValues &panel)
{
    const QStringList &t = row.texts;
    return row.group
               ? SimCommandBuilder::BuildGroupSimCommand(row.key, t[2], t[3], t[4], panel)
               : SimCommandBuilder::BuildSimCommand(row.key, t[0], t[1], t[2], t[3], t[4], panel);
}

// Times are written as minutes, then hours, from before to: 08:00 to 17:20 becomes 0008 and 2017,
// followed by the mask 124. An empty PIN of a single SIM is sent as one blank.
const QString Reference = QStringLiteral(
    "C_SIM213,5550100, ,,1,120,,0,5,0,0,00082017,124,00000000,0,00005923,127,30073008,1,0,");

} // namespace

Q_DECLARE_METATYPE(Row)

class TstSimCommand : public QObject
{
    Q_OBJECT

private slots:
    void command_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("command");
        Row row;
        QTest::newRow("reference SIM213") << row << Reference;
        row.include = "00000";
        row.key = "SIM111";
        row.texts[3] = "";
        // Empty call minutes become 59999, and a table left out is replaced by 32 commas.
        QTest::newRow("every box cleared")
            << row << "C_SIM111,,,,,59999,,,,,," + QString(32, u',') + "0,";
        row = Row();
        row.include = "22222";
        // A grayed box counts as ticked for the fields but as cleared for the time table.
        QTest::newRow("grayed keeps fields, empties table")
            << row << "C_SIM213,5550100, ,,1,120,,0,5,0,0," + QString(32, u',') + "0,";
        row = Row();
        row.group = true;
        QTest::newRow("group member keeps the empty PIN")
            << row
            << "C_SIM213,5550100,,,1,120,,0,5,0,0,00082017,124,00000000,0,00005923,127,"
               "30073008,1,0,";
        row.include = "00001";
        row.texts[4] = "600";
        // The lock 600 goes out although its box is cleared; RSSI, timer and operator ID stay
        // empty.
        QTest::newRow("group member sends the lock with the BCCH box cleared")
            << row << "C_SIM213,,,,,120,,600,,,,00082017,124,00000000,0,00005923,127,30073008,1,0,";
        row = Row();
        row.group = true;
        row.key = "SMM011";
        QTest::newRow("group node passes") << row << "OK";
        row = Row();
        row.times = QStringList(8, QString());
        row.masks = {127, 0, 0, 0};
        QTest::newRow("empty boxes are a whole day")
            << row
            << "C_SIM213,5550100, ,,1,120,,0,5,0,0,00005923,127,00005923,0,00005923,0,"
               "00005923,0,0,";
        row = Row();
        row.times[4] = "17:00";
        row.times[5] = "08:00";
        row.texts[4] = "980";
        row.texts[6] = "6500";
        // An interval may run past midnight, so 17:00 to 08:00 passes. 980 lies in the lock range
        // open to single SIMs alone, and 6500 is the highest timer.
        QTest::newRow("end before start, lock 980, timer 6500")
            << row
            << "C_SIM213,5550100, ,,1,120,,980,5,6500,0,00082017,124,00000000,0,00170008,"
               "127,30073008,1,0,";
        row = Row();
        row.group = true;
        row.times[4] = "24:00";
        row.texts[6] = "20";
        // Both values would be refused for a single SIM, as the refusal table shows for the same
        // inputs.
        QTest::newRow("group: 24:00 and timer 20")
            << row
            << "C_SIM213,5550100,,,1,120,,0,5,20,0,00082017,124,00000000,0,00245923,127,"
               "30073008,1,0,";
        row = Row();
        row.include = "11101";
        row.texts[6] = "abc";
        row.texts[4] = "2000";
        QTest::newRow("BCCH box cleared: no BCCH check")
            << row
            << "C_SIM213,5550100, ,,1,120,,,,,,00082017,124,00000000,0,00005923,127,"
               "30073008,1,0,";
    }
    void command()
    {
        QFETCH(Row, row);
        QFETCH(QString, command);
        SimPanelValues panel = panelOf(row);
        const BuildOutcome outcome = build(row, panel);
        QCOMPARE(outcome.message, QString());
        QCOMPARE(outcome.command, command);
    }

    void refusal_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        const auto add = [](const char *name, const Row &row, const QString &message, int field) {
            QTest::newRow(name) << row << message << field;
        };
        const QString fromNumber = "ERROR: 'Time table limit from' must to be Number in the "
                                   "format: HH:MM ";
        const QString unsafe = "ERROR: ',' and line breaks are not allowed in the settings "
                               "fields .";
        Row row;
        row.times[0] = "0800";
        add("no colon in from", row,
            "ERROR: 'Time table limit from' must to be in the format: HH:MM ",
            SimPanelValues::TimeFrom);
        row.times[1] = "1720";
        // The row still has the bad start time of the case above, so both ends are wrong and the
        // start must win.
        add("from reported before to", row,
            "ERROR: 'Time table limit from' must to be in the format: HH:MM ",
            SimPanelValues::TimeFrom);
        row = Row();
        row.times[3] = "0830";
        row.times[6] = "7:30";
        add("interval order: line 1 first", row,
            "ERROR: 'Time table limit to' must to be in the format: HH:MM ",
            SimPanelValues::TimeTo);
        // The first two texts are too short. The other three have five characters with the colon
        // in place, so it takes a check of each digit to refuse them: a plain number conversion
        // would accept " 8" or "-1".
        for (const char *bad : {"7:30", "08:5", " 8:00", "1.:00", "-1:-1"}) {
            row = Row();
            row.times[0] = bad;
            add(bad, row, fromNumber, SimPanelValues::TimeFrom);
        }
        row = Row();
        row.group = true;
        row.times[0] = "08:5";
        add("group: short minutes", row, fromNumber, SimPanelValues::TimeFrom);
        row = Row();
        row.times[5] = "8a:00";
        add("to not numeric", row,
            "ERROR: 'Time table limit to' must to be Number in the format: HH:MM ",
            SimPanelValues::TimeTo);
        row = Row();
        row.times[4] = "24:00";
        row.times[5] = "24:60";
        // Both hours are out of range and the end's minutes too; the end's hours are reported
        // first. Once the end is corrected, the start is reported.
        add("end hours before start hours", row,
            "ERROR: 'Time table limit To' (Line 3) , Hour not correct .", SimPanelValues::TimeTo);
        row.times[5] = "23:59";
        add("start hours of line 3", row,
            "ERROR: 'Time table limit From' (Line 3) , Hour not correct .",
            SimPanelValues::TimeFrom);
        row = Row();
        row.times[6] = "07:60";
        row.times[7] = "08:60";
        add("end minutes, trailing blank", row,
            "ERROR: 'Time table limit To' (Line 4) , Minutes not correct . ",
            SimPanelValues::TimeTo);
        row.times[7] = "08:30";
        add("start minutes, no trailing blank", row,
            "ERROR: 'Time table limit From' (Line 4) , Minutes not correct .",
            SimPanelValues::TimeFrom);
        const QString lock = "ERROR: BCCH Lock must to be in the ranges: 0-124 OR 512-885 ";
        row = Row();
        row.texts[4] = "125";
        // 125 is the first value past the lower range. The group message names two ranges, so 980
        // is refused there too.
        add("lock 125", row, lock + "OR 975-1024 ", SimPanelValues::CellLock);
        row.group = true;
        add("group lock 125", row, lock, SimPanelValues::CellLock);
        row.texts[4] = "980";
        add("group lock 980", row, lock, SimPanelValues::CellLock);
        row = Row();
        row.texts[6] = "20";
        add("timer 20", row,
            "ERROR: BCCH Timer must to be in the ranges: 30-6500 OR 0 for disable .",
            SimPanelValues::BcchTimer);
        row.group = true;
        row.texts[6] = "300";
        add("group timer 300", row, "ERROR: BCCH Timer must to be in the ranges: 0-250 .",
            SimPanelValues::BcchTimer);
        row = Row();
        row.texts[7] = "1000000";
        add("operator ID", row, "ERROR: BCCH Operator ID must to be in the ranges: 0-999999 .",
            SimPanelValues::BcchNetId);
        row = Row();
        row.texts[0] = "555,0100";
        row.times[0] = "bad";
        // The bad time would be refused as well, but the search for separators comes first.
        add("comma in the phone number, before any check", row, unsafe,
            SimPanelValues::PhoneNumber);
        row = Row();
        row.texts[1] = "12\r34";
        add("CR in the PIN", row, unsafe, SimPanelValues::Pin);
        row = Row();
        row.texts[3] = "12\n";
        add("LF in call minutes", row, unsafe, SimPanelValues::CallMinutes);
        row = Row();
        row.texts[4] = "100,7";
        add("comma in the cell lock", row, unsafe, SimPanelValues::CellLock);
        row.group = true;
        row.include = "11101";
        add("group cell lock is always sent", row, unsafe, SimPanelValues::CellLock);
        row = Row();
        // Built from a QChar because a plain "\0" literal would end at the NUL and give an empty
        // text.
        row.texts[7] = QString(QChar(u'\0'));
        add("NUL in the operator ID", row, unsafe, SimPanelValues::BcchNetId);
    }
    void refusal()
    {
        QFETCH(Row, row);
        QFETCH(QString, message);
        QFETCH(int, field);
        SimPanelValues panel = panelOf(row);
        const BuildOutcome outcome = build(row, panel);
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.title, QStringLiteral("Quorvex message"));
        QCOMPARE(outcome.field, field);
        QVERIFY(!outcome.ok());
    }

    // A phone number or PIN left out of a write may hold anything: it is not sent.
    void excludedTextsAreNotRefused()
    {
        Row row;
        row.texts[0] = "1,2";
        row.texts[1] = "3\r";
        row.include = "00111";
        SimPanelValues panel = panelOf(row);
        QVERIFY(build(row, panel).command.startsWith("C_SIM213,,,,1,120,"));
    }

    void emptyTimeBoxesAreFilledEvenWhenRefused()
    {
        Row row;
        row.times[0] = row.times[1] = "";
        row.texts[4] = "125";
        SimPanelValues panel = panelOf(row);
        // The lock 125 causes the refusal, and the defaults must have reached the caller's panel
        // all the same.
        QVERIFY(!build(row, panel).ok());
        QCOMPARE(panel.timeFrom[0], QStringLiteral("00:00"));
        QCOMPARE(panel.timeTo[0], QStringLiteral("23:59"));

        // With the table left out, its empty boxes stay as they are.
        row.include = "11110";
        panel = panelOf(row);
        QVERIFY(!build(row, panel).ok());
        QCOMPARE(panel.timeFrom[0], QString());
    }
};

QTEST_APPLESS_MAIN(TstSimCommand)
#include "tst_simcommand.moc"
