/*
 * Feeds answer lines one at a time to a console's parser and checks where their fields end up: in
 * the gateway record, in the recorded live updates, or in a fake set of tables, lists and boxes.
 * The fake and the recorder are attached to a new console before each test, so a test starts with
 * empty tables and row counters at 1. Within one test the lines share that state, and several
 * checks depend on what earlier lines left behind. Helper functions build whole eight-row blocks
 * whose values follow from the row number, so a misplaced row shows up.
 */
#include "RecordingLiveUpdate.h"
#include "link/AnswerParser.h"
#include "link/Console.h"
#include "link/TslTableSink.h"

#include <QHash>
#include <QtTest>

using Grid = TslTableSink::Grid;
using Combo = TslTableSink::Combo;
using Box = TslTableSink::Box;

namespace {

// The page's six tables with their row counts and columns, the three lists and two boxes.
class FakeTables : public TslTableSink
{
public:
    struct Table
    {
        // The defaults let QHash make an empty Table for a key it does not hold; with no rows or
        // columns such a table takes no cell.
        Table(int r = 0, int c = 0) : rows(r), cols(c) {}
        // The sizes count row 0 and column 0, which setCell() refuses, so {17, 3} takes rows 1 to
        // 16 and columns 1 and 2.
        int rows;
        int cols;
        int rIndex = 1;
        // Keyed by {row, col}. An empty text is stored too, so a cell written as empty still
        // counts in filled().
        QHash<QPair<int, int>, QString> cells;
    };

    QHash<Grid, Table> tables{{Grid::NumModif, {17, 3}},     {Grid::Prefixes, {513, 4}},
                              {Grid::ClearCause, {17, 3}},   {Grid::AccessE1, {1025, 3}},
                              {Grid::DelaLimited, {513, 5}}, {Grid::DelaUnlimited, {513, 6}}};
    QHash<Combo, int> chosen{{Combo::NumMod, -1}, {Combo::AccessE1, -1}, {Combo::DelaEnable, -1}};
    QHash<Box, QString> boxes;

    int rowIndex(Grid grid) const override { return tables[grid].rIndex; }
    void setRowIndex(Grid grid, int row) override { tables[grid].rIndex = row; }
    void setCell(Grid grid, int row, int col, const QString &text) override
    {
        Table &t = tables[grid];
        // A write outside the table is dropped without a sign, so a block past the end shows up as
        // an unchanged filled() count.
        if (row >= 1 && row < t.rows && col >= 1 && col < t.cols)
            t.cells.insert({row, col}, text);
    }
    bool selectEntry(Combo combo, int index) override
    {
        // The lists have two entries, 0 and 1. Any other index is refused and leaves the earlier
        // choice in place, and the false result lets the caller notice it.
        if (index < 0 || index > 1)
            return false;
        chosen[combo] = index;
        return true;
    }
    void setBoxText(Box box, const QString &text) override { boxes[box] = text; }

    // Gives an empty string both for a cell never written and for one written as empty; where the
    // difference matters, a test must look in cells itself.
    QString cell(Grid grid, int row, int col) const { return tables[grid].cells.value({row, col}); }
    int filled(Grid grid) const { return int(tables[grid].cells.size()); }
};

// One block of eight rows: "<block>,r1a,r1b,r1c,..." with the row number in every field.
QString prefixBlock(const QString &word, int block, const QString &blockText = {})
{
    // blockText replaces the number in the head alone. The rows are still worked out from block,
    // so block 1 with the text "999" carries P1 to P8 under the head 999.
    QString line = word + (blockText.isEmpty() ? QStringLiteral("%1").arg(block, 2, 10, QChar('0'))
                                               : blockText);
    for (int j = 1; j <= 8; ++j) {
        // Block 3 covers rows 17 to 24, and its first row reads ",P17,7,8".
        const int row = (block - 1) * 8 + j;
        line += QStringLiteral(",P%1,%2,%3").arg(row).arg(row % 10).arg((row + 1) % 10);
    }
    return line;
}

// Builds an access line of eight pairs, a 1 or 0 followed by a number text. Odd places get 1 and
// even ones 0, so block 128 ends with "0,C1024" for the last row of the table.
QString accessBlock(int block)
{
    QString line = QStringLiteral("A_ICL%1").arg(block, 3, 10, QChar('0'));
    for (int j = 1; j <= 8; ++j)
        line += QStringLiteral(",%1,C%2").arg(j % 2).arg((block - 1) * 8 + j);
    return line;
}

} // namespace

