/*
 * Checks the C_MOD command line that PortCommandBuilder::WriteMod() builds from the typed fields
 * and the port panel, and the refusals it gives instead. A Row holds one complete set of inputs
 * with valid defaults, so a test case changes only what it is about. build() puts the row's module
 * kind into fresh gateway data and returns the outcome: a command, or a message with the field at
 * fault.
 */
#include "model/PortCommandBuilder.h"

#include <QtTest>

namespace {

// Port MOD11 of a "0" kind module, every box ticked, HASH, relax 1.5 s, reset "Enable".
struct Row
{
    PortCommandBuilder::Inputs inputs{"MOD11", "1", "3", "3", "4", "20", "30", "1", "1.5"};
    // Built by a lambda so that one field can differ from the panel's own defaults.
    PortPanelValues panel = [] {
        PortPanelValues p;
        p.resetStatic = 1;
        return p;
    }();
    QString kind = QStringLiteral("0");
    bool check = true;
    bool cdma = false;

    // Takes one digit per box, '0' cleared, '1' ticked, '2' grayed, and needs at least
    // IncludeBoxes of them. It returns the row so that calls can be chained.
    Row &include(const char *states)
    {
        for (int box = 0; box < PortPanelValues::IncludeBoxes; ++box)
            panel.include[box] = states[box] - '0';
        return *this;
    }
};

BuildOutcome build(const Row &row)
{
    GatewayData data;
    // All modules get the same kind, so the result does not depend on which module the key belongs
    // to.
    for (ModuleRec &module : data.Module)
        module.ModuleKind = row.kind;
    return PortCommandBuilder::WriteMod(row.inputs, row.check, row.cdma, row.panel, data);
}

} // namespace

Q_DECLARE_METATYPE(Row)

