/*
 * Checks the in-memory gateway record: that it starts empty, that its indexed accessors reach
 * separate entries, and that clearing it resets the gateway part alone. Two helpers fill the
 * record and the data around it, and a recording sink stands in for the windows told about a
 * clear. The remaining tests pin the padding helper and the index ranges, with boards 1 to 8,
 * positions 1 to 4, slots 1 to 4 and channels 1 to 32. The tests share no state, as each builds
 * its own data.
 */
#include "model/GatewayResetSink.h"
#include "model/MGroupData.h"

#include <QtTest>
#include <cstring>
#include <new>

namespace {

// Notes each call, and whether the record was already empty when it came.
class RecordingSink : public GatewayResetSink
{
public:
    // Holds a reference and not a copy, so each note sees the record as it is at the moment of the
    // call. The data must outlive the sink.
    explicit RecordingSink(const MGroupData &data) : m_data(data) {}

    void unloadMonitor() override { note(QStringLiteral("unloadMonitor")); }
    void clearTimeSlotTables() override { note(QStringLiteral("clearTimeSlotTables")); }

    QStringList calls;
    // Stays true when no call comes at all, so it means something only together with a check of
    // the calls list.
    bool recordEmptyAtEachCall = true;

private:
    void note(const QString &call)
    {
        calls << call;
        // The flag is combined with its old value, so a single call on a record that is not empty
        // leaves it false for good.
        recordEmptyAtEachCall = recordEmptyAtEachCall && m_data.Gateway == GatewayData{};
    }

    const MGroupData &m_data;
};

// Mostly writes to the highest valid index, such as port 8/4, channel 32, SIM 8/4/4 and day 7 of
// interval 4. A clear that stopped one entry short would leave one of these behind.
void fillRecord(GatewayData &g)
{
    g.AllocMode = QStringLiteral("5");
    g.tslPort(8, 4).BChannel = QStringLiteral("31");
    g.tslBch(32).Number = QStringLiteral("5550100");
    SimRec &sim = g.sim(8, 4, 4);
    sim.PIN = QStringLiteral("1234");
    sim.TimeTo[4] = QStringLiteral("23:59");
    sim.Days[4][7] = 1;
    g.module(1, 1).ModuleType = QStringLiteral("CDM");
    g.Isdn.SystemVersion = QStringLiteral("V2");
    g.Clock.Second = QStringLiteral("59");
    g.ESN = QStringLiteral("GW0001");
    g.EmailMask = QStringLiteral("3");
}

// Sets the data outside the gateway record: the flags, the export settings and two file paths.
// Clearing the gateway must leave all of it alone.
void fillTheRest(MGroupData &data)
{
    data.Flags.readAnswered = true;
    data.Flags.dialEnd = true;
    data.Flags.failedWrites = QStringLiteral("Port 1\r\n");
    data.Cdr.Path = QStringLiteral("/exports");
    data.Cdr.Minutes = 7;
    data.CDRDatabasePath = QStringLiteral("/db/CDRGW0001.db");
    data.GroupsFilePath = QStringLiteral("Data/groupsGW0001.dat");
}

} // namespace

class TstGatewayData : public QObject
{
    Q_OBJECT

private slots:
    void startsEmpty()
    {
        // Default-initialised in dirty memory, as a member of a heap object would be.
        alignas(MGroupData) unsigned char buffer[sizeof(MGroupData)];
        // Every byte starts as 0xAB, so a member without an initialiser would show up as rubbish
        // and not happen to read as zero.
        std::memset(buffer, 0xAB, sizeof buffer);
        // Without parentheses or braces the object is default-initialised, so plain members get a
        // value only from their own initialisers. Writing MGroupData() could zero them first and
        // hide a missing one.
        MGroupData *data = new (buffer) MGroupData;
        // Walks the day bytes directly, since these are plain numbers that would keep the fill
        // pattern: a missed one would read 171 instead of 0.
        for (const SimRec &sim : data->Gateway.Sim) {
            for (const auto &interval : sim.Days) {
                for (quint8 day : interval) {
                    QCOMPARE(day, quint8(0));
                }
            }
        }
        QVERIFY(data->Gateway == GatewayData{});
        QVERIFY(data->Flags == LinkFlags{});
        QCOMPARE(data->Flags.readAnswered, false);
        QCOMPARE(data->Cdr.Header, 0);
        QCOMPARE(data->Cdr.Minutes, 0);
        QCOMPARE(data->CDRDatabasePath, QString());
        // The groups path is the one member checked here that starts with a text and not empty.
        QCOMPARE(data->GroupsFilePath, QStringLiteral("Data/groups.grp"));
        // Placement new has no matching delete, so the destructor is called by hand to release
        // what the members hold. The buffer itself lives on the stack.
        data->~MGroupData();
    }