class TstTimeSlotAnswers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void portsChannelsAndMode_data();
    void portsChannelsAndMode();
    void numberModificationAndCauses();
    void prefixBlocksLandByTheirNumber_data();
    void prefixBlocksLandByTheirNumber();
    void accessBlocksAndMode();
    void delaLinesGoToTheirOwnGrid();
    void delaSwitchAndWaitingTime_data();
    void delaSwitchAndWaitingTime();
    void echoesNotApplied();

private:
    void feed(const QString &line) { console->parser().AnalyzeCmd(line, false); }

    std::unique_ptr<Console> console;
    FakeTables tables;
    RecordingLiveUpdate live;
};

// The tables are emptied in place before they are attached, because the console goes on writing
// into this same member object during the test.
void TstTimeSlotAnswers::init()
{
    console = std::make_unique<Console>();
    tables = FakeTables();
    live.updates.clear();
    console->tslTables.attach(tables);
    console->liveUpdate.attach(live);
}

// The console goes first, while the tables and recorder attached to it still exist. Left to the
// member order it would be destroyed last, since it is declared before them.
void TstTimeSlotAnswers::cleanup()
{
    console.reset();
}

// The two digits of a port key combine as (first - 1) * 4 + second: 11 is port 1, 23 is port 7 and
// 84 is port 32. A key that names no port must leave neither a record nor an update.
void TstTimeSlotAnswers::portsChannelsAndMode_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("record"); // what the data record holds afterwards
    // The live update: its key, then its first fields joined by "|"; empty for none.
    QTest::addColumn<QString>("update");
    QTest::newRow("port 1") << "A_PRT11,3,05,2"
                            << "1:3,05,2"
                            << "PRT 11|3|05|2";
    // The group "02" is held as "2" in the record, while the live update carries the field as it
    // came.
    QTest::newRow("port echo 7") << "C_PRT23,1,07,02"
                                 << "7:1,07,2"
                                 << "PRT 23|1|07|02";
    // Fields the line lacks become an empty channel and group 0 in the record, but stay empty in
    // the update.
    QTest::newRow("port missing fields") << "A_PRT84,1"
                                         << "32:1,,0"
                                         << "PRT 84|1||";
    QTest::newRow("port key naming no port") << "A_PRT95,1,05,2"
                                             << ""
                                             << "";
    QTest::newRow("port key not digits") << "A_PRTx1,1,05,2"
                                         << ""
                                         << "";
    QTest::newRow("channel 5") << "A_BCH05,1,0123"
                               << "b5:1,0123"
                               << "BCH 05|1|0123";
    QTest::newRow("channel echo 32") << "C_BCH32,0,9"
                                     << "b32:0,9"
                                     << "BCH 32|0|9";
    // Channels run from 1 to 32, so the numbers on both sides of that range, 0 and 33, are tried
    // along with a word.
    QTest::newRow("channel 0") << "A_BCH00,1,1"
                               << ""
                               << "";
    QTest::newRow("channel 33") << "A_BCH33,1,1"
                                << ""
                                << "";
    QTest::newRow("channel x") << "A_BCHx,1,1"
                               << ""
                               << "";
    QTest::newRow("mode 5") << "A_SEL5"
                            << "mode:5"
                            << "SEL 5";
    // The mode is not split at the comma: the record keeps "5,1" whole, and the update has "5,1"
    // followed by the split field "1".
    QTest::newRow("mode whole data part") << "A_SEL5,1"
                                          << "mode:5,1"
                                          << "SEL 5,1|1";
}