class TstPortCommand : public QObject
{
    Q_OBJECT

private slots:
    void command_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("command");
        Row row;
        // The slider positions 3 and 3 are sent as 0 and 51, and the relax time in steps of 20 ms:
        // 1.5 / 0.02 = 75.
        QTest::newRow("kind 0, every box") << row << "C_MOD11,,,,1,0,51,4,20,30,1,75,4,";
        row.inputs = {"MOD12", "0", "3", "3", "4", "20", "30", "0", "0.5"};
        row.kind = "1";
        row.panel.txSe = 2;
        row.panel.rxSe = 1;
        row.panel.idLcr = 1;
        QTest::newRow("kind 1: its sliders and option bits")
            << row << "C_MOD12,,,,0,2,3,4,20,30,0,25,7,";
        // Carries on from the row above: kind 1 and its panel values stay, and only the boxes
        // change. A case that needs the defaults back assigns Row() first.
        row.include("0000000");
        QTest::newRow("kind 1 sends its option bits whatever box 6 says")
            << row << "C_MOD12,,,,0,,,,,,,,7,";
        row = Row();
        row.inputs = {"CDM23", "1", "6", "0", "4", "20", "30", "1", "5"};
        row.panel.resetStatic = 0;
        row.cdma = true;
        // The key's CDM prefix still gives a MOD command, here with 1 in the second field.
        QTest::newRow("CDMA port") << row << "C_MOD23,1,,,1,6,99,4,20,30,1,250,0,";
        row = Row();
        row.include("0000000");
        QTest::newRow("every box cleared") << row << "C_MOD11,,,,1,,,,,,,,,";
        row = Row();
        row.include("2222222");
        row.inputs.minDigits = "99";
        // Grayed boxes send the text as it stands: 99 passes without a range check and 1.5 is not
        // turned into 75.
        QTest::newRow("grayed: no check, relax as typed, no volumes")
            << row << "C_MOD11,,,,1,,,99,20,30,1,1.5,4,";
        row = Row();
        row.inputs.key = "ERR14";
        QTest::newRow("port without module") << row << "C_MOD14,,,,1,,,4,20,30,1,75,,";
        row = Row();
        row.inputs.key = "MDD02";
        row.inputs.minDigits = "99";
        row.check = false;
        // Without the check 99 is passed on as well, but the relax time is still converted to 75.
        QTest::newRow("group member: sent as typed") << row << "C_MOD02,,,,1,,,99,20,30,1,75,,";
        row = Row();
        row.inputs.txPosition = "7";
        row.inputs.rxPosition = "";
        row.inputs.relaxTime = "0.51";
        // 0.51 / 0.02 is 25.5, sent as 25.
        QTest::newRow("volume outside the table, relax rounded down")
            << row << "C_MOD11,,,,1,3,51,4,20,30,1,25,4,";
        row = Row();
        row.inputs.relaxTime = "5";
        row.inputs.minDigits = "2";
        row.inputs.maxDigits = "32";
        row.inputs.pause = "200";
        QTest::newRow("upper limits pass") << row << "C_MOD11,,,,1,0,51,2,32,200,1,250,4,";
    }
    void command()
    {
        QFETCH(Row, row);
        QFETCH(QString, command);
        const BuildOutcome outcome = build(row);
        QCOMPARE(outcome.message, QString());
        QCOMPARE(outcome.command, command);
    }

    void refusal_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        const QString bigger = "ERROR: Max Digit have to be bigger then Min Digit";
        const QString unsafe = "ERROR: ',' and line breaks are not allowed in the settings "
                               "fields .";
        const auto add = [](const char *name, const Row &row, const QString &message, int field) {
            QTest::newRow(name) << row << message << field;
        };
        // Max has to be greater than min, so two empty fields are refused as well. The cases up to
        // "max 33" build on one another.
        Row row;
        row.inputs.minDigits = row.inputs.maxDigits = "";
        add("empty min and max", row, bigger, PortPanelValues::MaxDigits);
        row.inputs.minDigits = "7";
        row.inputs.maxDigits = "5";
        add("min 7, max 5", row, bigger, PortPanelValues::MaxDigits);
        row.inputs.minDigits = "8";
        row.inputs.maxDigits = "20";
        add("min 8", row, "ERROR: Min Digit", PortPanelValues::MinDigits);
        row.inputs.minDigits = "";
        // Clearing the first box takes the empty min digits out of the comparison, so 33 is
        // measured against the limit for max digits, where 32 still passes.
        row.include("0111111");
        row.inputs.maxDigits = "33";
        add("max 33", row, "ERROR: Max Digit", PortPanelValues::MaxDigits);
        row = Row();
        row.inputs.pause = "0";
        add("pause 0", row, "ERROR: Int Dig Pause", PortPanelValues::IntDigPause);
        row = Row();
        row.inputs.relaxTime = "5.5";
        add("relax 5.5", row, "ERROR: Relax Time have to be less than 5 seconds",
            PortPanelValues::RelaxTime);
        row = Row();
        row.inputs.minDigits = "4,5";
        add("comma in min digits", row, unsafe, PortPanelValues::MinDigits);
        row = Row();
        row.inputs.dayRestore = "1\r";
        // Switching the range check off does not switch this one off: a comma would shift the
        // fields of the command, and a CR would end its line early.
        row.check = false;
        add("CR in day restore, member write too", row, unsafe, PortPanelValues::DayRestore);
        row = Row();
        row.inputs.relaxTime = "1,5";
        add("comma in relax", row, unsafe, PortPanelValues::RelaxTime);
    }
    void refusal()
    {
        QFETCH(Row, row);
        QFETCH(QString, message);
        QFETCH(int, field);
        const BuildOutcome outcome = build(row);
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.title, QStringLiteral("Quorvex message"));
        QCOMPARE(outcome.field, field);
        QVERIFY(!outcome.ok());
    }

    // ok() is false although the message is empty, so an empty message alone does not mean that
    // there is a command to send.
    void keyNamingNoPortGivesNothing()
    {
        Row row;
        row.inputs.key = "MOD91";
        const BuildOutcome outcome = build(row);
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.message, QString());
    }
};

QTEST_APPLESS_MAIN(TstPortCommand)
#include "tst_portcommand.moc"