    void accessorsAddressDistinctRecords()
    {
        GatewayData g;
        for (int b = 1; b <= 8; ++b) {
            for (int p = 1; p <= 4; ++p) {
                // Each entry gets a text made from its own indexes, for example "843" for SIM
                // 8/4/3. If two index sets led to the same entry, the later write would replace
                // the earlier one and the read loop would find the wrong text.
                g.tslPort(b, p).PrefixGroup = QStringLiteral("%1%2").arg(b).arg(p);
                g.module(b, p).Options = QStringLiteral("%1%2").arg(b).arg(p);
                for (int s = 1; s <= 4; ++s) {
                    g.sim(b, p, s).CallerID = QStringLiteral("%1%2%3").arg(b).arg(p).arg(s);
                }
            }
        }
        for (int n = 1; n <= 32; ++n) {
            g.tslBch(n).Number = QString::number(n);
        }
        // Reading through a const reference uses the accessors available on a const record, while
        // the writes above went through the ones that return a modifiable entry.
        const GatewayData &read = g;
        for (int b = 1; b <= 8; ++b) {
            for (int p = 1; p <= 4; ++p) {
                QCOMPARE(read.tslPort(b, p).PrefixGroup, QStringLiteral("%1%2").arg(b).arg(p));
                QCOMPARE(read.module(b, p).Options, QStringLiteral("%1%2").arg(b).arg(p));
                for (int s = 1; s <= 4; ++s) {
                    QCOMPARE(read.sim(b, p, s).CallerID,
                             QStringLiteral("%1%2%3").arg(b).arg(p).arg(s));
                }
            }
        }
        for (int n = 1; n <= 32; ++n) {
            QCOMPARE(read.tslBch(n).Number, QString::number(n));
        }
    }

    void clearEmptiesTheRecordThenTellsTheWindows()
    {
        MGroupData data;
        fillRecord(data.Gateway);
        fillTheRest(data);
        // Copies taken before the clear, to compare with afterwards.
        const LinkFlags flags = data.Flags;
        const CdrConfig cdr = data.Cdr;
        RecordingSink sink(data);

        data.ClearGatewayData(&sink);

        QVERIFY(data.Gateway == GatewayData{});
        QCOMPARE(data.Gateway.sim(8, 4, 4).Days[4][7], quint8(0));
        // Both the set of calls and their order are fixed: the monitor is unloaded before the time
        // slot tables are cleared.
        QCOMPARE(sink.calls, QStringList({QStringLiteral("unloadMonitor"),
                                          QStringLiteral("clearTimeSlotTables")}));
        // Shows that the record was emptied before the first call, so a window that reads it while
        // being told finds no old values.
        QVERIFY(sink.recordEmptyAtEachCall);
        QVERIFY(data.Flags == flags);
        QVERIFY(data.Cdr == cdr);
        QCOMPARE(data.CDRDatabasePath, QStringLiteral("/db/CDRGW0001.db"));
        QCOMPARE(data.GroupsFilePath, QStringLiteral("Data/groupsGW0001.dat"));
    }

    void clearWithoutWindows()
    {
        MGroupData data;
        fillRecord(data.Gateway);
        // The sink is optional: with a null pointer the record is still emptied and nobody is
        // told.
        data.ClearGatewayData(nullptr);
        QVERIFY(data.Gateway == GatewayData{});
    }

    void padString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("pad");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero in front") << "7" << 2 << "0" << false << "07";
        QTest::newRow("blanks behind") << "5" << 3 << " " << true << "5  ";
        QTest::newRow("already as wide") << "12" << 2 << "0" << false << "12";
        QTest::newRow("wider is never cut") << "123" << 2 << "0" << false << "123";
        // An empty fill text can never reach the width, so the text must come back unchanged and
        // the call must still end.
        QTest::newRow("empty fill text") << "5" << 3 << "" << false << "5";
        QTest::newRow("empty text") << "" << 3 << "0" << false << "000";
        // The fill is added whole until the text is at least as wide as asked, and is not cut to
        // fit. From "7" the length goes 1, 3, 5, passing the width of 4.
        QTest::newRow("long fill overshoots in front") << "7" << 4 << "ab" << false << "abab7";
        QTest::newRow("long fill overshoots behind") << "7" << 4 << "ab" << true << "7abab";
        QTest::newRow("negative width") << "7" << -1 << "0" << false << "7";
    }
    void padString()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, pad);
        QFETCH(bool, right);
        QFETCH(QString, expected);
        QCOMPARE(MGroupData::PadString(text, width, pad, right), expected);
        // The padding also changes the caller's variable, so both the returned text and the
        // argument must hold the result.
        QCOMPARE(text, expected);
    }

    void validKey_data()
    {
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("portValid");
        QTest::addColumn<bool>("simValid");
        QTest::newRow("first") << 1 << 1 << 1 << true << true;
        QTest::newRow("last") << 8 << 4 << 4 << true << true;
        QTest::newRow("board 0") << 0 << 1 << 1 << false << false;
        QTest::newRow("board 9") << 9 << 1 << 1 << false << false;
        QTest::newRow("position 0") << 1 << 0 << 1 << false << false;
        QTest::newRow("position 5") << 1 << 5 << 1 << false << false;
        // The port check takes no slot, so 8/4 remains a valid port while the SIM key fails on
        // slot 0. The next row does the same above the range.
        QTest::newRow("slot 0") << 8 << 4 << 0 << true << false;
        QTest::newRow("slot 5") << 8 << 4 << 5 << true << false;
    }
    void validKey()
    {
        QFETCH(int, board);
        QFETCH(int, position);
        QFETCH(int, slot);
        QFETCH(bool, portValid);
        QFETCH(bool, simValid);
        QCOMPARE(GatewayData::validKey(board, position), portValid);
        QCOMPARE(GatewayData::validKey(board, position, slot), simValid);
    }

    // Channels count from 1, so 0 is refused and 32 is the last one accepted.
    void validChannel()
    {
        QVERIFY(!GatewayData::validChannel(0));
        QVERIFY(GatewayData::validChannel(1));
        QVERIFY(GatewayData::validChannel(32));
        QVERIFY(!GatewayData::validChannel(33));
    }
};

QTEST_GUILESS_MAIN(TstGatewayData)
#include "tst_gatewaydata.moc"