void TstTimeSlotAnswers::portsChannelsAndMode()
{
    QFETCH(QString, line);
    QFETCH(QString, record);
    QFETCH(QString, update);
    feed(line);
    const GatewayData &gw = console->data.Gateway;
    // Describes whatever record differs from its default value. A later find overwrites an earlier
    // one, which is enough because a line here fills one record at most.
    QString held;
    for (int i = 0; i < GatewayData::Ports; ++i) {
        const TslPortRec &p = gw.TslPort[i];
        if (p != TslPortRec{})
            held =
                QStringLiteral("%1:%2,%3,%4").arg(i + 1).arg(p.Enabled, p.BChannel, p.PrefixGroup);
    }
    for (int n = 1; n <= GatewayData::Channels; ++n) {
        if (gw.tslBch(n) != TslBchRec{})
            held =
                QStringLiteral("b%1:%2,%3").arg(n).arg(gw.tslBch(n).Enabled, gw.tslBch(n).Number);
    }
    if (!gw.AllocMode.isEmpty())
        held = QStringLiteral("mode:") + gw.AllocMode;
    QCOMPARE(held, record);
    QString seen;
    if (!live.updates.isEmpty()) {
        const QStringList fields = live.updates.first().second;
        // Compares as many fields as the expected text names: "PRT 11|3|05|2" has three bars, so
        // four fields are taken and later ones are ignored. If no update is expected but one
        // arrives, seen is not empty and the check fails.
        const qsizetype used = update.count(u'|') + 1;
        seen = live.updates.first().first + u' ' + fields.mid(0, used).join(u'|');
    }
    QCOMPARE(seen, update);
}

void TstTimeSlotAnswers::numberModificationAndCauses()
{
    feed("A_EDN05,2");
    QCOMPARE(tables.cell(Grid::NumModif, 5, 1), QStringLiteral("2"));
    QCOMPARE(tables.cell(Grid::NumModif, 5, 2), QString());
    // cell() cannot tell an empty text from a missing cell, so this proves that the absent second
    // field was really written.
    QVERIFY(tables.tables[Grid::NumModif].cells.contains({5, 2}));
    feed("A_EDN16,3,0044");
    QCOMPARE(tables.cell(Grid::NumModif, 16, 2), QStringLiteral("0044"));
    feed("A_EDN00,1");
    QCOMPARE(tables.chosen[Combo::NumMod], 1);
    QCOMPARE(tables.filled(Grid::NumModif), 4);
    // 2 and -1 are refused, so entry 1 stays chosen, while "x" is read as 0 and picks entry 0. It
    // has to come last, or the expected value for the others would change.
    for (const char *bad : {"A_EDN00,2", "A_EDN00,-1", "A_EDN00,x"}) {
        feed(bad);
        QCOMPARE(tables.chosen[Combo::NumMod], QLatin1String(bad).endsWith('x') ? 0 : 1);
    }
    feed("A_EDN17,9,9");
    QCOMPARE(tables.filled(Grid::NumModif), 4);

    feed("A_CCC1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,016");
    QCOMPARE(tables.cell(Grid::ClearCause, 1, 2), QStringLiteral("1"));
    QCOMPARE(tables.cell(Grid::ClearCause, 16, 2), QStringLiteral("16"));
    // A short line still rewrites all 16 rows: causes it does not name become "0" instead of
    // keeping their old value, and the cell count stays at 16.
    feed("A_CCC41");
    QCOMPARE(tables.cell(Grid::ClearCause, 1, 2), QStringLiteral("41"));
    QCOMPARE(tables.cell(Grid::ClearCause, 2, 2), QStringLiteral("0"));
    QCOMPARE(tables.filled(Grid::ClearCause), 16);
}

// The rows follow from the block number, but rIndex just moves on by 8 for each line with a usable
// number. Blocks 1 and 3 therefore fill rows 1 and 17 onwards and leave rIndex at 17, not 25. Even
// block 65, which lands nowhere, moves it from 1 to 9.
void TstTimeSlotAnswers::prefixBlocksLandByTheirNumber_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("filledFirstRows"); // first rows of the blocks that landed
    QTest::addColumn<int>("rIndex");
    QTest::newRow("block 1 at rIndex 1")
        << QStringList{prefixBlock("A_PRF", 1)} << QList<int>{1} << 9;
    QTest::newRow("block 0 changes nothing")
        << QStringList{prefixBlock("A_PRF", 1, "00")} << QList<int>{} << 1;
    QTest::newRow("block 3 after a missing block 2")
        << QStringList{prefixBlock("A_PRF", 1), prefixBlock("A_PRF", 3)} << QList<int>{1, 17} << 17;
    QTest::newRow("echo at its block")
        << QStringList{prefixBlock("C_PRF", 2)} << QList<int>{9} << 9;
    // (64 - 1) * 8 + 1 = 505, so the block ends exactly on row 512.
    QTest::newRow("block 64 fills the last rows")
        << QStringList{prefixBlock("A_PRF", 64)} << QList<int>{505} << 9;
    QTest::newRow("block 65 is past the table")
        << QStringList{prefixBlock("A_PRF", 65)} << QList<int>{} << 9;
    QTest::newRow("block 999") << QStringList{prefixBlock("A_PRF", 1, "999")} << QList<int>{} << 9;
    QTest::newRow("block x") << QStringList{prefixBlock("A_PRF", 1, "x")} << QList<int>{} << 1;
}

void TstTimeSlotAnswers::prefixBlocksLandByTheirNumber()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, filledFirstRows);
    QFETCH(int, rIndex);
    for (const QString &line : lines)
        feed(line);
    // A landed block writes 8 rows of 3 columns, which is 24 cells.
    QCOMPARE(tables.filled(Grid::Prefixes), 24 * filledFirstRows.size());
    for (int first : filledFirstRows) {
        for (int row = first; row < first + 8; ++row) {
            QCOMPARE(tables.cell(Grid::Prefixes, row, 1), QStringLiteral("P%1").arg(row));
            QCOMPARE(tables.cell(Grid::Prefixes, row, 3), QString::number((row + 1) % 10));
        }
    }
    QCOMPARE(tables.rowIndex(Grid::Prefixes), rIndex);
}

// Block 000 sets the list and touches neither the cells nor the row counter; numbered blocks store
// each pair swapped, with the number text in column 1 and the 1 or 0 in column 2.
void TstTimeSlotAnswers::accessBlocksAndMode()
{
    feed("A_ICL000,1");
    QCOMPARE(tables.chosen[Combo::AccessE1], 1);
    QCOMPARE(tables.filled(Grid::AccessE1), 0);
    feed(accessBlock(1));
    feed(accessBlock(128));
    feed(accessBlock(129));
    // Blocks 1 and 128 give 2 * 8 * 2 = 32 cells. Block 129 would start at row 1025 and adds none,
    // yet it moves the row counter, hence 1 + 3 * 8 = 25 below.
    QCOMPARE(tables.filled(Grid::AccessE1), 32);
    QCOMPARE(tables.cell(Grid::AccessE1, 1, 2), QStringLiteral("1"));
    QCOMPARE(tables.cell(Grid::AccessE1, 1, 1), QStringLiteral("C1"));
    QCOMPARE(tables.cell(Grid::AccessE1, 1024, 1), QStringLiteral("C1024"));
    QCOMPARE(tables.cell(Grid::AccessE1, 1024, 2), QStringLiteral("0"));
    QCOMPARE(tables.rowIndex(Grid::AccessE1), 25);
    // A short block: the missing fields are empty, never the end marker.
    feed("A_ICL002,1,0551");
    QCOMPARE(tables.cell(Grid::AccessE1, 9, 1), QStringLiteral("0551"));
    QCOMPARE(tables.cell(Grid::AccessE1, 10, 1), QString());
    QCOMPARE(tables.cell(Grid::AccessE1, 10, 2), QStringLiteral("0"));
}

// The number in the key picks the grid: 255 goes to the unlimited one, while 30 and 10 go to the
// limited one, which also keeps the number in column 4. Lines are appended at the grid's own
// rIndex, so the order of feeding decides the row.
void TstTimeSlotAnswers::delaLinesGoToTheirOwnGrid()
{
    feed("A_DAC30,0123,45");
    QCOMPARE(tables.cell(Grid::DelaLimited, 1, 2), QStringLiteral("0123"));
    QCOMPARE(tables.cell(Grid::DelaLimited, 1, 3), QStringLiteral("45"));
    QCOMPARE(tables.cell(Grid::DelaLimited, 1, 4), QStringLiteral("30"));
    feed("A_DAC255,777,12");
    QCOMPARE(tables.cell(Grid::DelaUnlimited, 1, 2), QStringLiteral("777"));
    QCOMPARE(tables.cell(Grid::DelaUnlimited, 1, 3), QStringLiteral("12"));
    QCOMPARE(tables.cell(Grid::DelaUnlimited, 1, 4), QString());
    // Zero, a missing number and a word are dropped without using up a row in either grid.
    for (const char *dropped : {"A_DAC0,1,2", "A_DAC0", "A_DACabc,1,2"})
        feed(dropped);
    QCOMPARE(tables.rowIndex(Grid::DelaLimited), 2);
    QCOMPARE(tables.rowIndex(Grid::DelaUnlimited), 2);
    // 600 limited lines fill 512 rows; unlimited lines still fill while it is full.
    for (int i = 0; i < 600; ++i)
        feed(QStringLiteral("A_DAC10,%1,1").arg(i));
    QCOMPARE(tables.rowIndex(Grid::DelaLimited), 513);
    QCOMPARE(tables.cell(Grid::DelaLimited, 512, 2), QStringLiteral("510"));
    feed("A_DAC255,888,13");
    QCOMPARE(tables.cell(Grid::DelaUnlimited, 2, 2), QStringLiteral("888"));
    QCOMPARE(tables.rowIndex(Grid::DelaUnlimited), 3);
}

// The switch value and the list index run opposite ways: 1 picks entry 0 and 0 picks entry 1. When
// the list refuses an index, the rest of the line is skipped and the function box stays unset.
void TstTimeSlotAnswers::delaSwitchAndWaitingTime_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("function");
    QTest::newRow("enabled") << "A_DST1,07" << 0 << "7";
    QTest::newRow("disabled") << "A_DST0,12" << 1 << "12";
    QTest::newRow("index 2 ends the line") << "A_DST3,12" << -1 << "";
    QTest::newRow("index -1 ends the line") << "A_DST-1,12" << -1 << "";
}

void TstTimeSlotAnswers::delaSwitchAndWaitingTime()
{
    QFETCH(QString, line);
    QFETCH(int, chosen);
    QFETCH(QString, function);
    feed(line);
    QCOMPARE(tables.chosen[Combo::DelaEnable], chosen);
    QCOMPARE(tables.boxes.value(Box::DelaFunction), function);
    // Sent after the refused lines as well, to show that such a line ends by itself and the next
    // one is still applied.
    feed("A_WTP012");
    QCOMPARE(tables.boxes.value(Box::WaitingTime), QStringLiteral("12"));
}

// Echoes of these words must change nothing here, unlike those of PRT, BCH and PRF, which the
// tests above expect to be applied.
void TstTimeSlotAnswers::echoesNotApplied()
{
    for (const char *echo : {"C_WTP12", "C_EDN05,1,2", "C_CCC1,2", "C_ICL001,1,2", "C_DST1,5",
                             "C_DSC255,1,2", "C_DCC1", "C_DAC"})
        feed(echo);
    for (Grid grid : tables.tables.keys())
        QCOMPARE(tables.filled(grid), 0);
    QVERIFY(tables.boxes.isEmpty());
    QCOMPARE(tables.chosen[Combo::DelaEnable], -1);
}

QTEST_MAIN(TstTimeSlotAnswers)
#include "tst_timeslotanswers.moc"
